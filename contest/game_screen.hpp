#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/networked_layer.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_games.hpp"
#include "foundation/records_ids.hpp"
#include "foundation/records_lots.hpp"
#include "protocol/error_code.hpp"
#include "protocol/wire_records_contest.hpp"

namespace engine {
class Button;
class Label;
class LoadingBar;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class LotIcon;

// What an avatar acts out; the numbers travel nowhere but name the rows of one table.
enum class animationExpressions : std::uint8_t { NONE = 0, BID = 1, WINNING = 2, MONEY = 3, BUZZER = 4, FREEZE = 5, STEAL = 6 };

// The live two-player auction draft. The server runs the auction; this screen keeps its own copy
// of the game, applies the server's pushes to it, lets the signed-in user bid the next price on
// the lot on display and play weapon cards, and hands the finished game to the results.
class GameScreen : public NetworkedLayer {
public:
    static constexpr int kPanelCount = 2;
    static constexpr std::size_t kCardSlots = 3;
    // The progress bar counts seven lots to a game.
    static constexpr int kLotsPerGame = 7;
    // Roster rows before the drafted lots: the lineup's four.
    static constexpr std::size_t kLineupRows = 4;

    static GameScreen* create(Game& game);
    static GameScreen* create();

    bool init() override;
    void setGame(Game& game);

    void deinit() override;
    void processNetwork(torvinet::packet& packet) override;
    void update(float dt) override;

    // Overridden by the scripted tutorial.
    virtual void bidReq();
    virtual void reqPlayCard(Powerup& powerup);
    virtual void updateEnergyV();

    // Bidding and the lot cycle.
    bool canBid() const;
    void bidResponse(BidRespCode code, std::int32_t bidder, std::int32_t lot, std::int32_t amount, std::int32_t next);
    void bidAccepted(std::int32_t bidder, std::int32_t lot, std::int32_t amount, std::int32_t next);
    void lotChanges(const LotChanges& changes);
    void activateLots(const IdSet& ids);
    void warnLots(const IdSet& ids);
    void completeLots(const IdSet& ids);
    void removeLots(const IdSet& ids);
    void updateLotV(std::int32_t lot);
    void updateWalletV();
    void buzzerBeaterStart(std::int32_t lot, std::int64_t ms);
    void removeLotWeaponIndicators();
    void gameOver();

    // Weapon cards and energy.
    void setupPowerupsV(const std::set<PowerupType>& weapons, const std::set<PowerupType>& hand, PowerupType onDeck);
    void cardButtonPressed(PowerupType type);
    void playCardResponse(std::int32_t user, PowerupResp resp, PowerupType played, std::int32_t value,
                          PowerupType newOnDeck);
    void powerupChanges(const std::vector<UserPowerup>& ended);
    bool inFreezeout() const;
    void enterFreezeout();
    void exitFreezeout(std::int32_t user);
    void enterShield(std::int32_t user);
    void exitShield(std::int32_t user);
    std::size_t findPowerupVIdx(PowerupType type) const;

    // Presentation the model triggers.
    void updateLotsOwned(std::int32_t user, CardTier tier, PlayerTier playerTier, const std::string& name, long row);
    void updateEmptySlots(std::int32_t user, long row);
    void animateAvatar(int panel, animationExpressions expression, bool blocked);
    void animateWinnerLightning();
    static void animateObjectWounded(engine::Sprite* sprite, engine::Node* node);
    static void animateTextChange(engine::Node* label, float d1, float s1, float d2, float s2);
    static void animateUserInfoDisplay(engine::Node* label, float fadeIn, float fadeOut);

    // The panel showing the user (0 the signed-in user, 1 the opponent), or -1.
    int findUserVIdx(std::int32_t userId) const;
    // There is one lot card: both answer 0, logging when the card does not fit.
    int findLotVIdx(std::int32_t lotId) const;
    int getFreeLotIdx() const;
    // The lot the card shows, when the card shows one the game has.
    std::optional<std::int32_t> lotOnDisplay() const;

    const Game& getGame() const { return game; }
    const std::vector<std::int32_t>& rosterOf(std::int32_t userId) const;
    std::int32_t getStartCoins() const { return startCoins; }
    bool isFloorShown() const { return floorShown; }

protected:
    ~GameScreen() override = default;

