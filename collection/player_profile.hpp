#pragma once

#include <cstdint>
#include <vector>

#include "client/networked_layer.hpp"
#include "client/route_arguments.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_users.hpp"

namespace engine {
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

// Another user's public profile: who the user is, and the whole deck by card tier with its
// rating. It asks for the user (62) as it starts and for the deck (54) once the user is in; the
// back button, there from the user's reply on, returns to where it was opened from. Main thread
// only.
class PlayerProfile : public NetworkedLayer {
public:
    // Children of the screen (the spinner) and of the popup (the rating) by tag.
    enum Tag { kTagRating = 1, kTagSpinner = 2 };
    static constexpr float kGridHeight = 1363;
    static constexpr float kHeaderHeight = 150;
    static constexpr float kRowHeight = 340;
    static constexpr std::size_t kCardsPerRow = 4;

    static PlayerProfile* create(std::int32_t userId, PlayerProfilePage page);

    using NetworkedLayer::init;
    bool init(std::int32_t userId, PlayerProfilePage page);
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    void setUser();
    void setDeck();

    // 50 per star of the athlete and 5 per card level, averaged over the cards; 0 without one.
    static std::int64_t deckRating(const std::vector<Card>& shown);

    std::int32_t getUserId() const { return profileUserId; }
    PlayerProfilePage getReturnPage() const { return returnPage; }
    engine::Sprite* getPopup() const { return profilePopup; }
    engine::ScrollView* getCardGrid() const { return cardGrid; }

protected:
    ~PlayerProfile() override = default;

private:
    void addBackButton();
    void goBack() const;
    // The tier's header and rows of cards, from top down.
    void addTierGroup(CardTier tier, const std::vector<Card>& cards, float top);
    // A header and the rows that the cards fill.
    static float groupHeight(std::size_t cards);

    PlayerProfilePage returnPage = PlayerProfilePage::GLOBAL_LEADERBOARD;
    std::int32_t profileUserId = 0;
    LineEntry userEntry;
    std::vector<Card> deck;
    engine::Sprite* profilePopup = nullptr;
    engine::ScrollView* cardGrid = nullptr;
    engine::Node* identityBlock = nullptr;
};
