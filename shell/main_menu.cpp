/*
 * Lays out the home screen and runs its clock. init() builds the widgets from back to front and
 * sends the home request last, so the widgets a reply will fill already exist. The play,
 * in-progress and free-coins buttons start disabled and are turned on once home data has arrived.
 * Widgets are kept in members, or found again by tag, and may be null if their creation failed, so
 * later code tests them before use. After a home reply, update() runs about once a second to move
 * the pack and training countdowns on.
 */
#include "shell/main_menu.hpp"

#include <algorithm>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/actions.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/giveaway.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/menu_bar.hpp"
#include "ui/user_details.hpp"

using namespace main_menu_widgets;

namespace {

constexpr float kLineupButtonsY = 850;
constexpr float kTickerY = 175;
constexpr float kTickerMargin = 200;
constexpr float kTickerLegSeconds = 6;
// The home reply handler schedules the clock on each reply it gets, under this one key.
const std::string kUpdateKey = "home_update";

// One row per lineup button, so that creation and enabling can loop over the same table. The tag
// finds the button again among the screen's children.
struct LineupButton {
    int tag;
    ButtonPictures pictures;
    float x;
    SummaryPage page;
    // A pointer to member: it names the field of MainMenu that receives this button's count label,
    // so the loop can fill three different fields with one statement.
    engine::Label* MainMenu::*countLabel;
};

// The x positions lie 330 apart around the centre at 540. The in-progress row alone has a separate
// disabled picture, because it is the button that stays off while its count is zero.
const std::array<LineupButton, 3> kLineupButtons{{
    {MainMenu::kTagUpcoming,
     {"home_upcoming.png", "home_upcoming_pressed.png", "home_upcoming.png"},
     210,
     SummaryPage::UPCOMING,
     &MainMenu::upcomingCountLabel},
    {MainMenu::kTagInProgress,
     {"home_inprogress.png", "home_inprogress_pressed.png", "home_inprogress_disabled.png"},
     540,
     SummaryPage::IN_PROGRESS,
     &MainMenu::inProgressCountLabel},
    {MainMenu::kTagResults,
     {"home_results.png", "home_results_pressed.png", "home_results.png"},
     870,
     SummaryPage::RESULTS,
     &MainMenu::resultsCountLabel},
}};

// Returns null if the sprite could not be made. The two moves are relative and cancel out, +30
// then -30 over one second, so the arrow does not drift however long it repeats.
engine::Sprite* addBouncingArrow(engine::Node& parent, const engine::Vec2& at) {
    engine::Sprite* arrow = addSprite(parent, "arrow.png", at, 2);
    if (!arrow) return nullptr;
    arrow->runAction(engine::repeatForever(
        engine::sequence({engine::moveBy(0.5f, {0, 30}), engine::moveBy(0.5f, {0, -30})})));
    return arrow;
}

}  // namespace

MainMenu* MainMenu::create() { return createScreen<MainMenu>(); }

// Returns false, with nothing added, when the base set-up fails. The orders given to addChild set
// the stacking: events at 1, the summary panel at 3 and the pack-slot dialogs at 5, so a dialog
// covers an open summary.
bool MainMenu::init() {
    if (!setUp()) return false;
    addBackground();
    if (MenuBar* bottomBar = MenuBar::create()) {
        bottomBar->setPage(MenuBarPage::HOME);
        bottomBar->setPosition(540, 78.5f);
        addChild(bottomBar);
    }
    topBar = UserDetails::create(true, true, true, true, true);
    if (topBar) addChild(topBar);
    addPlayButton();
    eventsLayer = engine::Layer::create();
    addChild(eventsLayer, 1);
    addLineupButtons();
    addHiddenShortcuts();
    bonusPackHint = addLabel(*this, "SET 3 WINNING LINEUPS TO EARN A BONUS PACK", kAgencyFont, 40, {540, 720});
    // Hidden until a tap on a slot panel makes flashBonusPackHint show it.
    if (bonusPackHint) bonusPackHint->setVisible(false);
    addPackSlots();
    trainingButton = addButton(*this, {"training_button.png", "training_button_pressed.png", "training_button.png"},
                               {540, 1030}, 0, [] {
                                   Util::soundNavFwd();
                                   Global::routes.training.open();
                               });
    addStatusTicker();
    addTutorialArrows();
    summaryLayer = engine::Layer::create();
    addChild(summaryLayer, 3);
    addDialogs();
    sendStartRequests();
    return true;
}

