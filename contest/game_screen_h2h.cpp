/*
 * Plays a whole game between the user and a house opponent on the device, from the server's deal
 * to the saved result. Each round has two picks, and timers chain the steps: startRound opens a
 * pick, endRound closes it, and afterPick moves on to the second pick, to endDiscard and the next
 * round, or to finishGame. round, pickIndex and pickOrder together say whose turn it is. One-way
 * flags such as dealt, saveSent and resultsOpened keep a repeated message or callback from running
 * a stage twice.
 */
#include "contest/game_screen_h2h.hpp"

#include <algorithm>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "contest/pick_draws.hpp"
#include "contest/results.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/rules_ranking.hpp"
#include "foundation/setting.hpp"
#include "protocol/error_code.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/player_card.hpp"

namespace {

constexpr float kIntroductionSeconds = 5.1f;
constexpr float kWaitingSeconds = 2.0f;
constexpr float kFoundSeconds = 0.5f;
constexpr float kAfterFirstPickSeconds = 1.5f;
constexpr float kAfterSecondPickSeconds = 4.0f;
constexpr float kBetweenRoundsSeconds = 1.5f;
constexpr float kResultsDelaySeconds = 1.5f;
constexpr float kJiggleDelaySeconds = 2.5f;
// Must stay shorter than the waits after a pick and between rounds. A slot is emptied only when
// its fade ends, and startRound refills only slots it finds empty.
constexpr float kLeaveHandSeconds = 0.5f;
constexpr FTUE kFtueScreenOpened = 10;
constexpr FTUE kFtueSecondRound = 7;

std::int64_t nowMillis() { return static_cast<std::int64_t>(cur_time()); }

// A hand slot by chance, whatever the source hands back.
int drawSlot() {
    // The remainder of a negative number is negative or zero in C++, so a draw of -1 leaves -1,
    // which adding the hand size turns into the last slot.
    const long draw = pick_draws::next() % GameScreenH2H::kHandSize;
    return static_cast<int>(draw < 0 ? draw + GameScreenH2H::kHandSize : draw);
}

bool sameCard(const Card& a, const Card& b) { return a.athlete.lotId == b.athlete.lotId && a.cardId == b.cardId; }

// A lot id of 0 marks a slot without a card; a default Card is written wherever a slot is cleared.
bool isEmpty(const Card& card) { return card.athlete.lotId == 0; }

std::int32_t myUserId() {
    const User* user = Global::me();
    return user ? user->id : 0;
}

}  // namespace

GameScreenH2H* GameScreenH2H::create(const MatchmakeKey& key, UserRank level, bool bonusEligible,
                                     std::int32_t bonusWins) {
    return createScreen<GameScreenH2H>(key, level, bonusEligible, bonusWins);
}

bool GameScreenH2H::init(const MatchmakeKey& contest, UserRank challengeLevel, bool eligible, std::int32_t wins) {
    if (!setUp()) return false;
    addBackground();
    Analytics::ftue(kFtueScreenOpened);

    key = contest;
    level = challengeLevel;
    bonusEligible = eligible;
    bonusWins = wins;
    torvinet::packet request;
    MatchmakeKey requestKey = key;
    UserRank requestLevel = level;
    Serializer::offlineGameReq(true, request, requestKey, requestLevel);
    Global::send(request);

    // Otherwise the home screen would send the user back to the tutorial after every game.
    if (Setting::get(Setting::kShowTutorial)) Setting::set(Setting::kShowCardPack, true);
    Setting::set(Setting::kShowTutorial, false);
    return true;
}

void GameScreenH2H::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
    case ID_OFFLINE_GAME: {
        // Checked before the packet is read, because reading it overwrites matchups and
        // performances, which the game in play still uses.
        if (dealt) {
            gameLog().error("A second game was dealt; the game in play goes on");
            return;
        }
        dealt = true;
        Game fresh;
        Serializer::offlineGameResp(false, packet, fresh, matchups, performances);
        fakeMatchmakingSequence(fresh);
        break;
    }
    case ID_SAVE_OFFLINE_GAME: readSaveReply(packet); break;
    default: break;
    }
}

