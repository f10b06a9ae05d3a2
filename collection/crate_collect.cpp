/*
 * Replays finished events as a small state machine: collectStep decides what a tap does, gameIndex
 * walks the current group's games, and groupIndex already points at the group after the current
 * one. setGames splits the events and starts the first group; showNextGame steps through its games
 * and then either waits in the crate step or moves on through showNextEvent; once the groups run
 * out, endReplay opens the rank pop-up. init has to succeed first, because showing a game uses the
 * layers, spinner and buttons it creates.
 */
#include "collection/crate_collect.hpp"

#include <algorithm>
#include <climits>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "collection/collection_widgets.hpp"
#include "collection/replay_sheet.hpp"
#include "engine/actions.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/screen_touches.hpp"

using namespace collection_widgets;

namespace {

constexpr float kButtonsY = 60;
constexpr float kSkipGap = 20;

// A stored rank outside the table would index past the rank names.
UserRank storedRank() {
    const std::int32_t stored = Setting::get(Setting::kTrophyProgress);
    return static_cast<UserRank>(std::clamp<std::int32_t>(stored, 0, static_cast<std::int32_t>(UserRank::GOAT)));
}

}  // namespace

CrateCollect* CrateCollect::create() { return createScreen<CrateCollect>(); }

CrateCollect* CrateCollect::create(const EventSummaries& finished) {
    CrateCollect* screen = create();
    if (screen) screen->setGames(finished);
    return screen;
}

bool CrateCollect::init() {
    if (!setUp()) return false;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    addSprite(*this, Tex::kHomescreenImg, centre);
    panelLayer = engine::Layer::create();
    sheetLayer = engine::Layer::create();
    spinner = LoadingSpinner::create();
    if (!panelLayer || !sheetLayer || !spinner) return false;
    addChild(panelLayer);
    spinner->setPosition(centre);
    // Stays visible until setResults has a first game to show and hides it.
    addChild(spinner, 0, kTagSpinner);

    addSprite(*panelLayer, Tex::kHomescreenImg, centre);
    panelLayer->addChild(sheetLayer);
    // The top z order keeps both buttons above the sheets, which sit in a sibling layer.
    nextButton = addButton(*panelLayer, "collect_next.png", {visibleSize.width / 2, kButtonsY}, INT_MAX, [this] {
        Util::soundNavFwd();
        showNextGame(false);
    });
    if (!nextButton) return false;
    nextButton->setTag(kTagNext);
    // A full width plus the gap leaves exactly the gap between two centred buttons of equal width:
    // with NEXT 100 wide at x 480, SKIP stands at 600, and their edges at 530 and 550.
    const float skipX = nextButton->getPositionX() + nextButton->getContentSize().width + kSkipGap;
    skipButton = addButton(*panelLayer, "collect_skip.png", {skipX, kButtonsY}, INT_MAX, [this] {
        Util::soundNavFwd();
        showNextGame(true);
    });
    if (!skipButton) return false;
    skipButton->setTag(kTagSkip);

    panelLayer->setVisible(false);
    sheetLayer->setVisible(false);
    ui::onEveryTouch(*this, [this] { onTouch(); });
    return true;
}

void CrateCollect::onTouch() {
    // A crate closes its event; the tap goes on to the next group.
    if (collectStep == kCollectStepCrate) showNextEvent();
    else showNextGame(false);
}

void CrateCollect::setGames(const EventSummaries& finished) {
    groups = splitEventSummaries(finished);
    showNextEvent();
}

void CrateCollect::showNextEvent() {
    if (groupIndex >= groups.size()) {
        endReplay();
        return;
    }
    currentGroup = groups[groupIndex];
    collectStep = getCollectStep(currentGroup);
    // Advanced before the group is shown, because crateDue reads groups[groupIndex] as the
    // following group.
    ++groupIndex;
    const bool shown = currentGroup.event.period == Global::activePeriod && currentGroup.event.id != 0 &&
                       !currentGroup.games.empty();
    if (!shown) return;
    games = currentGroup.games;
    gameIndex = 0;
    setResults(games.front());
    // Only 5v5 and battle groups add to the total. The sum is formed in 64 bits and then narrowed
    // by saturation, so a large total cannot wrap round.
    if (countsTrophies(collectStep))
        trophyTotal = saturate<std::int32_t>(std::int64_t{trophyTotal} + getTotalTrophies(currentGroup, Global::me()->id));
}

void CrateCollect::showNextGame(bool skip) {
    // Nothing advances before a group has been started or while a crate waits for its tap.
    if (collectStep != kCollectStepHeadToHead && collectStep != kCollectStepBattle &&
        collectStep != kCollectStepFriendly && collectStep != kCollectStepTournament)
        return;
    ++gameIndex;
    // With three games, index 0 is already on screen; two calls show 1 and 2, and the third
    // reaches 3 and leaves the group. A skip leaves it at once, whatever the index.
    if (gameIndex < games.size() && !skip) {
        setResults(games[gameIndex]);
        return;
    }
    // crateDue reads collectStep, so it has to be asked before the step is overwritten below. A
    // group whose event has no crate goes straight on.
    if (crateDue() && currentGroup.crate.type != CrateType::NONE) {
        showButtons(false);
        collectStep = kCollectStepCrate;
        return;
    }
    showNextEvent();
}

// A battle group closes its event's trophy games; a 5v5 group does unless the event's battle
// group follows it.
bool CrateCollect::crateDue() const {
    if (collectStep == kCollectStepBattle) return true;
    if (collectStep != kCollectStepHeadToHead) return false;
    if (groupIndex >= groups.size()) return true;
    // For a 5v5 group of event 7, a following battle group of event 7 postpones the crate to that
    // group; a following group of event 8 makes it due now.
    const EventSummary& next = groups[groupIndex];
    return next.event.id != currentGroup.event.id || next.games.empty() ||
           next.games.front().style != GAME_STYLE_EXHIBITION;
}

void CrateCollect::showButtons(bool shown) {
    nextButton->setVisible(shown);
    skipButton->setVisible(shown);
}

void CrateCollect::endReplay() {
    // The step keeps its value after the last group, so further taps can arrive here again.
    if (ended) return;
    // Ending inside create would install the pop-up before the home screen installs this
    // replay, which would then win: the end waits for the replay's first frame.
    if (!isRunning()) {
        runAction(engine::callFunc([this] { endReplay(); }));
        return;
    }
    ended = true;
    // Read before the setting is overwritten below; otherwise the pop-up would get the same rank
    // twice.
    const UserRank previous = storedRank();
    const UserRank current = getTrophyProgressVal(amountOf(Global::rws, RewardType::TROPHIES));
    Global::routes.rankProgress.open(previous, current);
    Setting::set(Setting::kTrophyProgress, static_cast<std::int32_t>(current));
}

void CrateCollect::setResults(const GameSummary& game) {
    spinner->setVisible(false);
    // Brings the buttons back after a crate step has hidden them.
    showButtons(true);
    panelLayer->setVisible(true);
    sheetLayer->setVisible(true);
    // Clears the previous game's sheet and counter; the buttons belong to the panel layer and
    // survive.
    sheetLayer->removeAllChildren();
    // Over the backdrop, which comes after it.
    if (games.size() >= 2)
        if (engine::Label* counter = addLabel(*sheetLayer, vtos(gameIndex + 1) + "/" + vtos(games.size()), kHelveticaFont,
                                              40, {30, 50}, 1)) {
            counter->setAnchorPoint({0, 0.5f});
            counter->setName("counter");
        }
    addReplaySheet(*sheetLayer, game, Global::me()->id);
}
