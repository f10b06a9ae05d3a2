/*
 * Turns a finished game into a stepped results screen and charges the entry cost to the local
 * wallet. init creates hidden panels, the dialogs and a spinner, which stay empty until a game
 * arrives. setGame stores the game and sends a request whose answer, handled in processNetwork,
 * leads to setResults; a caller holding a complete game can call setResults directly. That call
 * fills the panels, settles the wallet and shows the scores, and a flag keeps it from running
 * twice.
 */
#include "contest/results.hpp"

#include <climits>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "contest/contest_widgets.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_text.hpp"
#include "protocol/message_id.hpp"
#include "protocol/messages_contests.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"

using namespace contest_widgets;

namespace {

constexpr FTUE kFtueResults = 11;
constexpr FTUE kFtuePushAccepted = 20;
// Two hours, in seconds because it is added to nowSeconds.
constexpr std::int64_t kFreePlayWaitSeconds = 7200;
constexpr std::int32_t kTournamentTickets = 2;
constexpr float kCaptionScale = 0.6481f;
const std::string kMatchupsPicture = "tutorial_nbagames.jpg";

std::int64_t nowSeconds() { return static_cast<std::int64_t>(cur_time() / 1000); }

// The panel starts hidden, and a null result leaves the caller's pointer null, so users of the
// panels must check it.
engine::Node* addPanel(engine::Node& parent) {
    engine::Node* panel = engine::Node::create();
    if (!panel) return nullptr;
    panel->setVisible(false);
    parent.addChild(panel);
    return panel;
}

// The tag is how hideSpinner finds this node again, so no pointer to it is kept.
void addSpinner(engine::Node& parent, const engine::Vec2& at) {
    LoadingSpinner* spinner = LoadingSpinner::create();
    if (!spinner) return;
    spinner->setPosition(at);
    parent.addChild(spinner, 1, Results::kSpinnerTag);
}

void hideSpinner(engine::Node* parent) {
    if (!parent) return;
    if (engine::Node* spinner = parent->getChildByTag(Results::kSpinnerTag)) spinner->setVisible(false);
}

}  // namespace

engine::Button* addResultsButton(engine::Node& parent, const engine::Vec2& at, const engine::Color3B& tint,
                                 const std::string& caption, std::function<void()> onTap) {
    return addCaptionButton(parent, at, tint, caption, kCaptionScale, std::move(onTap));
}

Results* Results::create(Sport sport) { return createScreen<Results>(sport); }

bool Results::init(Sport gameSport) {
    if (!setUp()) return false;
    sport = gameSport;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    addSprite(*this, Tex::kHomescreenImg, centre);
    // The reference to the pointer lets the loop write into stepPanels; a plain copy would leave
    // the array null.
    for (engine::Node*& panel : stepPanels) panel = addPanel(*this);
    matchupsPicture = addSprite(*this, kMatchupsPicture, centre);
    if (matchupsPicture) matchupsPicture->setVisible(false);
    donePanel = addPanel(*this);
    addSpinner(*this, centre);
    dialog = CustDialogBox::create();
    // The highest z-order keeps the dialog above all panels; the push prompt sits one below it.
    if (dialog) addChild(dialog, INT_MAX);
    addPushPrompt();
    return true;
}

void Results::addPushPrompt() {
    pushPrompt = CustDialogBox::create();
    if (!pushPrompt) return;
    addChild(pushPrompt, INT_MAX - 1);
    pushPrompt->setTextBox("notification_popup.png");
    pushPrompt->setDialogBox("", "", "NO", "YES!", CustDialogBox::kModeTwoButtons);
    pushPrompt->setLineText("GET NOTIFIED", {visibleSize.width / 2, 1030}, "WHEN RESULTS ARE TALLIED?",
                            {visibleSize.width / 2, 930});
    pushPrompt->setButtonPositionY(750, 0.9f);
    // Declining stores the time and raises the request count; accepting touches neither.
    pushPrompt->firstCallback = [this] {
        pushPrompt->setVisible(false);
        Setting::set(Setting::kLastPushRequestTime, static_cast<double>(nowSeconds()));
        Setting::set(Setting::kPushRequestTimes, Setting::get(Setting::kPushRequestTimes) + 1);
    };
    pushPrompt->secondCallback = [this] {
        Analytics::ftue(kFtuePushAccepted);
        Setting::set(Setting::kAllowPushNotifs, 1);
        Global::initPushNotifs();
        pushPrompt->setVisible(false);
    };
}

