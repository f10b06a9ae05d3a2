/*
 * Drives the results screen with a scripted server and with engine time moved on by hand, then
 * compares what is on show, what the wallet and settings hold and which requests went out. The
 * kind of user has to be settled before a screen opens, because it decides whether the walk ends
 * at the lineups or goes on to the matchups. Wallet and settings outlive a screen, so the loops
 * that check them set them again for each case.
 */
#include "contest/results.hpp"

#include <gtest/gtest.h>

#include <picojson.h>

#include "contest/results_screen_test_support.hpp"
#include "engine/services/loopback_http_server_test_support.hpp"
#include "engine/services/main_thread_queue.hpp"
#include "engine/testing/node_query.hpp"
#include "foundation/analytics.hpp"
#include "foundation/rules_clock.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

using namespace results_test;

std::int64_t nowSeconds() { return static_cast<std::int64_t>(cur_time() / 1000); }

class ResultsTest : public ResultsScreenTest {
protected:
    // Call it before the screen opens: with the flag cleared, no matchups are requested and the
    // walk ends at the lineups. A test that leaves it out, like the four-step one, starts as a
    // first-time user.
    void returningUser() { Setting::set(Setting::kIsFTU, false); }
};

TEST_F(ResultsTest, SetGameAsksForTheEventGamesAndBuildsFromTheAnswerOnce) {
    returningUser();
    // Holds back the answer the fixture has scripted, so the state between request and answer can
    // be checked before the answer is pushed by hand.
    server.setDropped(ID_USER_EVENT_GAMES, true);
    ASSERT_TRUE(connect());
    Results* screen = start(Results::create(Sport::NBA));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->acceptGlobalMessages());
    EXPECT_TRUE(screen->getChildByTag(Results::kSpinnerTag)->isVisible());
    screen->level = UserRank::PRO;
    screen->setGame(pickGame(GAME_STYLE_HEAD_TO_HEAD, flatPicks(100, 3), flatPicks(200, 2)));
    auto request = requestOf(ID_USER_EVENT_GAMES);
    ASSERT_TRUE(request);
    std::int32_t eventId = 0;
    Serializer::userEventGamesReq(false, *request, eventId);
    EXPECT_EQ(eventId, kEventId);
    for (ResultsStep step : {ResultsStep::SCORES, ResultsStep::LINEUPS, ResultsStep::DATE, ResultsStep::MATCHUPS})
        EXPECT_FALSE(shown(*screen, step)) << "nothing before the answer";

    server.push(eventGamesReply());
    ASSERT_TRUE(pumpUntil([&] { return !screen->getChildByTag(Results::kSpinnerTag)->isVisible(); }));
    EXPECT_EQ(stepsShown(*screen), "1 ");
    // A PRO head to head costs 50 coins: 1000 becomes 950.
    EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), kCoins - 50);

    // A second answer charges nothing again.
    server.push(eventGamesReply());
    // The repeat must change nothing on the screen, so the log line is what tells that it has been
    // handled.
    ASSERT_TRUE(pumpUntil([&] { return log.text().find("already shown") != std::string::npos; }));
    EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), kCoins - 50);
    EXPECT_EQ(server.requestCount(ID_EVENT_MATCHUPS), 0u) << "a returning user gets no matchups";
}