// Later code looks up both gamers with at() and draws from their decks unchecked, so a deal is
// refused here unless it has two gamers, one of them the signed-in user, and enough cards for
// each. An id of 0 means nobody is signed in.
bool GameScreenH2H::playable(const Game& dealtGame) const {
    const std::int32_t mine = myUserId();
    if (dealtGame.gamers.size() != 2 || mine == 0 || !dealtGame.gamers.contains(mine)) {
        gameLog().error("Dealt game {} is not between the user and one opponent", dealtGame.gameId);
        return false;
    }
    const bool enoughCards = std::all_of(dealtGame.gamers.begin(), dealtGame.gamers.end(),
                                         [](const auto& entry) { return entry.second.cards.size() >= kCardsPerGamer; });
    if (!enoughCards) gameLog().error("Dealt game {} has fewer than {} cards for a gamer", dealtGame.gameId, kCardsPerGamer);
    return enoughCards;
}

void GameScreenH2H::fakeMatchmakingSequence(const Game& dealtGame) {
    if (!playable(dealtGame)) {
        goHome();
        return;
    }
    // The tutorial skips the staged search and goes straight to the table.
    if (tutorialMode) {
        setGame(dealtGame);
        return;
    }
    showWaitingPanel();
    runAction(engine::sequence({engine::delayTime(kWaitingSeconds), engine::callFunc([this] {
                                    if (waitingText) waitingText->setString("CHALLENGER FOUND!");
                                }),
                                engine::delayTime(kFoundSeconds), engine::callFunc([this, dealtGame] {
                                    if (waitingPanel) waitingPanel->setVisible(false);
                                    setGame(dealtGame);
                                })}));
}

void GameScreenH2H::setGame(const Game& dealtGame) {
    if (!playable(dealtGame)) {
        goHome();
        return;
    }
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    game = dealtGame;
    // The rounds are this screen's to fill, whatever came with the deal.
    game.roundResults.clear();
    round = 0;
    pickIndex = 0;
    const std::int32_t mine = myUserId();
    // Gives each side its user id, which dealHands needs to find that side's cards and tossCoin to
    // build the pick order. Both must therefore come after this.
    for (const auto& [userId, gamer] : game.gamers) side(userId == mine).userId = userId;
    dealHands();
    addTable();
    tossCoin();
}

void GameScreenH2H::dealHands() {
    for (bool mine : {true, false}) {
        Side& s = side(mine);
        const std::vector<Card>& cards = game.gamers.at(s.userId).cards;
        // Cards are drawn from the back, so the deck is stored reversed to keep the dealt order:
        // cards A, B, C become C, B, A, and slot 0 gets A, slot 1 gets B.
        s.deck.assign(cards.rbegin(), cards.rend());
        for (int slot = 0; slot < kHandSize; ++slot) setHandCard(mine, slot);
    }
}

void GameScreenH2H::tossCoin() {
    // The draw comes first in the expression, so it is used up in the tutorial too, where the user
    // starts whatever it says. Comparing with 0 rather than 1 also counts negative odd draws as
    // odd.
    const bool userFirst = pick_draws::next() % 2 != 0 || tutorialMode;
    pickOrder = userFirst ? std::vector<std::int32_t>{me.userId, house.userId}
                          : std::vector<std::int32_t>{house.userId, me.userId};
    animateIntroduction();
    // The table waits 5.1 s for the introduction. The first hand was dealt in full beforehand, so
    // startRound finds no slot to refill and animates none, which is why the cards are animated
    // here. Frame updates, and with them the pick timer's checks, start only now.
    scheduleOnce(
        [this](float) {
            startRound();
            for (bool mine : {true, false})
                for (int slot = 0; slot < kHandSize; ++slot) animateStartRound(mine, slot);
            scheduleUpdate();
        },
        kIntroductionSeconds, "firstRound");
}

