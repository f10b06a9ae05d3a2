#pragma once

#include "engine/node.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"

namespace engine {
class Sprite;
}

// The round head picture of an athlete inside a ring that shows the card's tier when owned.
class LotIcon : public engine::Node {
public:
    static constexpr float kSize = 265;

    static LotIcon* create();
    bool init() override;

    // The player tier does not change the ring.
    void setTier(PlayerTier playerTier, CardTier tier, bool owned);
    // Keeps the current head when the athlete's head frame is not loaded.
    void setImg(Sport sport, const LotBase& lot);
    // The athlete's head in the unowned ring.
    void setLot(Sport sport, const LotBase& lot);

    engine::Sprite* getHead() const { return head; }
    engine::Sprite* getRing() const { return ring; }

protected:
    ~LotIcon() override = default;

private:
    engine::Sprite* head = nullptr;
    engine::Sprite* ring = nullptr;
};