// Wins before the game tick marks from the left, and an eligible win lays one more picture over
// the next mark. With one win before, mark0 is checked, mark1 is not, and the new check lies over
// mark1; with two before, the new picture covers the pack at mark2 and the line says the pack is
// earned. A tie, a loss or a win without eligibility adds no picture.
TEST_F(ResultsTest, HeadToHeadOutcomesShowTheirBonusLineMarksTallyAndStars) {
    returningUser();
    const std::string check = "predraft_select_indicator_check.png";
    const std::string uncheck = "predraft_select_indicator_uncheck.png";
    struct Case {
        const char* what;
        std::vector<CardShape> mine;
        int theirTier;
        bool eligible;
        std::int32_t wins;
        std::string line;
        std::string mark0;
        std::string mark1;
        std::string newMark;  // "<none>" when no mark is added
        // -1 is never used as an index, since the position is looked up only when a new mark
        // exists.
        int newMarkIndex;
        std::vector<std::string> stars;
    };
    std::vector<CardShape> starred = flatPicks(100, 3);
    // Level 6 earns a silver star and level 11 a gold one; the picks left alone earn none.
    starred[1].level = 6;
    starred[3].level = 11;
    const Case cases[] = {
        {"win with no wins before", flatPicks(100, 3), 2, true, 0, "+1 TOWARDS A BONUS CARD PACK", uncheck, uncheck,
         check, 0, {}},
        {"win with one before", starred, 2, true, 1, "+1 TOWARDS A BONUS CARD PACK", check, uncheck, check, 1,
         {"postauction_star_silver.png", "postauction_star_gold.png"}},
        {"win with two before", flatPicks(100, 3), 2, true, 2, "BONUS CARD PACK EARNED!", check, check,
         "predraft_select_indicator_checksolo.png", 2, {}},
        {"win without eligibility", flatPicks(100, 3), 2, false, 1, "BONUS CARD PACK SLOTS FULL", check, uncheck,
         "<none>", -1, {}},
        {"tie", flatPicks(100, 2), 2, true, 1, "NO BONUS", check, uncheck, "<none>", -1, {}},
        {"loss", flatPicks(100, 1), 4, true, 0, "NO BONUS", uncheck, uncheck, "<none>", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Game game = pickGame(GAME_STYLE_HEAD_TO_HEAD, c.mine, flatPicks(200, c.theirTier));
        Results* screen = openPickGame(game, UserRank::PRO, c.eligible, c.wins);
        // Read from the outcome, as one case gives picks levels; the other side is always flat, so
        // five picks of tier 2 make 10.
        const int myScore = screen->getOutcome().sides[0].score;
        const int theirScore = 5 * c.theirTier;
        EXPECT_EQ(stepsShown(*screen), "1 ");
        EXPECT_EQ(textOf(screen, "name"), "YOU");
        EXPECT_FALSE(named(screen, "bonusLine")->isVisible()) << "the line pops in after a second";
        EXPECT_EQ(counterOf(*screen, 0), "0");

        engine.advance(0.5);
        const int halfway = std::stoi(counterOf(*screen, 0));
        EXPECT_GT(halfway, 0);
        EXPECT_LT(halfway, myScore);
        EXPECT_GT(barOf(*screen, 0), 0);
        EXPECT_LT(barOf(*screen, 0), myScore * 2.0f);

        engine.advance(1.5);
        EXPECT_EQ(counterOf(*screen, 0), std::to_string(myScore));
        EXPECT_EQ(counterOf(*screen, 1), std::to_string(theirScore));
        // The percentage is twice the score: 10 points fill 20 percent of the bar.
        EXPECT_FLOAT_EQ(barOf(*screen, 0), myScore * 2.0f);
        EXPECT_FLOAT_EQ(barOf(*screen, 1), theirScore * 2.0f);
        EXPECT_EQ(textOf(screen, "bonusLine"), c.line);
        EXPECT_TRUE(named(screen, "bonusLine")->isVisible());
        EXPECT_EQ(pictureOf(screen, "mark0"), c.mark0);
        EXPECT_EQ(pictureOf(screen, "mark1"), c.mark1);
        EXPECT_EQ(pictureOf(screen, "mark2"), "predraft_select_indicator_pack.png");
        EXPECT_EQ(pictureOf(screen, "newMark"), c.newMark);
        if (engine::Node* mark = named(screen, "newMark")) {
            EXPECT_TRUE(mark->isVisible());
            EXPECT_EQ(mark->getPosition(), named(screen, "mark" + std::to_string(c.newMarkIndex))->getPosition());
        }
        std::vector<std::string> stars;
        for (engine::Node* node : named(screen, "scoreBlock0")->getChildren())
            if (node->getName() == "star" && node->isVisible())
                stars.push_back(dynamic_cast<engine::Sprite*>(node)->getPictureName());
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(lineupOf(*screen, 0), (std::vector<std::string>{"100", "101", "102", "103", "104"}));
        const GameResultRecord& record = screen->getOutcome().record;
        EXPECT_EQ(record.player_id_opp, kOpponent);
        EXPECT_EQ(record.match_id, game.gameId);
        EXPECT_TRUE(record.card_id.empty() && record.card_opp_id.empty() && record.lot_id.empty() &&
                    record.lot_opp_id.empty())
            << "pick games list no cards or lots";
    }
}

TEST_F(ResultsTest, TheStarsPopOneAfterAnother) {
    returningUser();
    std::vector<CardShape> mine = flatPicks(100, 3);
    for (CardShape& pick : mine) pick.level = 16;
    Results* screen = openPickGame(pickGame(GAME_STYLE_TOURNAMENT, mine, flatPicks(200, 1)));
    const auto visibleStars = [&] {
        int count = 0;
        for (engine::Node* node : named(screen, "scoreBlock0")->getChildren())
            count += node->getName() == "star" && node->isVisible();
        return count;
    };
    EXPECT_EQ(visibleStars(), 0);
    // Two stars are up after 0.45 seconds and all five after 1.45, so a change to the delay
    // between them moves these numbers.
    engine.advance(0.45);
    EXPECT_EQ(visibleStars(), 2);
    engine.advance(1.0);
    EXPECT_EQ(visibleStars(), 5);
}

TEST_F(ResultsTest, AScoreOfZeroLeavesTheBarEmptyAndTheCounterAtZero) {
    returningUser();
    Results* screen = openAuction(auctionGame(GAME_STYLE_EXHIBITION));
    engine.advance(2);
    EXPECT_EQ(counterOf(*screen, 0), "0");
    EXPECT_EQ(counterOf(*screen, 1), "0");
    EXPECT_EQ(barOf(*screen, 0), 0);
    // openAuction sets no bonus fields, and the line then speaks of full slots although the score
    // is 0 to 0; the eligible tie in the table above reads NO BONUS.
    EXPECT_EQ(textOf(screen, "bonusLine"), "BONUS CARD PACK SLOTS FULL");
    EXPECT_EQ(pictureOf(screen, "mark0"), "predraft_select_indicator_uncheck.png");
    EXPECT_EQ(named(screen, "newMark"), nullptr);
}

// A tournament takes coins by level, and tickets unless the free play pays: ALL_PRO on the free
// play loses 100 coins and no tickets, ROOKIE without it loses 10 coins and 2 tickets. A head to
// head takes coins only and ignores the free play. Exhibition and friendly leave wallet and
// settings as they were.
TEST_F(ResultsTest, TheHeadToHeadEntrySettlesTheWallet) {
    returningUser();
    struct Case {
        const char* what;
        GameStyle style;
        std::uint8_t freePlay;
        UserRank level;
        std::int32_t coins;
        std::int32_t tickets;
        bool freePlayMoved;
        // Follows the level for the paid styles: 0 for ROOKIE, 3 for ALL_PRO, 5 for MVP. 42 is the
        // value set before the case and means nothing was written.
        std::int32_t lastChallenge;
    };
    const Case cases[] = {
        {"tournament on the free play", GAME_STYLE_TOURNAMENT, 1, UserRank::ALL_PRO, kCoins - 100, kTickets, true, 3},
        {"tournament on tickets", GAME_STYLE_TOURNAMENT, 0, UserRank::ROOKIE, kCoins - 10, kTickets - 2, false, 0},
        {"challenge", GAME_STYLE_HEAD_TO_HEAD, 1, UserRank::MVP, kCoins - 400, kTickets, false, 5},
        {"exhibition", GAME_STYLE_EXHIBITION, 1, UserRank::MVP, kCoins, kTickets, false, 42},
        {"friendly", GAME_STYLE_FRIENDLY, 0, UserRank::MVP, kCoins, kTickets, false, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global::rws = Rewards{{RewardType::COINS, kCoins}, {RewardType::TICKETS, kTickets}};
        Setting::setNextFreePlay(5);
        Setting::set(Setting::kLastChallenge, 42);
        Game game = isPickStyle(c.style) ? pickGame(c.style, flatPicks(100, 2), flatPicks(200, 3))
                                          : auctionGame(c.style);
        // Set before opening, because the entry is paid while the screen is being built.
        game.gamers[kMe].freePlay = c.freePlay;
        // The next free play is the current time plus 7200 seconds. The clock can move on while
        // the case runs, so the value is held between this reading and a later one.
        const std::int64_t before = nowSeconds();
        if (isPickStyle(c.style)) {
            openPickGame(game, c.level);
        } else {
            // openAuction would not do here: level has to be set before setResults settles the
            // entry.
            Results* screen = start(Results::create(Sport::NBA));
            screen->level = c.level;
            screen->setResults(game);
        }
        EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), c.coins);
        EXPECT_EQ(amountOf(Global::rws, RewardType::TICKETS), c.tickets);
        if (c.freePlayMoved) {
            EXPECT_GE(Setting::getNextFreePlay(), before + 7200);
            EXPECT_LE(Setting::getNextFreePlay(), nowSeconds() + 7200);
        } else {
            EXPECT_EQ(Setting::getNextFreePlay(), 5);
        }
        EXPECT_EQ(Setting::get(Setting::kLastChallenge), c.lastChallenge);
    }
}