    struct LotCard {
        engine::Node* node = nullptr;
        engine::Sprite* winnerFlash = nullptr;
        LotIcon* icon = nullptr;
        engine::Sprite* picture = nullptr;
        engine::Sprite* lostOverlay = nullptr;
        engine::Label* firstName = nullptr;
        engine::Label* lastName = nullptr;
        engine::Label* matchup = nullptr;
        engine::Node* stars = nullptr;
        engine::Label* price = nullptr;
        engine::Label* countdown = nullptr;
        engine::Label* countdownCaption = nullptr;
    };
    struct ResultTile {
        engine::Node* node = nullptr;
        engine::Label* nameLine = nullptr;
        engine::Label* drafted = nullptr;
        engine::Label* undrafted = nullptr;
    };
    struct UserPanel {
        engine::Node* node = nullptr;
        engine::Sprite* hit = nullptr;
        engine::Label* name = nullptr;
        engine::Node* roster = nullptr;
        std::vector<engine::Label*> rosterRows;
        engine::Sprite* bubble = nullptr;
        engine::Label* bidAmount = nullptr;
        // Filled by setGame.
        engine::Sprite* podium = nullptr;
        engine::Sprite* highlight = nullptr;
        engine::Sprite* shield = nullptr;
        engine::SkeletonAnimation* figure = nullptr;
    };
    struct BottomDock {
        engine::Node* node = nullptr;
        engine::Sprite* hitOverlay = nullptr;
        engine::Button* bidButton = nullptr;
        engine::LoadingBar* chargingBar = nullptr;
        engine::LoadingBar* energyBar = nullptr;
        engine::Label* energyLabel = nullptr;
        engine::Node* weaponDock = nullptr;
        // A button per card in hand, a "card_disabled.png" sprite in the free slots.
        std::array<engine::Node*, kCardSlots> cardSlots{};
        engine::Sprite* onDeck = nullptr;
        engine::Sprite* moneyGlow = nullptr;
        engine::LoadingBar* coinBar = nullptr;
        engine::LoadingBar* committedBar = nullptr;
        engine::Label* coinLabel = nullptr;
        engine::Label* infoLine = nullptr;
        engine::Sprite* freezePanel = nullptr;
        engine::LoadingBar* progressBar = nullptr;
    };

    // The layout of a fresh screen, in the order it is drawn.
    void buildLayout();
    void buildBoard(engine::Node& parent);
    void buildLotCard(engine::Node& board);
    void buildResultTile(engine::Node& board);
    void buildUserPanel(engine::Node& board, int index);
    void buildBottomDock(engine::Node& parent);
    void buildEnergyGroup(engine::Node& dock);
    void buildMoneyGroup(engine::Node& dock);
    void installTouchFeedback();

    // setGame's presentation.
    void presentGame();
    void presentGamer(const Gamer& gamer, int index);
    void fillRoster(const Gamer& gamer, UserPanel& panel);
    // Decodes the winner lightning's picture ahead, so a win costs its frame no decoding.
    void preloadWinnerLightning();
    void buildCardDocks();
    void fillCardDock(const Gamer& gamer, int index);
    void buildLotOverview();
    void addFigure(const Gamer& gamer, int index);
    void startIntroTimeline();

    void setWarningsShown(bool shown);
    void showLot(std::int32_t lotId, const Lot& lot);
    void completeLot(std::int32_t lotId, Lot& lot);
    void chargeWinner(Gamer& winner, const Lot& lot);
    void showBidDisplay(int panel, bool shown);
    void refreshBidButton();
    void touchBegan(const engine::Vec2& at);
    void rotateHand(Gamer& player, PowerupType played, PowerupType newOnDeck);
    void showPowerupEffect(std::int32_t user, PowerupResp resp, PowerupType played, std::int32_t value);
    void stepCountdown(float dt);
    void handOverToResults();

    Gamer* findGamer(std::int32_t userId);
    const Gamer* findGamer(std::int32_t userId) const;
    Gamer* myGamer();
    const Gamer* myGamer() const;
    Lot* findLot(std::int32_t lotId);
    const Lot* lotOnAuction() const;
    std::int32_t myId() const;
    int panelOfPlayer(std::int32_t userId) const;
    Sport sport() const;

    Game game;
    std::int32_t startCoins = 0;
    std::int64_t countdownMs = 0;
    float countdownShownMs = 2000;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> roster;
    bool floorShown = false;
    bool gameEnded = false;

    engine::Node* introLayer = nullptr;
    // The intro's lineups, the signed-in user's first, and the row of every lot up for auction.
    std::array<engine::Node*, kPanelCount> cardDocks{};
    std::array<engine::Label*, kPanelCount> cardDockNames{};
    engine::Node* lotOverview = nullptr;
    engine::Node* overviewRow = nullptr;
    float overviewScroll = 0;
    engine::Node* mainLayer = nullptr;
    engine::Node* board = nullptr;
    engine::Sprite* warningOverlay = nullptr;
    engine::Sprite* lowTimeSprite = nullptr;
    engine::Sprite* redFloor = nullptr;
    engine::Sprite* greenFloor = nullptr;
    engine::Label* draftComplete = nullptr;
    engine::Node* spinner = nullptr;
    LotCard lotCard;
    ResultTile resultTile;
    std::array<UserPanel, kPanelCount> panels;
    BottomDock dock;
};
