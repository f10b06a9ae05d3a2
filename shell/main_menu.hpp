#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/node_builders.hpp"
#include "client/networked_layer.hpp"
#include "client/route_arguments.hpp"
#include "engine/geometry.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_events.hpp"
#include "foundation/rewards.hpp"
#include "protocol/error_code.hpp"
#include "protocol/wire_records_contest.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class Button;
class Label;
class Layer;
class Node;
class Sprite;
}  // namespace engine
class CustDialogBox;
class DoubleDownDiag;
class UserDetails;

// The home screen: the wallet, the play button, the user's contests by state, four card-pack
// slots, the training countdown, the free-coins collector and the status ticker. It asks for
// the home data as it starts and redraws from the replies; the first home reply may hand the
// user on to another screen at once.
class MainMenu : public NetworkedLayer {
public:
    // Children of the screen: the three lineup buttons.
    static constexpr int kTagUpcoming = 0;
    static constexpr int kTagInProgress = 1;
    static constexpr int kTagResults = 2;
    // Children of the training button.
    static constexpr int kTagTrainingBar = 3;
    static constexpr int kTagTrainingLabel = 4;
    // Children of a pack-slot node.
    static constexpr int kTagSlotPanel = 7;
    static constexpr int kTagSlotRank = 8;
    static constexpr int kTagSlotCountdown = 9;
    static constexpr int kTagSlotOpenNow = 10;
    static constexpr int kTagSlotOpenNowPrice = 11;
    static constexpr int kTagSlotLockedChest = 12;
    // Child of the summary panel.
    static constexpr int kTagSummarySpinner = 13;
    // Child of a game block: the double-down button, never shown.
    static constexpr int kTagDoubleDown = 6;
    static constexpr int kSlotCount = 4;
    static constexpr int kFreeCoinsFull = 50;

    static MainMenu* create();
    // The device-linking screen, installed at start-up: it calls the platform bridge, which the
    // libraries below the application do not link.

    bool init() override;
    void update(float elapsed) override;
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    void enableLineupButtons(bool enabled);
    void updateUserBar(bool blinkCoins);

    // Summaries
    void showSummary(SummaryPage page);
    void setSummary(SummaryPage page, const EventSummary& eventSummary);
    void gameSummaryBlock(SummaryPage page, float& y);
    void singleGameSummary(SummaryPage page, const GameSummary& game, float& y);
    void setPossible(const std::map<UserRank, std::uint16_t>& games);
    void createEventsMenu(const std::vector<Event>& todaysEvents);

    // Pack slots
    void updateCardPackSlots(float elapsed);

    // Pop-ups and rewards
    void updateGiveaway();
    // Makes the top bar blink each currency of which the bundle holds some.
    void showRewards(Rewards reward);
    void showUserRankLevels();

    std::int64_t freeCoinsBase = 0;
    std::int32_t freeCoinsFetchTime = 0;
    float freeCoinsAmount = 0;
    std::vector<Event> events;
    std::map<UserRank, std::uint16_t> possibleGames;
    UserDetails* topBar = nullptr;
    std::int64_t trainingSecondsLeft = 0;
    std::uint16_t trainingDuration = 0;
    std::vector<CardPackSlot> packSlots;
    engine::Label* upcomingCountLabel = nullptr;
    engine::Label* inProgressCountLabel = nullptr;
    engine::Label* resultsCountLabel = nullptr;
    // Belong to the open page-1 panel; null while none is open.
    engine::Label* possiblePayoutLabel = nullptr;
    engine::Sprite* possiblePayoutIcon = nullptr;
    bool possibleLoaded = false;
    engine::Button* playButton = nullptr;
    engine::Button* trainingButton = nullptr;
    engine::Button* freeCoinsButton = nullptr;
    engine::Layer* eventsLayer = nullptr;
    engine::Layer* summaryLayer = nullptr;
    engine::Button* summaryContent = nullptr;
    engine::Layer* bannerLayer = nullptr;
    std::array<engine::Node*, kSlotCount> packSlotNodes{};
    bool googleLinked = false;
    bool bonusPackTutorial = false;
    engine::Sprite* bonusPackArrow = nullptr;
    float touchStartY = 0;
    CustDialogBox* pushDialog = nullptr;
    CustDialogBox* linkDialog = nullptr;
    CustDialogBox* watchAdDialog = nullptr;
    CustDialogBox* slotMessageDialog = nullptr;
    CustDialogBox* slotConfirmDialog = nullptr;
    DoubleDownDiag* doubleDownDialog = nullptr;
    std::int32_t summaryGameIndex = 0;
    HomeSummary summary;
    HomeSummaryDetails summaryDetails;

protected:
    ~MainMenu() override = default;

private:
    // Set-up, by area of the screen.
    void addBackground();
    void addPlayButton();
    void addLineupButtons();
    void addHiddenShortcuts();
    void addStatusTicker();
    void addTutorialArrows();
    void addPackSlots();
    void addDialogs();
    void addFreeCoinsButton();
    void sendStartRequests();
    void scheduleSecondTicks();