TEST_F(ResultsTest, TheAuctionsExhibitionShowsItsLineupsAndGoesHomeOrPlaysAgain) {
    returningUser();
    Results* screen = openAuction(auctionGame(GAME_STYLE_EXHIBITION));
    EXPECT_EQ(stepsShown(*screen), "1 ");
    // Rows aren't sorted by id, as 52 stands above 51. The two at the top are the player's own
    // cards, the ones card_lot_id lists further down.
    EXPECT_EQ(lineupOf(*screen, 0), (std::vector<std::string>{"31", "32", "50", "52", "51"}));
    EXPECT_EQ(lineupOf(*screen, 1), (std::vector<std::string>{"41", "61"}));
    EXPECT_NE(findLabel(*screen, "YOUR TEAM"), nullptr);
    EXPECT_NE(findLabel(*screen, "ann's TEAM"), nullptr);
    EXPECT_NE(named(named(screen, "31"), "badge"), nullptr);
    EXPECT_EQ(named(named(screen, "51"), "badge"), nullptr) << "a lot won has no level";
    // An owned card gets the ring of its tier, a lot won gets the unowned ring.
    EXPECT_EQ(ringOf(*screen, "31"), Tex::kLotRingsOwned.at(CardTier::GOLD));
    EXPECT_EQ(ringOf(*screen, "32"), Tex::kLotRingsOwned.at(CardTier::BRONZE));
    EXPECT_EQ(ringOf(*screen, "51"), Tex::kLotRingUnowned);
    EXPECT_EQ(screen->getOutcome().record.lot_prices, (std::vector<std::int32_t>{0, 120, 300}));
    EXPECT_EQ(screen->getOutcome().record.card_lot_id, (std::vector<std::int32_t>{31, 32}));

    tapNext();
    EXPECT_EQ(stepsShown(*screen), "2 done");
    EXPECT_NE(findLabel(*named(screen, "done"), "HOME"), nullptr);
    EXPECT_TRUE(named(screen, "playAgain")->isVisible());
    tapOn(*named(screen, "done"));
    engine.stepFrames(2);
    EXPECT_EQ(currentScreenName(), "MainMenu");
}