engine::Node* Results::getStepPanel(ResultsStep step) const {
    if (step == ResultsStep::MATCHUPS) return matchupsPicture;
    // Steps count from 1 and the array from 0, so SCORES gives index 0 and DATE index 2. A step
    // value of 0 would wrap to a huge index, which the range check turns into null.
    const auto index = static_cast<std::size_t>(step) - 1;
    return index < stepPanels.size() ? stepPanels[index] : nullptr;
}

void Results::setGame(const Game& finished) {
    // Stored before the request goes out, because the answer's handler passes this member on to
    // setResults.
    game = finished;
    torvinet::packet request;
    std::int32_t eventId = game.event.id;
    Serializer::userEventGamesReq(true, request, eventId);
    Global::send(request);
}

void Results::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
        case ID_USER_EVENT_GAMES: {
            std::int32_t eventId = 0;
            LevelGames games;
            Serializer::userEventGamesResp(false, packet, eventId, games);
            setResults(game);
            break;
        }
        case ID_EVENT_MATCHUPS: {
            std::int32_t eventId = 0;
            std::vector<TimedMatchup> matchups;
            Serializer::eventMatchupsResp(false, packet, eventId, matchups);
            setMatchupDetails(matchups);
            break;
        }
        case ID_AVAILABLE_EVENTS:
            readAvailableEvents(packet);
            break;
        default:
            break;
    }
}

// The wallet and the match-end event belong to one game: a second hand-over changes nothing.
void Results::setResults(const Game& finished) {
    if (built) {
        gameLog().error("Results: game {} is already shown; the second hand-over is ignored", finished.gameId);
        return;
    }
    built = true;
    // When called from processNetwork, finished refers to this same member, so game must not be
    // cleared before this assignment.
    game = finished;
    hideSpinner(this);
    // bonusEligible and bonusWins are read here, so values set after this call do not reach the
    // outcome.
    outcome = readOutcome(game, bonusEligible, bonusWins);
    buildScores();
    buildLineups();
    buildDate();
    buildDonePanel();
    settleWallet();
    if (Setting::get(Setting::kIsFTU)) requestMatchups();
    setStepVisuals(ResultsStep::SCORES);
    Analytics::ftue(kFtueResults);
    Analytics::match_end(outcome.record);
}

// The server keeps the wallet's truth; this mirrors what the entry cost until its next data.
void Results::settleWallet() {
    // Other game styles leave the wallet and the last challenge untouched.
    if (game.style != GAME_STYLE_TOURNAMENT && game.style != GAME_STYLE_HEAD_TO_HEAD) return;
    // A copy collects the deductions, so updateRewards receives the final amounts in one call.
    Rewards wallet = Global::rws;
    if (game.style == GAME_STYLE_TOURNAMENT) {
        const User* me = Global::me();
        // Without a logged-in user the lookup yields end(), which takes the ticket branch below,
        // as does a user missing from the gamers.
        const auto mine = me ? game.gamers.find(me->id) : game.gamers.end();
        // A free play starts the two-hour wait instead of costing tickets; otherwise two go, so 5
        // tickets become 3.
        if (mine != game.gamers.end() && mine->second.freePlay != 0)
            Setting::setNextFreePlay(nowSeconds() + kFreePlayWaitSeconds);
        else
            wallet -= Rewards{{RewardType::TICKETS, kTournamentTickets}};
    }
    // The coin buy-in depends on level and is taken for both styles, even on a free play, so level
    // must be set before setResults runs.
    wallet -= Rewards{{RewardType::COINS, amountOf(lookup(kBuyInAmount, level), RewardType::COINS)}};
    Global::updateRewards(wallet);
    Setting::set(Setting::kLastChallenge, static_cast<std::int32_t>(level));
}

void Results::requestMatchups() {
    torvinet::packet request;
    std::int32_t eventId = game.event.id;
    Serializer::eventMatchupsReq(true, request, eventId);
    Global::send(request);
    // The spinner is a child of the picture, so its centre comes from the picture's own size, not
    // the screen's. Without a picture the request is still sent and the flag still set.
    if (matchupsPicture)
        addSpinner(*matchupsPicture,
                   {matchupsPicture->getContentSize().width / 2, matchupsPicture->getContentSize().height / 2});
    matchupsRequested = true;
}
