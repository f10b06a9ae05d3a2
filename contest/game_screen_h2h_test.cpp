/*
 * Plays dealt games on simulated time against a test server and checks the rules behind the
 * screen: who picks first, what the hands hold, how long a pick may take, and what is saved or
 * shown at the end. The fixture logs both hands at the start of a pick in picks, and tests compare
 * that log with the game's roundResults. Draws are queued before open: the first is the toss, and
 * a later one is the slot for a house pick or for one the user left to the clock. Waits for the
 * server use pumpUntil, waits for game time stepFor or stepUntil.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contest/game_screen_h2h_test_support.hpp"
#include "contest/results.hpp"
#include "engine/services/loopback_http_server_test_support.hpp"
#include "foundation/analytics.hpp"
#include "foundation/setting.hpp"
#include "ui/cust_dialog_box.hpp"

using namespace h2h_test;

namespace {

// Slack for timed checks: a limit is noticed only when a frame runs, so up to a frame late.
constexpr double kFrame = 1.0 / 30;

bool holds(const HandLots& hand, std::int32_t lotId) { return std::find(hand.begin(), hand.end(), lotId) != hand.end(); }

// Lot 0 stands for an empty place, so a hand holding one is not full.
bool full(const HandLots& hand) {
    return std::none_of(hand.begin(), hand.end(), [](std::int32_t lot) { return lot == 0; });
}

}  // namespace

TEST_F(H2hGameTest, CreateAsksForTheGameAndCountsTheTutorialAsPlayed) {
    // Both flags start at the opposite of what is expected, so the checks below fail unless
    // opening the screen writes them.
    Setting::set(Setting::kShowTutorial, true);
    Setting::set(Setting::kShowCardPack, false);
    ASSERT_TRUE(connect());
    auto* screen = start(GameScreenH2H::create(kKey, UserRank::ALL_PRO, true, 2));
    ASSERT_NE(screen, nullptr);
    std::optional<torvinet::packet> request = requestOf(ID_OFFLINE_GAME);
    ASSERT_TRUE(request);
    MatchmakeKey key;
    UserRank level{};
    // With false the serializer reads the packet into key and level, which are only outputs here.
    Serializer::offlineGameReq(false, *request, key, level);
    EXPECT_EQ(key.eventId, kKey.eventId);
    EXPECT_EQ(key.style, kKey.style);
    EXPECT_EQ(level, UserRank::ALL_PRO);
    EXPECT_FALSE(Setting::get(Setting::kShowTutorial));
    EXPECT_TRUE(Setting::get(Setting::kShowCardPack));
    EXPECT_TRUE(screen->getChildByTag(GameScreenH2H::kTagSpinner)->isVisible());
    EXPECT_FALSE(screen->acceptGlobalMessages());
}

// The toss decides the first picker once for the whole game; the tutorial game is always the
// user's to open.
TEST_F(H2hGameTest, TheTossGivesEveryRoundsFirstPickToTheSameSide) {
    struct Case {
        long toss;
        bool tutorial;
        bool userFirst;
    };
    // Parity decides: 1 and 7 give the user the first pick, 2 gives it to the house. The last case
    // repeats 2 in the tutorial, where the draw is overruled.
    for (const Case& c : {Case{1, false, true}, Case{7, false, true}, Case{2, false, false}, Case{2, true, true}}) {
        SCOPED_TRACE("toss " + std::to_string(c.toss) + (c.tutorial ? ", tutorial" : ""));
        FixedDraws draws({c.toss, 0});
        picks.clear();
        open(deal(), c.tutorial);
        playToEnd();
        const auto& rounds = game->getGame().roundResults;
        ASSERT_EQ(rounds.size(), 5u);
        const std::int32_t first = c.userFirst ? kMe : kRival;
        const std::int32_t second = c.userFirst ? kRival : kMe;
        // A pair is stored in pick order, not by user, so the side that picks first comes first in
        // all five.
        for (const auto& [a, b] : rounds) {
            EXPECT_EQ(a.userId, first);
            EXPECT_EQ(b.userId, second);
        }
        ASSERT_EQ(picks.size(), 10u);
        for (const PickStart& pick : picks) EXPECT_EQ(pick.userPicks, (pick.pickIndex == 0) == c.userFirst);
    }
}

// Draws 1, 4, 1 and 4 cards before rounds 2 to 5, dropping what is left after rounds 2 and 4;
// with both sides taking slot 0 every time the hands run through the lists in order.
TEST_F(H2hGameTest, HandsAreDealtFromTheListInOrderRoundByRound) {
    FixedDraws draws({1, 0});
    open(deal());
    playToEnd();
    // Offsets from a side's first lot. A single drawn card fills the slot that was just emptied:
    // after 0 is taken from {0, 1, 2, 3}, card 4 goes into slot 0. In all 4 + 1 + 4 + 1 + 4 = 14
    // cards are dealt, which is the whole list.
    const std::vector<HandLots> expected{
        {0, 1, 2, 3}, {4, 1, 2, 3}, {5, 6, 7, 8}, {9, 6, 7, 8}, {10, 11, 12, 13},
    };
    ASSERT_EQ(picks.size(), 10u);
    for (const PickStart& pick : picks) {
        // Hands are compared at the round's first pick, before either side has given up a card.
        if (pick.pickIndex != 0) continue;
        SCOPED_TRACE("round " + std::to_string(pick.round));
        HandLots mine;
        HandLots house;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            mine[i] = kMyFirstLot + expected[static_cast<std::size_t>(pick.round)][i];
            house[i] = kRivalFirstLot + expected[static_cast<std::size_t>(pick.round)][i];
        }
        EXPECT_EQ(pick.mine, mine);
        EXPECT_EQ(pick.house, house);
    }
    // Slot 0 of the five hands above: offsets 0, 4, 5, 9 and 10. The house's lots run 100 higher.
    const std::vector<std::int32_t> myPicks{100, 104, 105, 109, 110};
    for (std::size_t r = 0; r < myPicks.size(); ++r) {
        EXPECT_EQ(game->getGame().roundResults[r].first.card.athlete.lotId, myPicks[r]);
        EXPECT_EQ(game->getGame().roundResults[r].second.card.athlete.lotId, myPicks[r] + 100);
    }
    EXPECT_TRUE(game->getSide(true).deck.empty());
}

TEST_F(H2hGameTest, EveryPickIsACardThePickerHeldInAFullHand) {
    FixedDraws draws({2, 3, 1, 2, 0});
    open(deal());
    playToEnd();
    ASSERT_EQ(picks.size(), 10u);
    const auto& rounds = game->getGame().roundResults;
    for (const PickStart& pick : picks) {
        SCOPED_TRACE("round " + std::to_string(pick.round) + " pick " + std::to_string(pick.pickIndex));
        const auto& [first, second] = rounds[static_cast<std::size_t>(pick.round)];
        const PlayerPick& made = pick.pickIndex == 0 ? first : second;
        // The snapshot dates from the start of the pick, so it still holds the card that the pick
        // then takes.
        const HandLots& hand = pick.userPicks ? pick.mine : pick.house;
        EXPECT_EQ(made.userId, pick.userPicks ? kMe : kRival);
        EXPECT_TRUE(full(hand));
        EXPECT_TRUE(holds(hand, made.card.athlete.lotId)) << made.card.athlete.lotId;
    }
}

TEST_F(H2hGameTest, AnIdleUserGetsTheDrawnSlotWhenTwelveSecondsRunOut) {
    // The draw is reduced modulo the hand size: 6 gives slot 2, 4 gives slot 0 and 13 gives slot
    // 1.
    for (long draw : {6L, 4L, 13L}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        FixedDraws draws({1, draw});
        open(deal());
        ASSERT_TRUE(toNextPick());
        ASSERT_TRUE(game->isUserPicking());
        const double took = stepUntil([&] { return picksRecorded() == 1; }, 20);
        EXPECT_NEAR(took, 12.0, kFrame);
        EXPECT_EQ(game->getGame().roundResults[0].first.card.athlete.lotId, kMyFirstLot + draw % 4);
        // Two: the toss and the slot. The house has not drawn yet at this moment.
        EXPECT_EQ(draws.drawn(), 2u);
    }
}

TEST_F(H2hGameTest, TheHousePicksTheDrawnSlotThreeSecondsIntoItsTurn) {
    FixedDraws draws({2, 3});
    open(deal());
    ASSERT_TRUE(toNextPick());
    ASSERT_FALSE(game->isUserPicking());
    const double took = stepUntil([&] { return picksRecorded() == 1; }, 20);
    EXPECT_NEAR(took, 3.0, kFrame);
    EXPECT_EQ(game->getGame().roundResults[0].first.userId, kRival);
    EXPECT_EQ(game->getGame().roundResults[0].first.card.athlete.lotId, kRivalFirstLot + 3);
}

TEST_F(H2hGameTest, AChosenCardStandsWhenTheTimeRunsOut) {
    FixedDraws draws({1, 0});
    open(deal());
    ASSERT_TRUE(toNextPick());
    waitForMyCards();
    // Selects without pressing SET; the selection alone is enough to keep the clock from drawing a
    // slot.
    touchTrayCard(1);
    EXPECT_EQ(game->getSide(true).selection, 1);
    stepUntil([&] { return picksRecorded() == 1; }, 20);
    EXPECT_EQ(game->getGame().roundResults[0].first.card.athlete.lotId, kMyFirstLot + 1);
    EXPECT_EQ(draws.drawn(), 1u) << "only the toss was drawn";
}

TEST_F(H2hGameTest, TouchingTheChosenCardAgainChangesNothingAndAnotherMovesTheSetButton) {
    FixedDraws draws({1, 0});
    open(deal());
    ASSERT_TRUE(toNextPick());
    waitForMyCards();
    touchTrayCard(1);
    ASSERT_TRUE(setButton()->isVisible());
    const float firstX = setButton()->getPositionX();
    EXPECT_FLOAT_EQ(firstX, game->getSide(true).tray[1]->getPositionX());
    // Node pointers are kept rather than contents, because a redraw that produced the same picture
    // would otherwise go unnoticed.
    const std::vector<engine::Node*> chartBefore = game->getSide(true).chartPanel->getChildren();
    const engine::Node* slotContent = game->getSide(true).pickSlots[0]->getChildren().front();

    touchTrayCard(1);
    EXPECT_EQ(game->getSide(true).chartPanel->getChildren(), chartBefore) << "the chart is not redrawn";
    EXPECT_EQ(game->getSide(true).pickSlots[0]->getChildren().front(), slotContent) << "the pick slot is not redrawn";
    EXPECT_FLOAT_EQ(setButton()->getPositionX(), firstX);

    touchTrayCard(3);
    EXPECT_EQ(game->getSide(true).selection, 3);
    EXPECT_FLOAT_EQ(setButton()->getPositionX(), game->getSide(true).tray[3]->getPositionX());
    EXPECT_EQ(game->getSide(true).pickSlots[0]->getCard().athlete.lotId, kMyFirstLot + 3);
    touchSet();
    EXPECT_EQ(picksRecorded(), 1u);
    EXPECT_EQ(game->getGame().roundResults[0].first.card.athlete.lotId, kMyFirstLot + 3);
    EXPECT_FALSE(setButton()->isVisible());
}

// Whichever comes first in that frame, the chosen card is the one pick.
TEST_F(H2hGameTest, SetTouchedInTheFrameTheTimeRunsOutRecordsOnePick) {
    for (bool setFirst : {true, false}) {
        SCOPED_TRACE(setFirst ? "SET, then the frame" : "the frame, then SET");
        FixedDraws draws({1, 0});
        open(deal());
        ASSERT_TRUE(toNextPick());
        waitForMyCards();
        touchTrayCard(2);
        const double limit = static_cast<double>(GameScreenH2H::kUserPickMillis) / 1000;
        const double timerStart = static_cast<double>(game->getTimerStart()) / 1000;
        // The next frame crosses the limit (the clock is read in whole milliseconds).
        const double frame = engine.director().getAnimationInterval();
        // Stops one frame short of the limit. With 12 s and a frame of 1/30 s that is the first
        // frame at or after about 11.966 s; the extra millisecond makes up for the clock's
        // whole-millisecond reading.
        stepUntil([&] { return nowSeconds() - timerStart + frame >= limit - 0.001; }, 20);
        ASSERT_TRUE(game->isPickOpen());
        if (setFirst) touchSet();
        engine.stepFrames(1);
        if (!setFirst) touchSet();
        ASSERT_EQ(game->getGame().roundResults.size(), 1u);
        EXPECT_EQ(picksRecorded(), 1u);
        EXPECT_EQ(game->getGame().roundResults[0].first.card.athlete.lotId, kMyFirstLot + 2);
        EXPECT_EQ(game->getPickIndex(), 0) << "the house's turn waits its 1.5 s";
        // Past the 1.5 s pause but well within the house's 3 s, so it is the house's turn and it
        // has not picked yet.
        stepFor(2);
        EXPECT_EQ(game->getPickIndex(), 1);
        EXPECT_EQ(picksRecorded(), 1u);
        EXPECT_EQ(draws.drawn(), 1u);
    }
}

TEST_F(H2hGameTest, TheTutorialsFirstPickHasNoLimitAndLaterOnesTwelveSeconds) {
    // Toss 2 would give the house the first pick; the tutorial sets that aside.
    FixedDraws draws({2, 0});
    open(deal(), true);
    ASSERT_TRUE(toNextPick());
    EXPECT_TRUE(game->isUserPicking()) << "the tutorial game is the user's to open";
    // A start of 0 means that no limit is running, which the 40 s below, more than three times the
    // usual 12, confirm.
    EXPECT_EQ(game->getTimerStart(), 0);
    stepFor(40);
    EXPECT_TRUE(game->isPickOpen());
    EXPECT_EQ(picksRecorded(), 0u);
    touchTrayCard(2);
    ASSERT_NE(game->findByName("tutorialHint"), nullptr);
    EXPECT_TRUE(game->findByName("tutorialHint")->isVisible());
    touchSet();
    EXPECT_EQ(picksRecorded(), 1u);
    EXPECT_TRUE(game->tutorialMode) << "until the second round starts";

    // The house, then round 2, whose first pick is the user's again and timed.
    ASSERT_TRUE(toNextPick());
    EXPECT_FALSE(game->isUserPicking());
    ASSERT_TRUE(toNextPick());
    EXPECT_EQ(game->getRound(), 1);
    EXPECT_FALSE(game->tutorialMode);
    EXPECT_NE(game->getTimerStart(), 0);
    const double took = stepUntil([&] { return picksRecorded() == 3; }, 20);
    EXPECT_NEAR(took, 12.0, kFrame);
}

TEST_F(H2hGameTest, TheTutorialsSecondRoundIsReportedOnce) {
    engine::testing::LoopbackHttpServer tracker("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                                                engine::testing::LoopbackHttpServer::Answer::ReplyToEach);
    // Set before open, because opening the screen already reports a step.
    Analytics::setEndpointOverride(tracker.url("/track"));
    FixedDraws draws({1, 0});
    open(deal(), true);
    playToEnd();
    // Counts requests with the step id as a whole number: the character after it must be a comma
    // or a brace, so looking for 7 does not match 70. The test for npos comes first, as the index
    // computed from it would be meaningless.
    const auto stepsPosted = [&](const std::string& step) {
        int count = 0;
        const std::string field = "\"step_id\":" + step;
        for (const std::string& request : tracker.requests()) {
            const std::size_t at = request.find(field);
            const std::size_t after = at + field.size();
            count += at != std::string::npos && after < request.size() && (request[after] == ',' || request[after] == '}');
        }
        return count;
    };
    // The requests reach the server on their own time, so it is polled until at least two are in.
    EXPECT_TRUE(engine::testing::pollUntil([&] { return tracker.requests().size() >= 2; }));
    Analytics::setEndpointOverride("");
    EXPECT_EQ(stepsPosted("10"), 1) << "the screen opened";
    EXPECT_EQ(stepsPosted("7"), 1);
}

// The flag asks for bonus progress: a win of an entry that may earn it.
TEST_F(H2hGameTest, TheSaveCarriesFivePairsAndTheBonusFlag) {
    // eligible goes into open and flag is what the save must carry; the two tiers set the outcome
    // of the game.
    struct Case {
        const char* name;
        PlayerTier mine;
        PlayerTier rival;
        bool eligible;
        bool flag;
    };
    // Runs on across the cases, since the server's count is not reset between them.
    std::size_t saves = 0;
    for (const Case& c : {Case{"win", PlayerTier{3}, PlayerTier{1}, true, true},
                          Case{"win without eligibility", PlayerTier{3}, PlayerTier{1}, false, false},
                          Case{"tie", PlayerTier{2}, PlayerTier{2}, true, false},
                          Case{"loss", PlayerTier{1}, PlayerTier{3}, true, false}}) {
        SCOPED_TRACE(c.name);
        FixedDraws draws({2, 1});
        open(deal({.myTier = c.mine, .rivalTier = c.rival}), false, c.eligible);
        playToEnd();
        ++saves;
        ASSERT_TRUE(pumpUntil([&] { return server.requestCount(ID_SAVE_OFFLINE_GAME) == saves; }));
        std::optional<torvinet::packet> request = requestOf(ID_SAVE_OFFLINE_GAME);
        ASSERT_TRUE(request);
        const SavedGame saved = readSave(*request);
        // The bonus flag travels in the field named rankedFirst.
        EXPECT_EQ(saved.rankedFirst, c.flag);
        ASSERT_EQ(saved.game.roundResults.size(), 5u);
        for (const auto& [first, second] : saved.game.roundResults) {
            EXPECT_EQ(first.userId, kRival) << "the house won the toss";
            EXPECT_EQ(second.userId, kMe);
            EXPECT_NE(first.card.athlete.lotId, 0);
            EXPECT_NE(second.card.athlete.lotId, 0);
        }
        EXPECT_TRUE(game->getChildByTag(GameScreenH2H::kTagSpinner)->isVisible()) << "waiting for the answer";
    }
}

TEST_F(H2hGameTest, ASavedGameOpensTheResultsWithItsMatchNumberAfterASecondAndAHalf) {
    FixedDraws draws({1, 0});
    server.setAnswer(ID_SAVE_OFFLINE_GAME, {saveReply(ERR_SUCCESS, 4242)});
    open(deal());
    playToEnd();
    // Waits for the save to reach the server first, so that the time measured below begins no
    // earlier than the request.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount(ID_SAVE_OFFLINE_GAME) > 0; }));
    const double took = stepUntil([&] { return dynamic_cast<Results*>(Global::getNetworkedLayer()) != nullptr; }, 5);
    auto* results = dynamic_cast<Results*>(Global::getNetworkedLayer());
    ASSERT_NE(results, nullptr);
    EXPECT_GE(took, 1.5);
    EXPECT_LT(took, 2.0);
    EXPECT_EQ(results->game.gameId, 4242);
    EXPECT_EQ(results->game.roundResults.size(), 5u);
    EXPECT_EQ(results->sport, Sport::NBA);
    EXPECT_EQ(results->level, UserRank::PRO);
    EXPECT_TRUE(results->bonusEligible);
    EXPECT_EQ(results->bonusWins, 1);
}

TEST_F(H2hGameTest, ARefusedSaveSaysSoAndItsOkOpensTheResults) {
    FixedDraws draws({1, 0});
    server.setAnswer(ID_SAVE_OFFLINE_GAME, {saveReply(ERR_ERROR, 0)});
    open(deal());
    playToEnd();
    // The dialog has to be a child of the screen as soon as the game ends; coming into view is a
    // separate step, waited for below.
    auto* dialog = dynamic_cast<CustDialogBox*>(
        [&]() -> engine::Node* {
            for (engine::Node* child : game->getChildren())
                if (dynamic_cast<CustDialogBox*>(child)) return child;
            return nullptr;
        }());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->getMode(), CustDialogBox::kModeOneButton);
    std::vector<std::string> texts;
    collectTexts(*dialog, texts);
    for (const char* text : {"Oops. Error saving game.", "Game not saved.", "OK"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // Twice the 1.5 s after which a successful save moves on by itself.
    stepFor(3);
    EXPECT_EQ(Global::getNetworkedLayer(), game) << "the results wait for OK";
    dialog->firstCallback();
    auto* results = waitFor<Results>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->game.gameId, 31) << "no match number came";
}

TEST_F(H2hGameTest, ATutorialStyleGameOpensTheResultsAtOnceUnsaved) {
    FixedDraws draws({1, 0});
    open(deal({.style = GAME_STYLE_TUTORIAL}), true);
    playToEnd();
    auto* results = waitFor<Results>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->game.roundResults.size(), 5u);
    // An absent request cannot be waited for, so the loop gives a stray one time to arrive before
    // the count is read.
    for (int i = 0; i < 30; ++i) pump();
    EXPECT_EQ(server.requestCount(ID_SAVE_OFFLINE_GAME), 0u);
}

// A deal that cannot be played to its end goes home before a card is shown.
TEST_F(H2hGameTest, AnUnplayableDealGoesHome) {
    struct Case {
        const char* name;
        DealShape shape;
    };
    // A side needs 14 cards for five rounds, so 13 is one short. The third case puts gamer 8 in
    // the user's place.
    for (const Case& c : {Case{"13 cards for the user", {.myCards = 13}}, Case{"13 cards for the rival", {.rivalCards = 13}},
                          Case{"not the user's game", {.firstGamer = 8}}}) {
        SCOPED_TRACE(c.name);
        FixedDraws draws({1, 0});
        open(deal(c.shape));
        EXPECT_TRUE(pumpUntil([] { return currentScreenName() == "MainMenu"; }));
        EXPECT_NE(log.text().find("Dealt game 31"), std::string::npos) << log.text();
    }
}

TEST_F(H2hGameTest, AnIncompleteFinishedGameGoesHomeAndIsStillSaved) {
    // The last card has no athlete: the last round's pick from slot 3 is empty.
    Game dealt = deal();
    // The list keeps its 14 entries, so the deal is accepted at first; the gap shows only when the
    // fifth hand is played.
    dealt.gamers.at(kMe).cards.back().athlete.lotId = 0;
    FixedDraws draws({1, 3});
    open(dealt);
    playToEnd();
    EXPECT_TRUE(pumpUntil([] { return currentScreenName() == "MainMenu"; }));
    EXPECT_TRUE(pumpUntil([&] { return server.requestCount(ID_SAVE_OFFLINE_GAME) == 1; }));
}

TEST_F(H2hGameTest, ASecondDealAndAnUnaskedSaveAnswerAreIgnored) {
    FixedDraws draws({1, 0});
    open(deal());
    // Handed straight to the screen without the server. Tier 5 and number 99 differ from the first
    // deal's tier 2 and number 31, so either packet taking hold would show below.
    Global::processPackets({dealPacket(deal({.myTier = PlayerTier{5}})), saveReply(ERR_SUCCESS, 99)});
    stepFor(15);
    EXPECT_EQ(Global::getNetworkedLayer(), game);
    // Slot 1 is read because the draw of 0 takes cards from slot 0.
    EXPECT_EQ(game->getSide(true).hand[1].athlete.tier, PlayerTier{2}) << "the first deal is played";
    EXPECT_EQ(game->getGame().gameId, 31);
}
