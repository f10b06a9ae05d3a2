/*
 * The fixture scripts the server's side of both tournament boards: a test starts a board, feeds it
 * a serialized reply and inspects the labels, toggle and requests that follow. The same Serializer
 * calls work in both directions, with true to write a reply and false to read back a request the
 * board sent. The helpers see a board's rows as one flat run of labels, three to an entry, so row
 * positions, colours and texts are found by arithmetic on the index. Request counts add up over a
 * test, which matters where one test opens several boards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/button.hpp"
#include "foundation/util_time.hpp"
#include "social/global_tournament_leaderboard_screen.hpp"
#include "social/leaderboard_test_support.hpp"
#include "social/tournament_details.hpp"
#include "social/tournament_leaderboard.hpp"

namespace {

class TournamentBoardTest : public BoardTest {
protected:
    static constexpr std::int32_t kTournamentId = 31;
    // The back button test expects eventId and extra of this key to reach the details screen
    // unchanged.
    const MatchmakeKey kKey{72, GAME_STYLE_TOURNAMENT, 5};

    // Taken by value because the Serializer needs a variable it could also read into; the caller
    // can then pass a temporary.
    static torvinet::packet standings(std::vector<TournamentLineEntry> entries) {
        torvinet::packet p;
        Serializer::tournamentLineEntriesResp(true, p, entries);
        return p;
    }
    static std::vector<TournamentLineEntry> entries(int count) {
        std::vector<TournamentLineEntry> list;
        // Scores fall by 1000 from the top: entries(3) gives 3000, 2000 and 1000 at places 1 to 3,
        // for users 200 to 202 named user0 to user2.
        for (int k = 0; k < count; ++k) list.push_back({1000 * (count - k), k + 1, 200 + k, "user" + std::to_string(k)});
        return list;
    }
    static torvinet::packet lastCompleted(std::int32_t id, std::string date) {
        torvinet::packet p;
        Serializer::lastCompletedTournamentResp(true, p, id, date);
        return p;
    }
    struct Asked {
        std::int32_t tournamentId;
        bool local;
        bool operator==(const Asked&) const = default;
    };
    // The count is the total since the test began, not the number sent since the last call. The
    // test of the last tournament therefore passes 1 and then 2, and looks at the back of the
    // result.
    std::vector<Asked> standingsAsked(std::size_t count) {
        std::vector<Asked> asked;
        for (torvinet::packet p : requestsOf(ID_TOURNAMENT_LEADERBOARD, count)) {
            Asked a{};
            Serializer::tournamentLeaderboardReq(false, p, a.tournamentId, a.local);
            asked.push_back(a);
        }
        return asked;
    }
    // Each row's three labels, top to bottom.
    static std::vector<engine::Label*> rowLabels(const TournamentBoard& board) {
        std::vector<engine::Label*> labels;
        // A node that is not a label would become a null entry instead of being dropped, so the
        // size still counts the nodes in the list.
        for (engine::Node* node : rowsOf(board.getList())) labels.push_back(dynamic_cast<engine::Label*>(node));
        return labels;
    }
};

TEST_F(TournamentBoardTest, RowsStand70ApartFromTheTopOfTheList) {
    struct Case {
        int count;
        float innerHeight, firstY, lastY;
    };
    // A single row is far shorter than the list, so the inner height stays at 1510 and the row's
    // centre is half a pitch below the top: 1510 - 35 = 1475. Thirty rows take 2100, the inner
    // height grows to 2110, the first centre is 2110 - 35 = 2075 and the last is 29 pitches lower,
    // 2075 - 2030 = 45.
    const Case cases[] = {{1, 1510, 1475, 1475}, {30, 2110, 2075, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TournamentLeaderboard* board = start(TournamentLeaderboard::create(kKey, kTournamentId));
        feed(standings(entries(c.count)));
        engine::ScrollView* list = board->getList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getContentSize().height, 1510);
        EXPECT_EQ(list->getPosition().y, 1510);
        EXPECT_EQ(list->getInnerContainerSize().height, c.innerHeight);
        const std::vector<engine::Label*> labels = rowLabels(*board);
        ASSERT_EQ(labels.size(), 3u * c.count);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(labels[i]->getPosition().y, c.firstY);
            // Counting back from the end covers the last row's three labels; with one entry they
            // are the first row's labels again.
            EXPECT_EQ(labels[labels.size() - 1 - i]->getPosition().y, c.lastY);
        }
        EXPECT_EQ(labels[0]->getPosition().x, 100);
        EXPECT_EQ(labels[1]->getPosition().x, 280);
        EXPECT_EQ(labels[1]->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
        EXPECT_EQ(labels[2]->getPosition().x, 930);
    }
}

TEST_F(TournamentBoardTest, OnlyTheUsersOwnRowIsRedAndScoresAreGrouped) {
    TournamentLeaderboard* board = start(TournamentLeaderboard::create(kKey, kTournamentId));
    // The user's entry stands between two others, so a colour that leaked into the next row would
    // show. 999 and 1000 are the two sides of the point where grouping starts.
    std::vector<TournamentLineEntry> list = {{12345, 1, 200, "ann"}, {999, 2, kOwnId, "me"}, {1000, 3, 201, "bob"}};
    feed(standings(list));
    const std::vector<engine::Label*> labels = rowLabels(*board);
    ASSERT_EQ(labels.size(), 9u);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        texts.push_back(labels[i]->getString());
        // Three labels to a row: indexes 3, 4 and 5 divide down to 1, the second entry.
        const bool own = i / 3 == 1;
        EXPECT_EQ(labels[i]->getColor(), own ? (engine::Color3B{234, 4, 44}) : engine::kColorWhite) << i;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "ann", "12,345", "2", "me", "999", "3", "bob", "1,000"}));
}

TEST_F(TournamentBoardTest, TheToggleAsksForTheOtherStandingsAndShowsWhichItWillAskFor) {
    TournamentLeaderboard* board = start(TournamentLeaderboard::create(kKey, kTournamentId));
    EXPECT_TRUE(board->acceptGlobalMessages());
    feed(standings(entries(2)));
    const std::string pictures[] = {"tournament_leaderboard_sort_top25.png", "tournament_leaderboard_sort_local.png"};
    for (const std::string& picture : pictures) {
        tapOn(*board->getToggle());
        EXPECT_EQ(board->getToggle()->getPictureName(engine::ButtonPicture::Normal), picture);
        EXPECT_TRUE(board->getChildByTag(TournamentBoard::kTagSpinner)->isVisible());
        EXPECT_EQ(rowsOf(board->getList()).size(), 6u) << "the list stays until the reply";
    }
    // One request comes from opening the board and one from each tap, so the flag goes true,
    // false, true.
    EXPECT_EQ(standingsAsked(3),
              (std::vector<Asked>{{kTournamentId, true}, {kTournamentId, false}, {kTournamentId, true}}));
}

TEST_F(TournamentBoardTest, EmptyStandingsSayWhyOnEachBoard) {
    struct Case {
        std::function<TournamentBoard*()> create;
        const char* text;
    };
    // Functions, not screens, are kept here, so that each board is created in its own turn of the
    // loop.
    const Case cases[] = {
        {[this] { return TournamentLeaderboard::create(kKey, kTournamentId); },
         "RESULTS PENDING ... UPDATED BY 6AM EST DAILY"},
        {[] { return GlobalTournamentLeaderboardScreen::create(); }, "NO COMPLETED TOURNAMENTS. CHECK BACK LATER."},
    };
    for (const Case& c : cases) {
        TournamentBoard* board = start(c.create());
        // A filled list comes first, so the null list below shows that the empty reply removed it
        // and not merely that none was drawn.
        feed(standings(entries(3)));
        feed(standings({}));
        EXPECT_EQ(board->getList(), nullptr);
        EXPECT_EQ(textsOn(*board->getContent()), (std::vector<std::string>{c.text}));
        EXPECT_EQ(board->getContent()->getChildren().front()->getPosition(), (engine::Vec2{540, 860}));
        EXPECT_FALSE(board->getChildByTag(TournamentBoard::kTagSpinner)->isVisible());
    }
}

TEST_F(TournamentBoardTest, TheLastTournamentIsAskedForFirstThenItsStandings) {
    struct Case {
        std::int32_t id;
        std::string date;
    };
    // Id 0 with no date still leads to a request for standings, with that id; what falls away is
    // the line with the end date.
    const Case cases[] = {{44, "2026-12-20"}, {0, ""}};
    // The server keeps its counts from one board to the next, so the expected total is carried
    // through the loop.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::size_t before = server.requestCount(ID_LAST_COMPLETED_TOURNAMENT);
        GlobalTournamentLeaderboardScreen* board = start(GlobalTournamentLeaderboardScreen::create());
        requestsOf(ID_LAST_COMPLETED_TOURNAMENT, before + 1);
        EXPECT_EQ(server.requestCount(ID_TOURNAMENT_LEADERBOARD), asked) << "standings wait for the tournament";
        feed(lastCompleted(c.id, c.date));
        ++asked;
        EXPECT_EQ(standingsAsked(asked).back(), (Asked{c.id, true}));
        EXPECT_EQ(board->getTournamentId(), c.id);
        const std::vector<std::string> texts = textsOn(*board);
        const bool hasEndLine = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
                                    // rfind with position 0 can match at the very start alone,
                                    // which makes this a test for a prefix.
                                    return t.rfind("(ended ", 0) == 0;
                                }) != texts.end();
        EXPECT_EQ(hasEndLine, !c.date.empty());
        if (!c.date.empty()) {
            // The expected text goes through Util::shortDate too, so the test checks that the date
            // is shown and leaves its format open.
            EXPECT_NE(std::find(texts.begin(), texts.end(), "(ended " + Util::shortDate(c.date) + ")"), texts.end());
        }
    }
}

TEST_F(TournamentBoardTest, BackButtonsReturnWhereEachBoardWasOpenedFrom) {
    start(TournamentLeaderboard::create(kKey, kTournamentId));
    engine.tap({120, 1670});
    // The tap asks for another screen; a frame is run before the test looks at which one is
    // current.
    engine.stepFrames(1);
    auto* details = dynamic_cast<TournamentDetails*>(Global::getNetworkedLayer());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->getKey().eventId, kKey.eventId);
    EXPECT_EQ(details->getKey().extra, kKey.extra);

    start(GlobalTournamentLeaderboardScreen::create());
    engine.tap({100, 1715});
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "MainMenu");
}

}  // namespace
