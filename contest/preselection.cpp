/*
 * Builds the lineup screen, asks the server which cards may play, and leads on to the game. init
 * sets up the frame and the dialogs and sends the request under a spinner; the reply fills the
 * card lists, and only then does createPlayersMenu build the pages and start the per-frame update.
 * The starter slots are the shared state: a slot button's name carries the card id and its tag
 * tells a user's card from a placeholder. joinEvent reads the lineup back from those buttons.
 */
#include "contest/preselection.hpp"

#include <limits>

#include "client/global.hpp"
#include "contest/preselection_dialog_box.hpp"
#include "contest/speedup_dialog_box.hpp"
#include "contest/available_events.hpp"
#include "contest/card_id_name.hpp"
#include "contest/game_screen_h2h.hpp"
#include "contest/game_screen_tutorial.hpp"
#include "contest/matchmaking.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/lineup_lists.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/player_card.hpp"
#include "client/screen_factory.hpp"
#include "ui/user_details.hpp"

using namespace contest_widgets;

namespace {

constexpr int kOverlayZ = 4;
constexpr int kIntroZ = 3;
constexpr NavScreen kNavLineup = 5;
constexpr FTUE kFtueLineupShown = 9;

}  // namespace

Preselection* Preselection::create(const MatchmakeKey& key) { return createScreen<Preselection>(key); }

bool Preselection::init(const MatchmakeKey& contest) {
    if (!setUp()) return false;
    background = addSprite(*this, Tex::kHomescreenImg, {visibleSize.width / 2, visibleSize.height / 2});
    if (background) background->setName("background");
    if (UserDetails* bar = UserDetails::create(false, true, true, true, false)) addChild(bar, kOverlayZ);
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(spinner, kOverlayZ, kSpinnerTag);
    }
    container = engine::Node::create();
    // The back button, the intro and the pages hang on this node, so the screen cannot do without
    // it.
    if (!container) return false;
    addChild(container);
    // The dialogs and the back button are made before the key is set; that works because their
    // callbacks read the key only when pressed.
    addDialogs();
    if (engine::Button* back = addButton(*container, samePicture("back_button.png"), kBackButtonAt, 0,
                                         [this] { starterBack(); }))
        back->setName("starterBack");
    Analytics::navigate(kNavLineup);

    key = contest;
    torvinet::packet request;
    Serializer::preselectReq(true, request, key.eventId);
    Global::send(request);
    // Needs the key set above, and must come before addIntro and the choice of background, which
    // both read h2hTutorial.
    fixTutorialModes();
    addIntro();
    if (!isOfflinePickGame(key.style) && !h2hTutorial && background) background->setTexture("predraft_selection_bg.jpg");
    return true;
}

// While the first tutorial is still due, it takes over every style but friendly: an exhibition key
// gives h2hTutorial, even if the auction tutorial is due as well. Once it is done, the tutorial
// style can still bring it up, and the auction tutorial runs only for exhibitions. The two flags
// are never both true.
void Preselection::fixTutorialModes() {
    if (Setting::get(Setting::kShowTutorial)) {
        h2hTutorial = key.style != GAME_STYLE_FRIENDLY;
        auctionTutorial = false;
    } else {
        h2hTutorial = key.style == GAME_STYLE_TUTORIAL;
        auctionTutorial =
            !h2hTutorial && Setting::get(Setting::kShowAuctionTutorial) && key.style == GAME_STYLE_EXHIBITION;
    }
}

void Preselection::addIntro() {
    intro = addTouchBlocker(*container, "h2h_intro.jpg", kIntroZ);
    if (!intro) return;
    intro->setName("intro");
    intro->setVisible(h2hTutorial);
}

CustDialogBox* Preselection::addDialog(const char* name) {
    CustDialogBox* dialog = CustDialogBox::create();
    if (!dialog) return nullptr;
    // The highest possible z-order keeps the dialogs above the user bar, the spinner and the
    // starter picker at kOverlayZ.
    addChild(dialog, std::numeric_limits<int>::max(), name);
    return dialog;
}

