// Pictures for a look: both leaderboards of lines, a tournament's standings and both forms of
// the result sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/scene_renderer.hpp"
#include "social/global_leaderboard_screen.hpp"
#include "social/leaderboard_test_support.hpp"
#include "social/post_event_results.hpp"
#include "social/team_leaderboard_screen.hpp"
#include "social/tournament_leaderboard.hpp"

namespace {

// The tests fill a screen with made-up data and save a picture for a person to judge. Saving
// checks only that the write succeeded; nothing compares pixels.
class LeaderboardGalleryTest : public BoardTest {
protected:
    void save(const char* name) {
        // One more frame lets the latest change reach the screen before the picture is taken.
        engine.stepFrames(1);
        EXPECT_TRUE(engine::saveScreenshot(std::string(VANTRY_GALLERY_DIR "/") + name, {0.5f}));
    }
    static LotQuick athlete(std::int32_t id, std::string first, std::string last, float points, float multiplier,
                            std::int32_t slot) {
        LotQuick l;
        l.lotId = id;
        l.firstName = std::move(first);
        l.lastName = std::move(last);
        // Spreads the tiers over 1 to 5: id 101 gives 2, id 104 gives 5.
        l.tier = static_cast<PlayerTier>(1 + id % 5);
        l.points = points;
        l.factor = multiplier;
        l.lotNumber = slot;
        return l;
    }
    static GameSummary summary(GameStyle style, std::int64_t eventTime) {
        GameSummary g;
        g.style = style;
        g.event.kind = static_cast<std::uint8_t>(Sport::NBA);
        g.event.time = eventTime;
        g.localFlag = 1;
        const char* names[] = {"Lee", "Moss", "Okafor", "Price", "Ruiz", "Stone"};
        for (std::int32_t user : {kOwnId, 202}) {
            UserGameSummary& s = g.users[user];
            s.user.id = user;
            s.user.name = user == kOwnId ? "me" : "rival";
            s.place = user == kOwnId ? 0 : 1;
            for (int i = 0; i < 6; ++i)
                s.lots.push_back(athlete(user + i, "Sam", names[i], 4.5f * (i + 1), i % 2 ? 1.5f : 1.0f, i));
            // The plain sum of the six lots, 4.5 * (1 + 2 + 3 + 4 + 5 + 6) = 94.5; the factor of
            // 1.5 on every second lot is not counted in.
            s.points = 94.5f;
        }
        return g;
    }
};

TEST_F(LeaderboardGalleryTest, PlayerBoardWithAnOpenMenu) {
    auto* board = start(GlobalLeaderboardScreen::create());
    std::vector<LineEntry> entries = {player(kOwnId, "me", 14, 1520, "hoopers")};
    // Places run from 10 to 18 and trophies from 1800 down to 1560. Players 0, 3 and 6 have no
    // team, so the data covers lines with and without a team name.
    for (int i = 0; i < 9; ++i) entries.push_back(player(200 + i, "player" + std::to_string(i), 10 + i, 1800 - 30 * i, i % 3 ? "dunkers" : ""));
    feed(lineEntries(entries));
    // The tap has to follow the feed, since the rows are made from the reply.
    tapOn(*rowsOf(board->getList())[2]);
    save("leaderboard_players.png");
}

TEST_F(LeaderboardGalleryTest, TeamBoard) {
    start(TeamLeaderboardScreen::create());
    std::vector<LineEntry> entries = {team(7, "hoopers", 3, 5400, 2)};
    // Trophies fall from 9000 to 6200 while the crests go through 1 to 8, a different one for each
    // squad.
    for (int i = 0; i < 8; ++i) entries.push_back(team(20 + i, "squad" + std::to_string(i), i + 1, 9000 - 400 * i, 1 + i));
    feed(lineEntries(entries));
    save("leaderboard_teams.png");
}

TEST_F(LeaderboardGalleryTest, TournamentStandings) {
    start(TournamentLeaderboard::create({72, GAME_STYLE_TOURNAMENT, 0}, 31));
    std::vector<TournamentLineEntry> entries;
    // The user is the entry at k = 4, so place 5 with 12000 - 1400 = 10600; the last entry has
    // 3600.
    for (int k = 0; k < 25; ++k)
        entries.push_back({12000 - 350 * k, k + 1, k == 4 ? kOwnId : 300 + k, k == 4 ? "me" : "entrant" + std::to_string(k)});
    torvinet::packet p;
    Serializer::tournamentLineEntriesResp(true, p, entries);
    feed(p);
    save("leaderboard_tournament.png");
}

TEST_F(LeaderboardGalleryTest, ResultSheetBothForms) {
    start(TestScreen::create("home"));
    auto* sheet = PostEventResults::create();
    Global::pushScene(sheet);
    engine.stepFrames(1);
    sheet->setResults(summary(GAME_STYLE_EXHIBITION, -60));
    save("result_sheet_auction.png");
    // The same sheet is filled a second time, so this picture also covers the change from one form
    // to the other.
    sheet->setResultsH2H(summary(GAME_STYLE_HEAD_TO_HEAD, -60));
    save("result_sheet_h2h.png");
}

}  // namespace