bool GameScreenH2H::isUserPicking() const {
    return pickOrder.size() == 2 && pickOrder[static_cast<std::size_t>(pickIndex)] == me.userId;
}

// Opens one pick, and is called for the first and the second pick of a round alike. Only the first
// pick touches the hands: cards still held stay in place and empty slots are refilled from the
// deck. For the second pick the tray is merely switched on if it is the user's turn.
void GameScreenH2H::startRound() {
    const bool userPicks = isUserPicking();
    if (round >= 1) {
        // Reported before the mode is switched off, so it goes out once, at the start of the
        // second round, and only for a tutorial. From here on the picks are timed like in an
        // ordinary game.
        if (tutorialMode) Analytics::ftue(kFtueSecondRound);
        tutorialMode = false;
    }
    announceRound();
    if (pickIndex == 1) {
        if (userPicks) enableTray(true, true);
    } else {
        for (bool mine : {true, false}) {
            for (int slot = 0; slot < kHandSize; ++slot) {
                // A reference to the side itself, so after setHandCard the same expression below
                // reads the newly drawn card.
                const Side& s = side(mine);
                if (!isEmpty(s.hand[static_cast<std::size_t>(slot)])) {
                    setTrayCard(mine, s.hand[static_cast<std::size_t>(slot)], slot, mine && userPicks);
                    continue;
                }
                setHandCard(mine, slot);
                setTrayCard(mine, s.hand[static_cast<std::size_t>(slot)], slot, false);
                animateStartRound(mine, slot);
            }
        }
    }
    if (tutorialMode && userPicks)
        for (PlayerCard* card : me.tray)
            if (card)
                card->runAction(engine::sequence(
                    {engine::delayTime(kJiggleDelaySeconds), engine::callFunc([card] { animateObjectJiggle(card); })}));
    pickOpen = true;
    // Zero means no running timer, so in the tutorial the user may take as long as they like over
    // the pick.
    timerStart = tutorialMode && userPicks ? 0 : nowMillis();
}

void GameScreenH2H::setHandCard(bool mine, int slot) {
    Side& s = side(mine);
    Card& held = s.hand[static_cast<std::size_t>(slot)];
    // An exhausted deck leaves the slot empty and logs it; the round goes on with fewer cards.
    if (s.deck.empty()) {
        gameLog().error("No card left to draw for user {}", s.userId);
        held = Card{};
        return;
    }
    held = s.deck.back();
    s.deck.pop_back();
}

void GameScreenH2H::setTrayCard(bool mine, const Card& card, int slot, bool enable) {
    PlayerCard* widget = side(mine).tray[static_cast<std::size_t>(slot)];
    if (!widget) return;
    // Rebuilding a card is the dearest thing a frame does here; one still shown stays.
    if (!sameCard(widget->getCard(), card)) widget->setCard(card, 0);
    // House cards take no touches, so they get neither a handler nor an enabled state.
    if (!mine) return;
    widget->setEnabled(enable);
    widget->setTouchHandler([this, slot](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Began) onTrayCardSelected(true, slot);
    });
}

// Puts the tray card into the current round's pick slot and shows its matchup and chart. For the
// user this is only a choice, which another card can replace until endRound makes it final. For
// the house it is called by endRound itself, once the card has been drawn.
void GameScreenH2H::onTrayCardSelected(bool mine, int slot) {
    Side& s = side(mine);
    PlayerCard* widget = s.tray[static_cast<std::size_t>(slot)];
    PlayerCard* pickSlot = s.pickSlots[static_cast<std::size_t>(round)];
    if (!widget || !pickSlot) return;
    const Card card = widget->getCard();
    // Tapping the card already chosen does nothing, which saves rebuilding it and its chart.
    if (mine && sameCard(pickSlot->getCard(), card)) return;
    pickSlot->setCard(card, 0);
    if (mine) {
        s.selection = slot;
        s.selectedCard = card;
    }
    setMatchupInfo(mine, TimedMatchup::lotMatchup(card.athlete, matchups));
    setChart(mine, lotPerformances(card.athlete));
    if (!mine) return;
    placeUserControls(slot);
    if (tutorialMode) showHint(true);
}