TEST_F(ResultsTest, AFriendlyStartsAtTheLineupsAndIsDoneToTheTeamChat) {
    returningUser();
    std::vector<ChatPage> pages;
    Global::routes.chat.registerScreen([&](ChatPage page) -> NetworkedLayer* {
        pages.push_back(page);
        return StandInScreen::create("GlobalChat");
    });
    Results* screen = openAuction(auctionGame(GAME_STYLE_FRIENDLY));
    // No tap is needed: setStepVisuals passes a friendly on from the scores to the lineups, and a
    // returning user's walk ends there.
    EXPECT_EQ(stepsShown(*screen), "2 done");
    EXPECT_NE(findLabel(*named(screen, "done"), "DONE"), nullptr);
    EXPECT_FALSE(named(screen, "playAgain")->isVisible());
    tapOn(*named(screen, "done"));
    engine.stepFrames(2);
    EXPECT_EQ(currentScreenName(), "GlobalChat");
    EXPECT_EQ(pages, std::vector<ChatPage>{ChatPage::TEAM});
}

// Picks the step numbers out of the posted bodies in the order received. Only the first entry
// under "events" is read, so a body that carried several would lose the rest; entries of another
// name are skipped. picojson hands numbers out as double, hence the type.
std::vector<double> ftueSteps(const std::vector<std::string>& bodies) {
    std::vector<double> steps;
    for (const std::string& body : bodies) {
        picojson::value parsed;
        picojson::parse(parsed, body);
        const picojson::value& event = parsed.get("events").get(0);
        if (event.get("event_name").to_str() == "ftue") steps.push_back(event.get("step_id").get<double>());
    }
    return steps;
}

