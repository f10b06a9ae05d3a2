#pragma once

#include <array>
#include <vector>

#include "client/networked_layer.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class MenuItem;
class ScrollView;
}  // namespace engine
class CustDialogBox;
class DeckDialogBox;
class UserDetails;

// The user's cards of one position with the ones of it still to find, and the deck rating.
// An owned card opens the card dialog (sell, level up, performance chart); a missing one says
// how to get it. Everything comes with one catalog request; the dialog's replies arrive here.
class DeckPlayerScreen : public NetworkedLayer {
public:
    // Children of the screen.
    static constexpr int kTagRating = 1;
    static constexpr int kTagSpinner = 2;
    // The lock on a missing card above the user's rank, its rank name inside.
    static constexpr const char* kLockName = "lock";

    static DeckPlayerScreen* create();
    bool init() override;
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    // The rating and the grid of the selected position anew.
    void setDeck(bool keepScroll);

    const std::vector<Card>& getDeck() const { return deck; }
    const std::vector<CatalogCard>& getMissingCards() const { return missingCards; }
    PlayerPosition getSelectedPosition() const { return selectedPosition; }

    // The filter, in position order.
    std::array<engine::MenuItem*, 3> positionButtons{};
    UserDetails* walletBar = nullptr;
    engine::ScrollView* cardGrid = nullptr;
    CustDialogBox* sellConfirmDialog = nullptr;
    DeckDialogBox* cardDialog = nullptr;
    CustDialogBox* errorDialog = nullptr;
    CustDialogBox* cardStatusDialog = nullptr;
    CustDialogBox* levelUpInfoDialog = nullptr;

private:
    bool addStaticContent();
    bool addRating();
    bool addCardGrid();
    bool addPositionFilter();
    bool addDialogs();
    bool addLevelUpInfo();
    void startTutorialIfDue();

    void choosePosition(std::size_t index);
    void layOutGroup(const std::vector<Card>& group, float top);
    void addLock(engine::Node& card, UserRank unlockRank);
    void openInDialog(const Card& card, bool fetchPerformances);
    void onCardTapped(const Card& shown);
    void explainMissing(const Card& missing);
    void sellShownCard();

    void onCatalog(torvinet::packet& packet);
    void onSold(torvinet::packet& packet);
    void onPerformances(torvinet::packet& packet);
    void onLevelledUp(torvinet::packet& packet);
    void showError();

    std::vector<Card> deck;
    std::vector<CatalogCard> missingCards;
    PlayerPosition selectedPosition = PlayerPosition::GUARD;
    bool keepScrollOnCatalog = false;
};
