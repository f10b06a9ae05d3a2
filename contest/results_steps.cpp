// Walking the steps and the ways out: home or the team chat, another draft, the push prompt.
#include "client/global.hpp"
#include "client/route_arguments.hpp"
#include "contest/results.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/log.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/wire_records_contest.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

// A first-time walk sends 18, 21, 18, 19 in that order: the first two at the lineups, then the
// date, then the matchups.
constexpr FTUE kFtueStepShown = 18;
constexpr FTUE kFtueMatchupsShown = 19;
constexpr FTUE kFtueLineupsShown = 21;
// NEXT and PLAY AGAIN! share this height. They don't meet, as the done panel comes up only at a
// step that adds no NEXT.
constexpr float kNextY = 265;
constexpr float kDoneY = 125;
constexpr float kPlayAgainScaleX = 1.3f;
constexpr float kPlayAgainScaleY = 1.1f;
constexpr float kPushPromptDelay = 1.0f;
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
constexpr engine::Color3B kGrey{kColourGrey.r, kColourGrey.g, kColourGrey.b};

}  // namespace

void Results::showStep(ResultsStep step, bool shown) {
    if (engine::Node* panel = getStepPanel(step)) panel->setVisible(shown);
}

// Shows a step and hides the one before it. A case that returns has more steps to come; a case
// that breaks ends the walk and brings up the done panel. A returning user sees steps 1 and 2, a
// first-time user 1 to 4.
void Results::setStepVisuals(ResultsStep step) {
    // Set when matchups were asked for; the date and matchups steps are reached only then.
    const bool firstTime = matchupsRequested;
    switch (step) {
        case ResultsStep::SCORES:
            if (game.style == GAME_STYLE_FRIENDLY || game.style == GAME_STYLE_TUTORIAL) {
                setStepVisuals(ResultsStep::LINEUPS);
                return;
            }
            showStep(ResultsStep::SCORES, true);
            return;
        case ResultsStep::LINEUPS:
            showStep(ResultsStep::SCORES, false);
            showStep(ResultsStep::LINEUPS, true);
            if (!firstTime) break;
            addNextButton(*this, ResultsStep::DATE);
            Analytics::ftue(kFtueStepShown);
            Analytics::ftue(kFtueLineupsShown);
            return;
        case ResultsStep::DATE:
            showStep(ResultsStep::LINEUPS, false);
            showStep(ResultsStep::DATE, true);
            if (!firstTime) break;
            addNextButton(*this, ResultsStep::MATCHUPS);
            Analytics::ftue(kFtueStepShown);
            return;
        case ResultsStep::MATCHUPS:
            showStep(ResultsStep::DATE, false);
            showStep(ResultsStep::MATCHUPS, true);
            if (firstTime) Analytics::ftue(kFtueMatchupsShown);
            // Both conditions are read now, at the last step, and the prompt opens a second later.
            if (Global::eligibleForPushPopup() && pushPrompt)
                runAction(engine::sequence({engine::delayTime(kPushPromptDelay),
                                            engine::callFunc([this] { pushPrompt->setVisibleDialogBox(true); })}));
            break;
    }
    if (donePanel) donePanel->setVisible(true);
}

void Results::addNextButton(engine::Node& parent, ResultsStep next) {
    // No callback here: the handler set below needs the button itself to hide it.
    engine::Button* button = addResultsButton(parent, {visibleSize.width / 2, kNextY}, kRed, "NEXT", nullptr);
    if (!button) return;
    button->setName("next");
    button->setTouchHandler([this, button, next](engine::Widget*, engine::TouchPhase phase) {
        // Without this check the press as well as the release would move the walk on.
        if (phase != engine::TouchPhase::Ended) return;
        Util::soundNavFwd();
        // setStepVisuals adds the button to the screen, not to a step panel, so showStep would
        // leave it standing where the next one goes.
        button->setVisible(false);
        setStepVisuals(next);
    });
}

void Results::buildDonePanel() {
    if (!donePanel) return;
    // Styles with a bonus get HOME and PLAY AGAIN!; the others get DONE and keep PLAY AGAIN!
    // hidden.
    const bool bonus = isBonusStyle(game.style);
    if (engine::Button* done =
            addResultsButton(*donePanel, {visibleSize.width / 2, kDoneY}, kGrey, bonus ? "HOME" : "DONE", [this] { leave(); }))
        done->setName("done");
    engine::Button* again =
        addResultsButton(*donePanel, {visibleSize.width / 2, kNextY}, kRed, "PLAY AGAIN!", [this] { playAgain(); });
    if (!again) return;
    again->setName("playAgain");
    again->setScale(kPlayAgainScaleX, kPlayAgainScaleY);
    again->setVisible(bonus);
}

void Results::leave() {
    if (game.style == GAME_STYLE_FRIENDLY) {
        Global::routes.chat.open(ChatPage::TEAM);
        return;
    }
    Global::routes.home.open({});
    Util::soundNavFwd();
}

void Results::playAgain() {
    Util::soundNavFwd();
    if (dialog) {
        dialog->setDialogBox("LOADING NEW DRAFT ...", "", "", "", CustDialogBox::kModeWait);
        dialog->setVisibleDialogBox(true);
    }
    torvinet::packet request;
    Serializer::availableEventsReq(true, request);
    Global::send(request);
    // Marks the next event list as asked for; without it readAvailableEvents drops the answer.
    playAgainPending = true;
}

// Only the answer to PLAY AGAIN leads anywhere.
void Results::readAvailableEvents(torvinet::packet& packet) {
    if (!playAgainPending) {
        gameLog().error("Results: an event list nobody asked for is ignored");
        return;
    }
    // One press is good for one answer, so a repeated list is dropped even if this one was empty.
    playAgainPending = false;
    std::vector<Event> events;
    std::uint16_t progress = 0;
    Serializer::availableEventsResp(false, packet, events, progress);
    // Turns the wait dialog into a message with one button; the screen stays.
    if (events.empty()) {
        if (!dialog) return;
        dialog->setDialogBox("FAILED LOADING DRAFT", "", "EXIT", "", CustDialogBox::kModeOneButton);
        dialog->setVisibleDialogBox(true);
        return;
    }
    // The first event and the style just played: events 880 and 881 after a head to head give 880
    // with that style.
    const MatchmakeKey key{events.front().id, game.style, 0};
    if (game.style == GAME_STYLE_TOURNAMENT)
        Global::routes.tournament.open(key);
    else
        Global::routes.lineup.open(key);
}