    // Home data
    void onHome(torvinet::packet& packet);
    void showCounts();
    void showTrainingCountdown();
    void updateTrainingCountdown();
    std::int64_t trainingPercent() const;
    void handOver(const EventSummaries& finished, std::int32_t prizeTournamentId);
    void jumpToTutorial();
    void onCardPacks(torvinet::packet& packet);
    void onSummaryPage(torvinet::packet& packet);

    // Summaries
    void requestPage(SummaryPage page, std::int32_t index);
    void openSummaryPanel(SummaryPage page);
    void closeSummaryPanel();
    void forgetPanelNodes();
    void addPagingButton(bool forward, std::int32_t total, float& y);
    void addTopAthletes(SummaryPage page, engine::Node& block);
    void addGameBlockPlayer(SummaryPage page, const GameSummary& game, const UserGameSummary& player, int k,
                            const UserGameSummary* next, engine::Node& base);
    void addGameBlockStyle(const GameSummary& game, const UserGameSummary& first, engine::Sprite& base);
    void addGameBlockTime(const GameSummary& game, engine::Sprite& base);

    // Pack slots
    void addPackButtons();
    void onPackTapped(std::size_t slot);
    void offerOpenNow(const CardPackSlot& slot);
    void offerUnlock(const CardPackSlot& slot);
    void confirmSlotRequest(const std::string& line, const std::string& textBox, std::function<void()> send);
    void showSlotMessage(const std::string& line1, const std::string& line2);
    void flashBonusPackHint();
    void onUnlockSlot(torvinet::packet& packet);
    void onCollectSlot(torvinet::packet& packet);
    // The pack reveal of the packs received, or a message when there are none to reveal.
    bool revealPacks(std::vector<CardPack> packs, CardPackPage page);

    // Pop-ups and rewards
    void onFreeCoinsTapped();
    void onFreeCoinsClaimed(torvinet::packet& packet);
    void onGameBet(torvinet::packet& packet);
    void showRatingPopup();
    void buildPushDialog();
    void buildWatchAdDialog();
    void buildBanner();
    void buildDoubleDownDialog();

    engine::Label* bonusPackHint = nullptr;
    std::int32_t summaryPageShown = 0;
};

// The pieces the home screen is built of. A missing picture or font is logged by the engine
// and leaves that piece out (null), so the screen still comes up without it.
namespace main_menu_widgets {

inline const std::string kAgencyFont = "fonts/Agency_FB_Bold.ttf";
inline const std::string kHelveticaFont = "fonts/HelveticaNeueLTStd-BdCn.otf";

using ui::addButton;
using ui::ButtonPictures;
using ui::addLabel;
using ui::addSprite;
// Seconds since the epoch on the game's wall clock.
std::int64_t nowSeconds();
using ::amountOf;

}  // namespace main_menu_widgets