void MainMenu::addBackground() {
    addSprite(*this, Tex::kHomescreenImg, {540, 960});
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("particles/background.plist")) {
        particles->setTexture(engine::TextureCache::instance().addImage("particles/background.png"));
        particles->setPosition(540, 0);
        addChild(particles);
    }
}

void MainMenu::addPlayButton() {
    playButton = addButton(*this, {"home_exhibition.png", "home_exhibition_pressed.png", "home_exhibition.png"},
                           {540, 1290}, 1, [this] {
                               Util::soundNavFwd();
                               // The button is enabled by any home reply, even one without events,
                               // so the tap checks again. Testing for empty first matters, as
                               // front() on an empty vector is undefined. If the first event is
                               // not of the active period, the tap only makes its sound.
                               if (events.empty() || events.front().period != Global::activePeriod) return;
                               Global::routes.gameModes.open({events.front().id, GAME_STYLE_HEAD_TO_HEAD, 0});
                           });
    if (playButton) playButton->setEnabled(false);
}

void MainMenu::addLineupButtons() {
    for (const LineupButton& lineup : kLineupButtons) {
        const SummaryPage page = lineup.page;
        // The page is captured by value because the callback runs long after the loop has ended. A
        // tap turns all three buttons off before the summary opens, so a second one cannot be
        // opened over it.
        engine::Button* button = addButton(*this, lineup.pictures, {lineup.x, kLineupButtonsY}, 0, [this, page] {
            // Upcoming reports 2; in-progress and results both report 3.
            Analytics::navigate(page == SummaryPage::UPCOMING ? 2 : 3);
            Util::soundNavFwd();
            enableLineupButtons(false);
            showSummary(page);
        });
        // Without a button there is no parent for the count label, so that field stays null and
        // showCounts skips it.
        if (!button) continue;
        button->setTag(lineup.tag);
        this->*lineup.countLabel =
            addLabel(*button, "", kAgencyFont, 62, {button->getContentSize().width / 2, 60});
    }
    // No counts are known yet; showCounts enables this button once a home reply has games in
    // progress.
    if (auto* inProgress = dynamic_cast<engine::Button*>(getChildByTag(kTagInProgress))) inProgress->setEnabled(false);
}

// Buttons of screens that this version reaches by other ways; kept hidden.
void MainMenu::addHiddenShortcuts() {
    if (engine::Button* packStore = addButton(*this, {"home_get_cardpack.png", "", ""}, {540, 400}, 0,
                                              [] { Global::routes.packStore.open(); }))
        packStore->setVisible(false);
    if (engine::Button* leaderboard =
            addButton(*this, {"home_leaderboard.png", "home_leaderboard_pressed.png", "home_leaderboard_pressed.png"},
                      {915, 1630}, 0, [] {
                          Util::soundNavFwd();
                          Global::routes.playerLeaderboard.open();
                      }))
        leaderboard->setScale(0.7f);
    if (engine::Button* giveaway = addButton(*this, {"home_login.png", "", ""}, {110, 1630}, 0,
                                             [] { Global::replaceScene(Giveaway::create()); }))
        giveaway->setVisible(false);
}

void MainMenu::addStatusTicker() {
    std::string text = Global::getStatus();
    // The last character of the status is dropped. The guard is needed because pop_back() on an
    // empty string is undefined.
    if (!text.empty()) text.pop_back();
    engine::Label* ticker = addLabel(*this, text, kHelveticaFont, 50, {540, kTickerY});
    if (!ticker) return;
    ticker->setTextColor({kColourRed.r, kColourRed.g, kColourRed.b, 255});
    ticker->setVisible(!Global::getStatus().empty());
    // How far the text must travel to be read in full, or 0 if it fits with the margin. With a
    // visible width of 1080, a label 1500 wide gives 1500 - 1080 + 200 = 620, so it slides between
    // x = 850 and x = 230. A label of 880 or less gives 0 and rests at 540.
    const float overflow = std::max(0.0f, ticker->getContentSize().width - visibleSize.width + kTickerMargin);
    ticker->setPositionX(540 + overflow / 2);
    // The label has just been placed at the right end, so the leftward leg comes first and the
    // loop starts without a jump.
    ticker->runAction(engine::repeatForever(
        engine::sequence({engine::moveTo(kTickerLegSeconds, {540 - overflow / 2, kTickerY}),
                          engine::moveTo(kTickerLegSeconds, {540 + overflow / 2, kTickerY})})));
}