LotChart GameScreenH2H::lotPerformances(const LotBase& athlete) const {
    // An athlete without data gets an empty chart under id 0, so the caller needs no special case.
    const auto found = performances.find(athlete.lotId);
    if (found == performances.end()) return {0, {}};
    return *found;
}

void GameScreenH2H::update(float) {
    if (timerStart == 0) return;
    // Measured by the clock rather than by adding up frame times, so slow frames don't lengthen a
    // pick.
    const std::int64_t elapsed = nowMillis() - timerStart;
    const std::int64_t limit = isUserPicking() ? kUserPickMillis : kHousePickMillis;
    if (elapsed >= limit) {
        endRound();
        return;
    }
    // Falls from 100 towards 0: with a quarter of the time used, the bar stands at 75. The check
    // above keeps it from going below 0.
    if (timerBar) timerBar->setPercent(static_cast<float>(limit - elapsed) * 100.0f / static_cast<float>(limit));
}

void GameScreenH2H::endRound() {
    // After a pick closes, afterPick is still seconds away. A second call in that gap would record
    // another card and schedule afterPick again, so it is dropped.
    if (!pickOpen) return;
    pickOpen = false;
    const bool userPicks = isUserPicking();
    Side& picker = side(userPicks);
    if (!userPicks) {
        picker.selection = drawSlot();
        onTrayCardSelected(false, picker.selection);
    } else if (isEmpty(picker.selectedCard)) {
        picker.selection = drawSlot();
        onTrayCardSelected(true, picker.selection);
    }
    stopTimer();
    animateEndRound(userPicks);
    // Needs the selection, so it must come before the reset below. Without that reset the next
    // turn would find the old card still selected and skip the draw.
    onCardLeavesHand(userPicks, picker.selection, false);
    picker.selection = -1;
    picker.selectedCard = Card{};
    enableTray(userPicks, false);
    showHint(false);
    scheduleOnce([this](float) { afterPick(); }, pickIndex == 0 ? kAfterFirstPickSeconds : kAfterSecondPickSeconds,
                 "afterPick");
}

// Takes a card out of a hand, either as the pick of the round or, with discard set, without
// recording it.
void GameScreenH2H::onCardLeavesHand(bool mine, int slot, bool discard) {
    Side& s = side(mine);
    PlayerCard* widget = s.tray[static_cast<std::size_t>(slot)];
    const Card card = widget ? widget->getCard() : s.hand[static_cast<std::size_t>(slot)];
    if (!discard) {
        const PlayerPick pick{s.userId, card};
        auto& results = game.roundResults;
        // The first pick of a round adds the entry and the second completes it. In round 2 the
        // list holds two entries, so the first pick makes a third, and the second finds three and
        // fills entry 2. The order is therefore that of picking, not user before house. It relies
        // on setGame having emptied the list.
        if (results.size() == static_cast<std::size_t>(round))
            results.emplace_back(pick, PlayerPick{});
        else
            results[static_cast<std::size_t>(round)].second = pick;
    }
    hideUserControls();
    if (!widget) {
        s.hand[static_cast<std::size_t>(slot)] = Card{};
        return;
    }
    widget->setEnabled(false);
    // The slot is cleared only after the fade, so the card stays visible while it goes. Until then
    // the hand still counts it as held.
    widget->runAction(engine::sequence({engine::fadeOut(kLeaveHandSeconds), engine::callFunc([this, mine, slot, widget] {
                                            side(mine).hand[static_cast<std::size_t>(slot)] = Card{};
                                            widget->setCard(Card{}, 0);
                                        })}));
}

void GameScreenH2H::afterPick() {
    if (pickIndex == 0) {
        pickIndex = 1;
        startRound();
    } else if (round < kRounds - 1) {
        endDiscard();
    } else {
        finishGame();
    }
}

