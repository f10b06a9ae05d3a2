#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "client/networked_layer.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_games.hpp"
#include "foundation/records_lots.hpp"
#include "protocol/messages_contests.hpp"
#include "protocol/wire_records_contest.hpp"

namespace engine {
class Button;
class Label;
class Layer;
class LoadingBar;
class Node;
class Sprite;
}  // namespace engine
class CustDialogBox;
class PlayerCard;
class Toast;

// The offline head-to-head pick game. The server deals it once; the screen then plays it
// itself: a coin toss, five rounds in which each side picks one card of a hand of four (the
// user by touch, the house by chance, both against a timer), then the save and the results.
// Challenge invites are declined while a game is on. Main thread only.
class GameScreenH2H : public NetworkedLayer {
public:
    static constexpr int kRounds = 5;
    static constexpr int kHandSize = 4;
    // Every gamer's list: the first hand and the ten cards drawn later.
    static constexpr std::size_t kCardsPerGamer = 14;
    static constexpr std::int64_t kUserPickMillis = 12000;
    static constexpr std::int64_t kHousePickMillis = 3000;

    enum Tag { kTagMyName = 1, kTagOppName = 3, kTagMatchIndicator = 4, kTagSetButton = 5, kTagSpinner = 11 };
    // Children of a matchup panel.
    enum PanelTag { kTagTeam = 7, kTagMarker = 8, kTagOpponent = 9, kTagTime = 10 };

    // One side of the table: the user's (mine) or the house's.
    struct Side {
        std::int32_t userId = 0;
        // The next card to draw is the last.
        std::vector<Card> deck;
        // A card with lot id 0 is an empty slot.
        std::array<Card, kHandSize> hand{};
        int selection = -1;
        Card selectedCard;

        engine::Label* name = nullptr;
        std::array<PlayerCard*, kRounds> pickSlots{};
        std::array<PlayerCard*, kHandSize> tray{};
        engine::Node* matchupPanel = nullptr;
        engine::Sprite* chartPanel = nullptr;
    };

    static GameScreenH2H* create(const MatchmakeKey& key, UserRank level, bool bonusEligible, std::int32_t bonusWins);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest, UserRank challengeLevel, bool eligible, std::int32_t wins);
    void processNetwork(torvinet::packet& packet) override;

    void fakeMatchmakingSequence(const Game& dealt);
    void setGame(const Game& dealt);
    LotChart lotPerformances(const LotBase& athlete) const;

    // The round cycle.
    void startRound();
    void setTrayCard(bool mine, const Card& card, int slot, bool enable);
    void setHandCard(bool mine, int slot);
    void onTrayCardSelected(bool mine, int slot);
    void endRound();
    void onCardLeavesHand(bool mine, int slot, bool discard);
    void endDiscard();
    // The pick timer.
    void update(float dt) override;

    // What the cycle draws (game_screen_h2h_presentation.cpp).
    void animateIntroduction();
    void announceRound();
    void animateStartRound(bool mine, int slot);
    void animateEndRound(bool mine);
    static void animateObjectJiggle(engine::Node* node);
    void setMatchupInfo(bool mine, const TimedMatchup& matchup);
    void setChart(bool mine, const LotChart& chart);

    const Game& getGame() const { return game; }
    const Side& getSide(bool mine) const { return mine ? me : house; }
    int getRound() const { return round; }
    int getPickIndex() const { return pickIndex; }
    std::int64_t getTimerStart() const { return timerStart; }
    bool isDealt() const { return dealt; }
    bool isPickOpen() const { return pickOpen; }
    bool isUserPicking() const;

    MatchmakeKey key;
    UserRank level{};
    bool bonusEligible = false;
    std::int32_t bonusWins = 0;
    // Set by the lineup right after create for the first-time tutorial game; cleared when the
    // second round starts.
    bool tutorialMode = false;

private:
    // Layout (game_screen_h2h_layout.cpp).
    void addBackground();
    void showWaitingPanel();
    void addTable();
    void addSide(bool mine, const Gamer& gamer);
    void addTray(bool mine);
    void addUserControls();
    void addPanels(bool mine);
    PlayerCard* addCard(const engine::Vec2& at, int z);
    float trayY(bool mine) const;
    float trayX(int slot) const;
    engine::Vec2 lineupPlace(bool mine, int roundIndex) const;
    void placeUserControls(int slot);
    void hideUserControls();

    // The game.
    bool playable(const Game& dealt) const;
    void dealHands();
    void tossCoin();
    void afterPick();
    void finishGame();
    void saveGame(bool rankedFirst);
    void readSaveReply(torvinet::packet& packet);
    void openResults();
    void goHome();
    void enableTray(bool mine, bool enable);
    void showHint(bool show);
    void stopTimer();

    // Presentation.
    void announceEnd();
    void bringForward(bool mine);

    Side& side(bool mine) { return mine ? me : house; }

    Game game;
    std::vector<TimedMatchup> matchups;
    LotPerformances performances;
    Side me;
    Side house;
    std::vector<std::int32_t> pickOrder;
    int round = 0;
    int pickIndex = 0;
    std::int64_t timerStart = 0;
    // Between a pick's start and its end; a second end in the same frame does nothing.
    bool pickOpen = false;
    bool dealt = false;
    bool saveSent = false;
    bool saveAnswered = false;
    bool resultsOpened = false;

    // Every card widget is drawn 216 units wide; set with the first one.
    float cardScale = 1;
    float cardHeight = 0;
    engine::Layer* waitingPanel = nullptr;
    engine::Label* waitingText = nullptr;
    std::array<engine::Sprite*, kRounds> vsMarks{};
    engine::LoadingBar* timerBar = nullptr;
    engine::Sprite* dimmer = nullptr;
    engine::Sprite* hint = nullptr;
    engine::Button* setButton = nullptr;
    engine::Sprite* matchIndicator = nullptr;
    Toast* toast = nullptr;
    CustDialogBox* dialog = nullptr;
};
