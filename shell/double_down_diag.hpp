#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene.hpp"
#include "foundation/constants_enums.hpp"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

// The double-down side bet on a game in progress: a win pays twice the bet on top. The home
// screen makes one, hidden, keeps the game's id in its tag and installs the confirm action.
// While visible it takes every touch its own buttons do not.
class DoubleDownDiag : public engine::Layer {
public:
    // Children of the backdrop (tag 0, the dialog's only child).
    enum Tag { kTagBackdrop = 0, kTagConfirm = 1, kTagSpinner = 2, kTagClose = 3 };

    static DoubleDownDiag* create();
    bool init() override;

    // The bet offered at a rank: the coins of its double-down entry, 0 when the rank has none.
    static std::int32_t betForRank(UserRank rank);

    // The texts and the confirm button for a bet; leaves the dialog hidden or shown as it is.
    void setDialogBox(int newBet);
    // Sends the bet on the game in the tag when the wallet's coins cover it; true when sent.
    bool sendBet() const;

    std::function<void()> closeCallback;
    std::function<void()> confirmCallback;
    std::int32_t bet = 0;
    engine::Label* amountLabel = nullptr;
    engine::Label* priceLabel = nullptr;

protected:
    ~DoubleDownDiag() override = default;

private:
    engine::Node* backdropChild(Tag tag) const;
    bool addTexts(engine::Node& backdrop);
    bool addButtons(engine::Node& backdrop);
    void onConfirm();
};
