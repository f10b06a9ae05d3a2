/*
 * Tests what the social screens send to a loopback server when they are made, and that they keep
 * the ids they were given. The requests are decoded with the same Serializer functions the screens
 * use, with false as first argument for reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/global_leaderboard_screen.hpp"
#include "social/global_tournament_leaderboard_screen.hpp"
#include "social/post_event_results.hpp"
#include "social/team_leaderboard_screen.hpp"
#include "social/team_search.hpp"
#include "social/tournament_collect.hpp"
#include "ui/screen_test_support.hpp"

namespace {

using SocialScreensTest = ScreenTest;

TEST_F(SocialScreensTest, RequestsCarryWhatTheirScreensWereGiven) {
    LoopbackSession server(engine);
    ASSERT_TRUE(server.connect());
    Global::user.team.id = 12;
    // The order of these calls fixes the indexes below: sent[0] is the search, 1 and 2 the
    // leaderboards, 3 the prize request and 4 the game summary.
    TeamSearch::create();
    GlobalLeaderboardScreen::create();
    TeamLeaderboardScreen::create();
    TournamentCollect::create(77);
    PostEventResults::create()->setGame(901);
    ASSERT_TRUE(server.pumpUntil([&] { return server.fromClient.size() >= 5; }));
    auto& sent = server.fromClient;

    // Starts with a text that differs from the expected one, so the check passes only if the field
    // was really read.
    std::string search = "<unread>";
    Serializer::teamSearchReq(false, sent[0], search);
    EXPECT_EQ(search, "");
    for (std::size_t i : {1u, 2u}) {
        bool local = false;
        Serializer::leaderboardReq(false, sent[i], local);
        EXPECT_TRUE(local) << "the standings around the user come first";
    }
    std::int32_t tournament = 0, game = 0;
    Serializer::collectTournamentPrizeReq(false, sent[3], tournament);
    Serializer::gameSummaryReq(false, sent[4], game);
    EXPECT_EQ(tournament, 77);
    EXPECT_EQ(game, 901);
}

TEST_F(SocialScreensTest, ResultSheetKeepsItsGameAndItsCloseButtonReturnsToTheScreenUnderneath) {
    auto* home = start(TestScreen::create("home"));
    auto* sheet = PostEventResults::create();
    sheet->setGame(31);
    EXPECT_EQ(sheet->getGameId(), 31);
    Global::pushScene(sheet);
    engine.stepFrames(1);
    ASSERT_EQ(Global::getNetworkedLayer(), sheet);

    // No server answers in this test, so it hands the sheet an empty summary itself before tapping
    // the close button.
    sheet->setResultsH2H(GameSummary{});
    engine.tap({960, 1700});
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), home);
}

TEST_F(SocialScreensTest, PrizeCollectionKeepsItsTournament) {
    EXPECT_EQ(TournamentCollect::create(44)->getTournamentId(), 44);
}

}  // namespace