// Goes depth first, a node before its children, so the logos come out in child order: first team,
// second team, then the next row. Pictures outside a "_logos/" folder are left out.
std::vector<std::string> logosIn(engine::Node& node) {
    std::vector<std::string> logos;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite && sprite->getPictureName().find("_logos/") != std::string::npos)
        logos.push_back(sprite->getPictureName());
    for (engine::Node* child : node.getChildren())
        for (const std::string& logo : logosIn(*child)) logos.push_back(logo);
    return logos;
}

TEST_F(ResultsTest, AFirstTimeUserWalksAllFourStepsWithTheDaysMatchups) {
    AnalyticsRecorder tracker;
    Analytics::setEndpointOverride(tracker.url());
    // bos has a logo; zzz is unknown and "../../x" is no team name, so both fall back to the
    // default; LAL is turned to lower case and finds lal.png.
    server.setAnswer(ID_EVENT_MATCHUPS, {matchupsReply({{"7:30 PM", {"bos", "V", "zzz", 2, 30}},
                                                        {"8:00 PM", {"../../x", "@", "LAL", 40, 14}}})});
    Results* screen = openPickGame(pickGame(GAME_STYLE_HEAD_TO_HEAD, flatPicks(100, 3), flatPicks(200, 2)));
    EXPECT_TRUE(screen->isMatchupsRequested());
    EXPECT_FALSE(Setting::get(Setting::kIsFTU)) << "the first results end the first-time state";
    auto request = requestOf(ID_EVENT_MATCHUPS);
    ASSERT_TRUE(request);
    std::int32_t eventId = 0;
    Serializer::eventMatchupsReq(false, *request, eventId);
    EXPECT_EQ(eventId, kEventId);
    engine::Node* picture = screen->getStepPanel(ResultsStep::MATCHUPS);
    ASSERT_TRUE(pumpUntil([&] { return !picture->getChildByTag(Results::kSpinnerTag)->isVisible(); }));
    EXPECT_EQ(logosIn(*picture), (std::vector<std::string>{"nba_logos/bos.png", "nba_logos/default_logo.png",
                                                           "nba_logos/default_logo.png", "nba_logos/lal.png"}));
    EXPECT_NE(findLabel(*picture, "THURSDAY, MARCH 5"), nullptr);
    EXPECT_NE(findLabel(*picture, "7:30 PM"), nullptr);

    EXPECT_EQ(stepsShown(*screen), "1 ");
    tapNext();
    EXPECT_EQ(stepsShown(*screen), "2 ");
    tapNext();
    EXPECT_EQ(stepsShown(*screen), "3 ");
    EXPECT_NE(findLabel(*screen->getStepPanel(ResultsStep::DATE), "THURSDAY, MARCH 5"), nullptr);
    tapNext();
    EXPECT_EQ(stepsShown(*screen), "4 done");

    // Reports reach the recorder over HTTP some time after the taps, so the queue is drained and
    // the count tried again until five are in.
    ASSERT_TRUE(engine::testing::pollUntil([&] {
        engine::MainThreadQueue::instance().drain();
        return tracker.bodies().size() >= 5;
    }));
    Analytics::setEndpointOverride("");
    // 11 is sent before the walk; the other four come from setStepVisuals.
    EXPECT_EQ(ftueSteps(tracker.bodies()), (std::vector<double>{11, 18, 21, 18, 19}));

    // Another answer replaces the list rather than drawing over it.
    server.push(matchupsReply({{"6:00 PM", {"mia", "V", "chi", 16, 5}}}));
    ASSERT_TRUE(pumpUntil([&] { return findLabel(*picture, "6:00 PM") != nullptr; }));
    // Two logos, not six: those of the first answer are gone.
    EXPECT_EQ(logosIn(*picture), (std::vector<std::string>{"nba_logos/mia.png", "nba_logos/chi.png"}));
}