void Preselection::addDialogs() {
    confirmDialog = addDialog("confirmDialog");
    if (confirmDialog) {
        confirmDialog->setDialogBox("LESS THAN 4 STARTERS SELECTED!", "ENTER ANYWAY?", "CANCEL", "ENTER",
                                    CustDialogBox::kModeTwoButtons);
        // Runs for the second button, ENTER, and carries on where enter() stopped.
        confirmDialog->secondCallback = [this] {
            confirmDialog->setVisibleDialogBox(false);
            enterConfirmed();
        };
    }
    tutorialDialog = addDialog("tutorialDialog");
    if (tutorialDialog)
        tutorialDialog->setDialogBox("SELECT PLAYERS BEFORE", "ENTERING TUTORIAL", "OK", "",
                                     CustDialogBox::kModeOneButton);
    cardInfoDialog = addDialog("cardInfoDialog");
    // This dialog and the bonus one get their texts in buyInPressed, where the level is known.
    unlockDialog = addDialog("unlockDialog");
    bonusSlotsDialog = addDialog("bonusSlotsDialog");
    insufficientFundsDialog = addDialog("insufficientFundsDialog");
    if (insufficientFundsDialog) {
        insufficientFundsDialog->setDialogBox("SORRY, INSUFFICIENT FUNDS", "STACKS AND COINS AVAILABLE IN THE SHOP",
                                              "CANCEL", "SHOP", CustDialogBox::kModeTwoButtons);
        insufficientFundsDialog->secondCallback = [] { Global::routes.shop.open(ShopOpening::AT_TOP); };
    }
    addSpeedupDialog();
    addStarterPicker();
}

void Preselection::addStarterPicker() {
    starterPicker = PreselectionDialogBox::create();
    if (!starterPicker) return;
    starterPicker->setName("starterPicker");
    // dialogSlot is read when the user picks, so the card goes to the slot for which
    // showPreselectDialog last opened the picker. Clearing a slot, unlike selecting, does not hide
    // the picker here.
    starterPicker->selectCallback = [this] {
        placeCardInSlot(dialogSlot, starterPicker->getSelectedCard(), false, false);
        starterPicker->setVisible(false);
    };
    starterPicker->clearCallback = [this] { clearSlot(dialogSlot); };
    addChild(starterPicker, kOverlayZ);
}

void Preselection::showInsufficientFunds() {
    if (insufficientFundsDialog) insufficientFundsDialog->setVisibleDialogBox(true);
}

// Messages with other ids are ignored.
void Preselection::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
    case ID_PRESELECT: readPreselect(packet); break;
    case ID_ASSIST_TRAINING_OUTSTANDING: readAssistState(packet); break;
    case ID_REMOVE_COOLDOWN: readRemoveCooldown(packet); break;
    case ID_LOT_PERFORMANCES: readChart(packet); break;
    default: break;
    }
}

void Preselection::readPreselect(torvinet::packet& packet) {
    // With false the serializer reads the packet into the members. All of them must be filled
    // before createPlayersMenu, as the pages are built from them; the level blocks, for one, take
    // their win marks from levelWins.
    Serializer::preselectResp(false, packet, event, upcomingLots, startedLots, allCards, bonusSlotFree, levelWins);
    LineupLists lists = makeLineupLists(allCards, upcomingLots, startedLots);
    eligibleCards = std::move(lists.eligible);
    offDayCards = std::move(lists.offDay);
    fetchTime = static_cast<std::int64_t>(cur_time() / 1000);
    createPlayersMenu();
    askAssistState();
}

void Preselection::readChart(torvinet::packet& packet) {
    LotChart chart;
    // Read before the picker is looked at; without a picker the chart is dropped.
    Serializer::lotPerformancesResp(false, packet, chart);
    if (starterPicker) starterPicker->setChart(chart);
}

void Preselection::createPlayersMenu() {
    if (engine::Node* spinner = getChildByTag(kSpinnerTag)) spinner->setVisible(false);
    addStarterScreen();
    addLineupPage();
    addChallengePage();
    setReady();
    Analytics::ftue(kFtueLineupShown);
    if (auctionTutorial) executeTutorialStep(kTutorialPickStarters);
    // Started last, since update reads the level pages, which addChallengePage has just built.
    scheduleUpdate();
}

// The level shown is polled each frame, so a swipe on the challenge page needs no callback of its
// own.
void Preselection::update(float dt) {
    showChallengeLevel();
    tickAssistCountdown(dt);
}

