#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_events.hpp"
#include "protocol/messages_contests.hpp"
#include "protocol/serializer_records.hpp"
#include "protocol/wire_records_contest.hpp"
#include "client/networked_layer.hpp"

namespace engine {
class Button;
class Label;
class Node;
class PageView;
class Sprite;
}  // namespace engine
struct CardInfoLines;
class CustDialogBox;
class PlayerCard;
class PreselectionDialogBox;
class SpeedupDialogBox;

// The lineup screen between choosing a contest and playing it. It asks which of the user's
// cards may play in the key's event; live contests (styles 1 to 3) then fill four starter
// slots, offline pick games (styles 4 and 5) check the cards by position on the pre-game
// lineup page. It also runs the two first-time tutorials. Challenge invites are declined here.
class Preselection : public NetworkedLayer {
public:
    static constexpr int kSlotCount = 4;
    // A slot's tag: empty (or holding a placeholder), or holding one of the user's cards.
    static constexpr int kEmptySlotTag = 5;
    static constexpr int kFilledSlotTag = 6;
    // The card widget in a filled slot.
    static constexpr int kSlotCardTag = 0;
    static constexpr int kSpinnerTag = 4;
    static constexpr int kPickStartersTag = 7;
    static constexpr int kPickStartersArrowTag = 8;

    enum PreselTutorialSteps { kTutorialPickStarters = 0, kTutorialSlotsSet = 1, kTutorialReady = 2 };

    using SlotIds = std::array<std::int32_t, kSlotCount>;

    static Preselection* create(const MatchmakeKey& key);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest);
    void processNetwork(torvinet::packet& packet) override;

    void createPlayersMenu();
    void createDeckViewByPosition(PlayerPosition a, PlayerPosition b, float y);
    void placeCardInSlot(int slot, const Card& card, bool placeholder, bool keepName);
    void clearSlot(int slot);
    void setReady();
    bool cardSlotsMaxed() const;
    void showPreselectDialog(int slot);
    void joinEvent(UserRank level, bool bonusEligible, std::int32_t bonusWins);
    void joinTutorial();
    void executeTutorialStep(PreselTutorialSteps step);
    static void animateObjectShake(engine::Node& node);

    // Asks the server to end the card's cool-down, once until its answer. False (nothing
    // sent) when the wallet's stacks do not cover the price.
    bool payForSpeedup(const Card& card);
    void showInsufficientFunds();
    void update(float dt) override;

    const MatchmakeKey& getKey() const { return key; }
    bool isH2hTutorial() const { return h2hTutorial; }
    bool isAuctionTutorial() const { return auctionTutorial; }
    int getTutorialStep() const { return tutorialStep; }
    int getDialogSlot() const { return dialogSlot; }
    const Event& getEvent() const { return event; }
    const std::vector<Card>& getEligibleCards() const { return eligibleCards; }
    const std::vector<Card>& getOffDayCards() const { return offDayCards; }
    const std::map<PlayerPosition, std::int32_t>& getAvailableByPosition() const { return availableByPosition; }
    const Card& getSpeedupCard() const { return speedupCard; }
    UserRank getChallengeLevel() const { return challengeLevel; }
    std::int64_t getFetchTime() const { return fetchTime; }
    const LotMap& getUpcomingLots() const { return upcomingLots; }
    const LotMap& getStartedLots() const { return startedLots; }
    PreselectionDialogBox* getStarterPicker() const { return starterPicker; }
    SpeedupDialogBox* getSpeedupDialog() const { return speedupDialog; }
    engine::Button* getSlot(int slot) const;

private:
    void fixTutorialModes();
    void addIntro();
    void addDialogs();
    CustDialogBox* addDialog(const char* name);
    void readPreselect(torvinet::packet& packet);
    void readChart(torvinet::packet& packet);

    // The speed-up dialog and the assist state.
    void addSpeedupDialog();
    void addStarterPicker();
    void openSpeedup(const PlayerCard& widget);
    void readRemoveCooldown(torvinet::packet& packet);
    void askAssistState();
    void readAssistState(torvinet::packet& packet);
    void showAssistCountdown(std::int64_t seconds);
    void tickAssistCountdown(float dt);

    // The starter screen.
    void addStarterScreen();
    void addSlots();
    void addEnterButtons();
    void addAuctionTutorialParts();
    void onSlotTouched(int slot);
    bool slotFilled(int slot) const;
    int filledSlotCount() const;
    void fillTutorialSlots();
    void enter();
    void enterConfirmed();

    // The pre-game lineup page.
    void addLineupPage();
    void onLineupCardTouched(PlayerCard& widget);
    void showCardInfo(const CardInfoLines& lines);
    void next();
    void showChallengePage();

    // The challenge page.
    void addChallengePage();
    void addLevelBlock(UserRank level);
    void showChallengeLevel();
    void buyInPressed();
    void enterChallenge(UserRank level, bool bonusEligible, std::int32_t wins);
    void challengeBack();

    void starterBack();
    void lineupPageBack();

    MatchmakeKey key;
    Event event;
    LotMap upcomingLots;
    LotMap startedLots;
    std::vector<Card> allCards;
    bool bonusSlotFree = false;
    LevelWins levelWins;
    std::vector<Card> eligibleCards;
    std::vector<Card> offDayCards;
    std::int64_t fetchTime = 0;
    std::map<PlayerPosition, std::int32_t> availableByPosition;
    bool h2hTutorial = false;
    bool auctionTutorial = false;
    int tutorialStep = 0;
    std::vector<std::int32_t> tutorialCardIds;
    int dialogSlot = 0;
    Card speedupCard;
    // Follows the challenge page's level shown.
    UserRank challengeLevel = UserRank::ROOKIE;
    // The card whose cool-down removal was sent, until the answer.
    std::optional<Card> pendingSpeedup;
    float assistCountdownMs = 0;
    std::string assistName;

    engine::Sprite* background = nullptr;
    engine::Node* container = nullptr;
    std::array<engine::Button*, kSlotCount> cardSlots{};
    engine::Button* enterButton = nullptr;
    engine::Button* h2hTutorialEnter = nullptr;
    engine::Button* auctionTutorialEnter = nullptr;
    engine::Button* intro = nullptr;
    engine::Sprite* slotArrow = nullptr;
    engine::Sprite* readyPicture = nullptr;
    engine::Node* lineupPage = nullptr;
    engine::Node* challengePage = nullptr;
    engine::PageView* levelPages = nullptr;
    engine::Label* buyInLabel = nullptr;
    CustDialogBox* confirmDialog = nullptr;
    CustDialogBox* tutorialDialog = nullptr;
    CustDialogBox* cardInfoDialog = nullptr;
    CustDialogBox* insufficientFundsDialog = nullptr;
    CustDialogBox* unlockDialog = nullptr;
    CustDialogBox* bonusSlotsDialog = nullptr;
    SpeedupDialogBox* speedupDialog = nullptr;
    PreselectionDialogBox* starterPicker = nullptr;
};

// Tournaments and head-to-head challenges: picked offline, no starters.
inline bool isOfflinePickGame(GameStyle style) {
    return style == GAME_STYLE_TOURNAMENT || style == GAME_STYLE_HEAD_TO_HEAD;
}