TEST_F(ResultsTest, AReturningUserSeesTheScoresThenTheLineupsAndTheWayOut) {
    returningUser();
    Results* screen = openPickGame(pickGame(GAME_STYLE_TOURNAMENT, flatPicks(100, 3), flatPicks(200, 2)));
    EXPECT_FALSE(screen->isMatchupsRequested());
    EXPECT_EQ(stepsShown(*screen), "1 ");
    tapNext();
    EXPECT_EQ(stepsShown(*screen), "2 done");
    // The tapped button is hidden but stays in the tree, and no second one is added for a
    // returning user.
    EXPECT_EQ(named(screen, "next")->isVisible(), false);
    EXPECT_EQ(server.requestCount(ID_EVENT_MATCHUPS), 0u);
}

class ResultsPlayAgainTest : public ResultsTest {
protected:
    // At the done panel, PLAY AGAIN touched.
    Results* playAgain(GameStyle style) {
        returningUser();
        Results* screen = openPickGame(pickGame(style, flatPicks(100, 3), flatPicks(200, 2)));
        // One tap is enough for a returning user. The style has to be one with a bonus, since PLAY
        // AGAIN! is hidden for the others.
        tapNext();
        tapOn(*named(screen, "playAgain"));
        return screen;
    }
};

TEST_F(ResultsPlayAgainTest, TheFirstEventOpensTheLineupOrTheTournament) {
    std::vector<MatchmakeKey> lineupKeys;
    Global::routes.lineup.registerScreen([&](const MatchmakeKey& key) -> NetworkedLayer* {
        lineupKeys.push_back(key);
        return StandInScreen::create("Preselection");
    });
    recordTournamentKeys();
    server.setAnswer(ID_AVAILABLE_EVENTS, {eventsReply({{880, "2026-03-06", 1, 7, 0, 0}, {881, "2026-03-07", 1, 7, 0, 0}})});
    const struct Case {
        GameStyle style;
        std::string opens;
    } cases[] = {{GAME_STYLE_HEAD_TO_HEAD, "Preselection"}, {GAME_STYLE_TOURNAMENT, "TournamentDetails"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        Results* screen = playAgain(c.style);
        EXPECT_TRUE(screen->getDialog()->isVisible());
        EXPECT_NE(findLabel(*screen->getDialog(), "LOADING NEW DRAFT ..."), nullptr);
        EXPECT_EQ(screen->getDialog()->getMode(), CustDialogBox::kModeWait);
        ASSERT_TRUE(pumpUntil([&] { return currentScreenName() == c.opens; }));
    }
    // One key per route after both rounds: neither style opened the other's screen as well.
    ASSERT_EQ(lineupKeys.size(), 1u);
    EXPECT_EQ(lineupKeys[0].eventId, 880);
    EXPECT_EQ(lineupKeys[0].style, GAME_STYLE_HEAD_TO_HEAD);
    EXPECT_EQ(lineupKeys[0].extra, 0);
    ASSERT_EQ(tournamentKeys.size(), 1u);
    EXPECT_EQ(tournamentKeys[0].eventId, 880);
    EXPECT_EQ(tournamentKeys[0].style, GAME_STYLE_TOURNAMENT);
}

TEST_F(ResultsPlayAgainTest, AnEmptyEventListSaysSoAndStays) {
    server.setAnswer(ID_AVAILABLE_EVENTS, {eventsReply({})});
    Results* screen = playAgain(GAME_STYLE_HEAD_TO_HEAD);
    CustDialogBox* dialog = screen->getDialog();
    ASSERT_TRUE(pumpUntil([&] { return findLabel(*dialog, "FAILED LOADING DRAFT") != nullptr; }));
    EXPECT_EQ(dialog->getMode(), CustDialogBox::kModeOneButton);
    // The single EXIT button sits where the left button of a two-button dialog does, so it is
    // found by that tag.
    engine::Node* exit = engine::test::findByTagPath(dialog, {CustDialogBox::kTagBackdrop, CustDialogBox::kTagLeftButton});
    ASSERT_NE(exit, nullptr);
    EXPECT_NE(findLabel(*dialog, "EXIT"), nullptr);
    tapOn(*exit);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Global::getNetworkedLayer(), screen);

    // An event list it did not ask for leads nowhere.
    server.setAnswer(ID_AVAILABLE_EVENTS, {eventsReply({{880, "2026-03-06", 1, 7, 0, 0}})});
    // The empty answer has already cleared playAgainPending, so this list is logged and dropped
    // although it holds an event.
    server.push(eventsReply({{880, "2026-03-06", 1, 7, 0, 0}}));
    ASSERT_TRUE(pumpUntil([&] { return log.text().find("nobody asked for") != std::string::npos; }));
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
}