// Gives null both for a number outside 0 to 3 and for a slot whose button was not made, so callers
// need one check only.
engine::Button* Preselection::getSlot(int slot) const {
    return slot >= 0 && slot < kSlotCount ? cardSlots[static_cast<std::size_t>(slot)] : nullptr;
}

void Preselection::showPreselectDialog(int slot) {
    SlotIds ids{};
    for (int i = 0; i < kSlotCount; ++i) {
        const engine::Button* button = getSlot(i);
        // A slot that is missing or whose name holds no card id is passed as -1, which keeps the
        // array's index equal to the slot number.
        ids[static_cast<std::size_t>(i)] = button ? cardIdFromName(button->getName()).value_or(-1) : -1;
    }
    // Must be set before the picker shows, because its callbacks act on this slot.
    dialogSlot = slot;
    if (!starterPicker) return;
    starterPicker->setDialogBox(this, ids, slot);
    starterPicker->setVisible(true);
}

// Splits the lineup by tag: an id in a slot tagged empty belongs to a placeholder and goes to the
// free agents, the others are the user's cards. Live contests send both sets to matchmaking and
// leave the bonus arguments unused; offline pick games take the level and the bonus arguments but
// not the sets.
void Preselection::joinEvent(UserRank level, bool bonusEligible, std::int32_t bonusWins) {
    IdSet cardIds;
    IdSet freeAgentIds;
    for (const engine::Button* slot : cardSlots) {
        if (!slot) continue;
        const std::optional<std::int32_t> id = cardIdFromName(slot->getName());
        if (!id) continue;
        (slot->getTag() == kEmptySlotTag ? freeAgentIds : cardIds).insert(*id);
    }
    if (isOfflinePickGame(key.style))
        Global::replaceScene(GameScreenH2H::create(key, level, bonusEligible, bonusWins));
    else
        Global::replaceScene(Matchmaking::create(key, level, cardIds, freeAgentIds));
}

void Preselection::joinTutorial() {
    std::vector<Card> cards;
    for (int i = 0; i < kSlotCount; ++i) {
        if (!slotFilled(i)) continue;
        // The cast gives null for a slot without a card widget, which is then left out.
        if (auto* widget = dynamic_cast<PlayerCard*>(getSlot(i)->getChildByTag(kSlotCardTag)))
            cards.push_back(widget->getCard());
    }
    if (h2hTutorial) {
        GameScreenH2H* game = GameScreenH2H::create(key, UserRank::ROOKIE, true, 0);
        // Set before the scene is shown, as create takes no argument for it.
        if (game) game->tutorialMode = true;
        Global::replaceScene(game);
    } else {
        Global::replaceScene(GameScreenTutorial::create(cards, key));
    }
}

void Preselection::enter() {
    Util::soundNavFwd();
    // With 3 of 4 slots filled the user is asked first; with all 4, or if the dialog could not be
    // made, entry goes straight on.
    if (filledSlotCount() < kSlotCount && confirmDialog) {
        confirmDialog->setVisibleDialogBox(true);
        return;
    }
    enterConfirmed();
}

// A friendly game has no level to choose, so it joins at once as a rookie without a bonus.
void Preselection::enterConfirmed() {
    if (key.style == GAME_STYLE_FRIENDLY)
        joinEvent(UserRank::ROOKIE, false, 0);
    else
        showChallengePage();
}

// Swaps two pages that already exist; challengeBack undoes it.
void Preselection::showChallengePage() {
    if (lineupPage) lineupPage->setVisible(false);
    if (challengePage) challengePage->setVisible(true);
}

void Preselection::starterBack() {
    Util::soundNavBack();
    // Back leads to the place each style belongs to: the tournament screen, the team chat for
    // friendlies, and the list of events for the rest.
    if (key.style == GAME_STYLE_TOURNAMENT)
        Global::routes.tournament.open(key);
    else if (key.style == GAME_STYLE_FRIENDLY)
        Global::routes.chat.open(ChatPage::TEAM);
    else
        Global::replaceScene(AvailableEvents::create(key));
}

void Preselection::lineupPageBack() {
    Util::soundNavBack();
    if (key.style == GAME_STYLE_TOURNAMENT)
        Global::routes.tournament.open(key);
    else if (key.style == GAME_STYLE_HEAD_TO_HEAD)
        Global::replaceScene(AvailableEvents::create(key));
    else if (challengePage)
        challengePage->setVisible(false);
}