void MainMenu::addTutorialArrows() {
    engine::Sprite* deckArrow = addBouncingArrow(*this, {299, 227});
    engine::Sprite* nameArrow = addBouncingArrow(*this, {75, 1700});
    if (nameArrow) {
        nameArrow->setFlippedY(true);
        nameArrow->setScale(0.85f);
    }
    // At most one tutorial arrow is wanted at a time: the deck comes first, then the bonus pack,
    // then the user name. With the deck and user name settings both on, only the deck arrow shows.
    // The bonus pack choice is kept in a member because its arrow can be placed only when the
    // packs are known.
    const bool deckTutorial = Setting::get(Setting::kShowDeckTut);
    bonusPackTutorial = !deckTutorial && Setting::get(Setting::kShowBonusPackTut);
    if (deckArrow) deckArrow->setVisible(deckTutorial);
    if (nameArrow)
        nameArrow->setVisible(!deckTutorial && !bonusPackTutorial && Setting::get(Setting::kShowUpdateUsername));
    // The position is a placeholder; addPackButtons moves the arrow and shows it when there is a
    // pack to point at.
    bonusPackArrow = addBouncingArrow(*this, {0, 0});
    if (bonusPackArrow) bonusPackArrow->setVisible(false);
}

void MainMenu::addDialogs() {
    buildDoubleDownDialog();
    buildPushDialog();
    buildBanner();
    buildWatchAdDialog();
    addFreeCoinsButton();
    slotMessageDialog = CustDialogBox::create();
    if (slotMessageDialog) addChild(slotMessageDialog, 5);
    // Added after the message dialog at the same order, so it lies above it. showSlotMessage
    // relies on this and hides the confirmation before showing a message.
    slotConfirmDialog = CustDialogBox::create();
    if (slotConfirmDialog) addChild(slotConfirmDialog, 5);
}

void MainMenu::addFreeCoinsButton() {
    freeCoinsButton = addButton(
        *this, {"home_goldcollector_full.png", "home_goldcollector_pressed.png", "home_goldcollector_pressed.png"},
        {160, 1630}, 0, [this] { onFreeCoinsTapped(); });
    if (!freeCoinsButton) return;
    freeCoinsButton->setScale(0.7f);
    // onHome enables it after the reply has delivered freeCoinsBase.
    freeCoinsButton->setEnabled(false);
}

void MainMenu::sendStartRequests() {
    torvinet::packet request;
    // The first argument gives the direction: true writes the request into the packet, while the
    // reply handlers pass false to read one.
    Serializer::homeReq(true, request);
    Global::send(request);
    Global::sendUserDetails();
    Analytics::navigate(1);
}

// Turning off applies to all three buttons, but turning on leaves in-progress off while its page
// has no games. With pages[1].games at 0, passing true enables upcoming and results only.
void MainMenu::enableLineupButtons(bool enabled) {
    for (const LineupButton& lineup : kLineupButtons) {
        auto* button = dynamic_cast<engine::Button*>(getChildByTag(lineup.tag));
        if (!button) continue;
        const bool inProgressShown = lineup.tag != kTagInProgress || summary.pages[1].games > 0;
        button->setEnabled(enabled && inProgressShown);
    }
}

// Refreshes the four balances in the top bar; only the coins can be made to blink from here.
void MainMenu::updateUserBar(bool blinkCoins) {
    if (!topBar) return;
    topBar->updateTrophies(false);
    topBar->updateCoins(blinkCoins);
    topBar->updateCash(false);
    topBar->updateTickets(false);
}

void MainMenu::update(float elapsed) {
    updateGiveaway();
    updateCardPackSlots(elapsed);
    // Children on the training button are the sign that a countdown is running:
    // showTrainingCountdown adds them only for a non-zero duration and removes them otherwise.
    if (trainingButton && trainingButton->getChildrenCount() > 0) {
        // The count is not stopped at zero; updateTrainingCountdown shows zero and below as
        // COMPLETE. A plain cast would be undefined for a float outside the integer's range, hence
        // the saturating conversion.
        trainingSecondsLeft = truncateSaturated<std::int64_t>(static_cast<float>(trainingSecondsLeft) - elapsed);
        updateTrainingCountdown();
    }
}

void MainMenu::scheduleSecondTicks() {
    schedule([this](float elapsed) { update(elapsed); }, 1.0f, kUpdateKey);
}