// YES! stores 1 and leaves the request count and time at 0. NO keeps the setting at -1, but counts
// one request and notes when it was made.
TEST_F(ResultsTest, ThePushPromptAtTheLastStepStoresTheAnswer) {
    const struct Case {
        bool yes;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yes ? "YES!" : "NO");
        // Needed in each round: opening the results clears kIsFTU, without which there is no walk
        // to the last step, and the first round's YES! leaves 1 in kAllowPushNotifs.
        Setting::set(Setting::kIsFTU, true);
        Setting::set(Setting::kAllowPushNotifs, -1);
        Setting::set(Setting::kPushRequestTimes, 0);
        Setting::set(Setting::kLastPushRequestTime, 0.0);
        Results* screen = openPickGame(pickGame(GAME_STYLE_HEAD_TO_HEAD, flatPicks(100, 3), flatPicks(200, 2)));
        for (int step = 0; step < 3; ++step) tapNext();
        CustDialogBox* prompt = screen->getPushPrompt();
        EXPECT_FALSE(prompt->isVisible());
        engine.advance(1.1);
        ASSERT_TRUE(prompt->isVisible());
        EXPECT_NE(findLabel(*prompt, "GET NOTIFIED"), nullptr);
        EXPECT_NE(findLabel(*prompt, "WHEN RESULTS ARE TALLIED?"), nullptr);
        const int button = c.yes ? CustDialogBox::kTagRightButton : CustDialogBox::kTagLeftButton;
        tapOn(*engine::test::findByTagPath(prompt, {CustDialogBox::kTagBackdrop, button}));
        EXPECT_FALSE(prompt->isVisible());
        EXPECT_EQ(Setting::get(Setting::kAllowPushNotifs), c.yes ? 1 : -1);
        EXPECT_EQ(Setting::get(Setting::kPushRequestTimes), c.yes ? 0 : 1);
        if (c.yes)
            EXPECT_EQ(Setting::get(Setting::kLastPushRequestTime), 0.0);
        else
            EXPECT_EQ(Setting::get(Setting::kLastPushRequestTime), static_cast<double>(nowSeconds()));
    }
}

}  // namespace

namespace {

// Fills the packet without the serializer, so that a payload can be cut short or hold odd bytes.
torvinet::packet raw(std::uint8_t id, std::vector<std::uint8_t> bytes) {
    torvinet::packet p;
    p.id = id;
    p.bytes = std::move(bytes);
    return p;
}

TEST_F(ResultsTest, ShortAndOddAnswersAreReadSafely) {
    // A sport outside the table reaches only the default logos.
    Results* screen = start(Results::create(static_cast<Sport>(9)));
    screen->setGame(pickGame(GAME_STYLE_HEAD_TO_HEAD, flatPicks(100, 3), flatPicks(200, 2)));
    Global::processPackets({raw(ID_USER_EVENT_GAMES, {0x00, 0x01})});
    engine.stepFrames(1);
    EXPECT_FALSE(screen->getChildByTag(Results::kSpinnerTag)->isVisible()) << "a short answer still builds";
    EXPECT_EQ(stepsShown(*screen), "1 ");

    Global::processPackets({raw(ID_EVENT_MATCHUPS, {0x00, 0x00, 0x02, 0x64, 0x05, 0xff})});
    engine.stepFrames(1);
    engine::Node* picture = screen->getStepPanel(ResultsStep::MATCHUPS);
    EXPECT_FALSE(picture->getChildByTag(Results::kSpinnerTag)->isVisible());
    for (const std::string& logo : logosIn(*picture)) EXPECT_EQ(logo, "nba_logos/default_logo.png");

    // PLAY AGAIN! was not pressed, so readAvailableEvents drops the event list before reading its
    // bytes. The packet with id 250 must leave the screen in place too.
    Global::processPackets({raw(ID_AVAILABLE_EVENTS, {0xff, 0xff, 0xff}), raw(250, {1, 2, 3})});
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
}

}  // namespace