void GameScreenH2H::endDiscard() {
    stopTimer();
    // Rounds count from 0, so a hand serves two rounds: the used card is replaced after the first,
    // and the rest is thrown away after the second. The card picked last has been cleared by now,
    // since afterPick comes 4 s after it, and so isn't discarded again.
    if (round == 1 || round == 3)
        for (bool mine : {true, false})
            for (int slot = 0; slot < kHandSize; ++slot)
                if (!isEmpty(side(mine).hand[static_cast<std::size_t>(slot)])) onCardLeavesHand(mine, slot, true);
    enableTray(true, false);
    showHint(false);
    scheduleOnce(
        [this](float) {
            // The round advances only when the next one starts, so anything that reads it during
            // the pause still means the round just played.
            ++round;
            pickIndex = 0;
            startRound();
        },
        kBetweenRoundsSeconds, "nextRound");
}

void GameScreenH2H::finishGame() {
    announceEnd();
    for (bool mine : {true, false})
        for (PlayerCard* card : side(mine).tray)
            if (card) card->setVisible(false);
    // A tutorial game is never sent for saving; its results open at once.
    if (game.style == GAME_STYLE_TUTORIAL) {
        openResults();
        return;
    }
    const bool won = wonOutright(game, me.userId);
    if (!isValidGame(game)) goHome();
    saveGame(won && bonusEligible);
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(true);
}

void GameScreenH2H::saveGame(bool rankedFirst) {
    torvinet::packet request;
    bool flag = rankedFirst;
    Serializer::saveOfflineGameReq(true, request, game, flag);
    Global::send(request);
    saveSent = true;
}

void GameScreenH2H::readSaveReply(torvinet::packet& packet) {
    // Takes one answer per save, and only after one was sent, so a stray or repeated packet can't
    // change the game's id or bring up the dialog again.
    if (!saveSent || saveAnswered) {
        gameLog().error("A save answer came for no save sent; it is ignored");
        return;
    }
    saveAnswered = true;
    // Starts as a failure, so only a success actually read from the packet counts as one.
    ErrorCode code = ERR_UNKNOWN;
    std::int32_t matchNumber = 0;
    Serializer::saveOfflineGameResp(false, packet, code, matchNumber);
    if (code == ERR_SUCCESS) {
        // The number the server gave replaces the dealt id before openResults passes the game on,
        // so the results carry the saved one.
        game.gameId = matchNumber;
        scheduleOnce([this](float) { openResults(); }, kResultsDelaySeconds, "results");
        return;
    }
    // A failed save doesn't cost the user the results: they open after the dialog is dismissed, or
    // directly when there is no dialog.
    if (!dialog) {
        openResults();
        return;
    }
    dialog->setDialogBox("Oops. Error saving game.", "Game not saved.", "OK", "", CustDialogBox::kModeOneButton);
    dialog->firstCallback = [this] { openResults(); };
    dialog->setVisibleDialogBox(true);
}

void GameScreenH2H::openResults() {
    // Reached from a timer, from the dialog's button and directly, so the flag lets only the first
    // call replace the scene.
    if (resultsOpened) return;
    resultsOpened = true;
    Results* results = Results::create(static_cast<Sport>(game.event.kind));
    if (!results) return;
    results->level = level;
    results->bonusEligible = bonusEligible;
    results->bonusWins = bonusWins;
    results->setGame(game);
    Global::replaceScene(results);
}

void GameScreenH2H::goHome() { Global::routes.home.open({}); }

void GameScreenH2H::enableTray(bool mine, bool enable) {
    for (PlayerCard* card : side(mine).tray)
        if (card) card->setEnabled(enable);
}

void GameScreenH2H::showHint(bool show) {
    if (hint) hint->setVisible(show);
}

void GameScreenH2H::stopTimer() {
    // Zero makes update return at once, so no pick can time out until startRound sets a new start.
    timerStart = 0;
    if (timerBar) timerBar->setVisible(false);
}
