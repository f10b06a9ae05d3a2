#pragma once

#include <cstdint>
#include <vector>

#include "client/networked_layer.hpp"
#include "foundation/records_cards.hpp"
#include "protocol/messages_social.hpp"

namespace engine {
class Button;
class Label;
class Layer;
class Sprite;
}  // namespace engine
class UserDetails;

// Hands over the prizes of a finished tournament: collects them as it opens, shows the final
// rank and the prizes of the user's bracket, and DONE reveals the prize card or opens the pack
// reveal. Every outcome ends at a DONE that leads on. The wallet is the home screen's to
// refresh. Main thread only.
class TournamentCollect : public NetworkedLayer {
public:
    enum Tag { kTagSpinner = 2 };

    static TournamentCollect* create(int tournamentId);

    using NetworkedLayer::init;
    bool init(std::int32_t id);
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    void setRankAndPrizeDetails(const std::vector<CollectedPrize>& prizes, std::int32_t rank);

    std::int32_t getTournamentId() const { return tournamentId; }
    const std::vector<CardPack>& getPacks() const { return packs; }
    const Card& getCard() const { return card; }
    engine::Layer* getContent() const { return content; }
    engine::Label* getRankLabel() const { return rankLabel; }
    engine::Sprite* getPrizeBlock() const { return prizeBlock; }
    // The DONE of the result, then of the card reveal.
    engine::Button* getDoneButton() const { return doneButton; }

protected:
    ~TournamentCollect() override = default;

private:
    // What DONE goes on with.
    struct Collected {
        // AnyPrize::kKindCurrency: no pack.
        std::uint8_t packKind;
        Rewards totals;
    };

    void collectReply(torvinet::packet& packet);
    void addDoneButton(const Collected& collected);
    void collect(const Collected& collected);
    void revealCard(const Rewards& totals);

    engine::Layer* content = nullptr;
    UserDetails* topBar = nullptr;
    std::int32_t tournamentId = 0;
    std::vector<CardPack> packs;
    Card card;

    engine::Label* rankLabel = nullptr;
    engine::Sprite* prizeBlock = nullptr;
    engine::Button* doneButton = nullptr;
};
