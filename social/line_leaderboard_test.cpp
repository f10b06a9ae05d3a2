#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/button.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/sprite.hpp"
#include "social/global_leaderboard_screen.hpp"
#include "social/leaderboard_test_support.hpp"
#include "social/team_leaderboard_screen.hpp"
#include "ui/crest.hpp"

namespace {

// Builds replies for the player board and finds its parts by picture name or by position among the
// children, so a renamed picture or a changed drawing order shows up here as a null or a wrong
// text.
class PlayerBoardTest : public BoardTest {
protected:
    // The user at place `ownPlace`, then `others` players with places 0, 1, 2, ...
    static std::vector<LineEntry> standings(int others, std::int32_t ownPlace = 4) {
        // The own entry has to come first, because the board draws the front entry as the user's
        // bar whatever its id.
        std::vector<LineEntry> entries = {player(kOwnId, "me", ownPlace, 1500, "hoopers")};
        // Player i gets id 200 + i, place i and 2000 - i trophies; odd ones belong to a team and
        // even ones have none. So i = 1 is "user1" of "dunkers" with 1,999.
        for (int i = 0; i < others; ++i)
            entries.push_back(player(200 + i, "user" + std::to_string(i), i, 2000 - i, i % 2 ? "dunkers" : ""));
        return entries;
    }
    // The reply is fed right after the start, so the returned board is already drawn.
    GlobalLeaderboardScreen* openBoard(std::vector<LineEntry> entries) {
        auto* board = start(GlobalLeaderboardScreen::create());
        feed(lineEntries(std::move(entries)));
        return board;
    }
    // Null when no bar was drawn, as after an empty reply; a caller has to check before
    // dereferencing.
    static engine::Node* ownBar(const GlobalLeaderboardScreen& board) {
        for (engine::Node* child : board.getContent()->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == "leaderboard_bar_user.png")
                return sprite;
        return nullptr;
    }
    // The open user menu is the menu layer's first child; an empty layer means that no menu is
    // open.
    static engine::Node* openMenu(const GlobalLeaderboardScreen& board) {
        const auto& children = board.getMenuLayer()->getChildren();
        return children.empty() ? nullptr : children.front();
    }
    // Tells the menu's buttons apart by their normal picture, and gives null both without a menu
    // and without a match.
    static engine::Button* menuButton(const GlobalLeaderboardScreen& board, const std::string& picture) {
        engine::Node* menu = openMenu(board);
        if (!menu) return nullptr;
        for (engine::Node* child : menu->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child);
                button && button->getPictureName(engine::ButtonPicture::Normal) == picture)
                return button;
        return nullptr;
    }
};

TEST_F(PlayerBoardTest, RowsStandFromTheTopOfAListAtLeastAsHighAsItsView) {
    struct Case {
        int rows;
        float innerHeight, firstBottom, lastBottom;
    };
    // Ten rows need 10 * 170 = 1700 and scroll; five or one need less than the view's 1388, so the
    // inner height stays at 1388 and the first row's bottom at 1388 - 170 = 1218.
    const Case cases[] = {{10, 1700, 1530, 0}, {5, 1388, 1218, 1388 - 170 * 5}, {1, 1388, 1218, 1218}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        GlobalLeaderboardScreen* board = openBoard(standings(c.rows));
        engine::ScrollView* list = board->getList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getContentSize().height, 1388);
        // With the anchor at the top left, y = 1388 makes the list reach from the screen's bottom
        // edge up to 1388.
        EXPECT_EQ(list->getPosition().y, 1388);
        EXPECT_EQ(list->getAnchorPoint(), (engine::Vec2{0, 1}));
        EXPECT_EQ(list->getInnerContainerSize().height, c.innerHeight);
        const std::vector<engine::Node*> rows = rowsOf(list);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(rows.front()->getPosition().y, c.firstBottom);
        EXPECT_EQ(rows.back()->getPosition().y, c.lastBottom);
        EXPECT_EQ(rows.front()->getAnchorPoint(), (engine::Vec2{0.5f, 0}));
        EXPECT_EQ(rows.front()->getName(), "200") << "a row keeps its user's id";
    }
}

TEST_F(PlayerBoardTest, TheOwnBarLeavesPlaceZeroEmptyWhereARowWritesIt) {
    // Place 0 goes to the user and also to the first row, so one reply shows both treatments.
    GlobalLeaderboardScreen* board = openBoard(standings(2, 0));
    ASSERT_NE(ownBar(*board), nullptr);
    EXPECT_EQ(textsOn(*ownBar(*board)), (std::vector<std::string>{"", "me", "hoopers", "1,500"}));
    const std::vector<engine::Node*> rows = rowsOf(board->getList());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textsOn(*rows[0]), (std::vector<std::string>{"0", "user0", "", "2,000"}));
    EXPECT_EQ(textsOn(*rows[1]), (std::vector<std::string>{"1", "user1", "dunkers", "1,999"}));

    // A second reply with fewer rows and another place: leftovers of the first would show as a
    // second bar or as extra rows.
    feed(lineEntries(standings(1, 12345)));
    EXPECT_EQ(textsOn(*ownBar(*board)).front(), "12,345") << "each reply redraws the bar";
    EXPECT_EQ(rowsOf(board->getList()).size(), 1u);
}

TEST_F(PlayerBoardTest, TheTeamNameFollowsTheUserNameInGold) {
    GlobalLeaderboardScreen* board = openBoard(standings(0));
    engine::Node* bar = ownBar(*board);
    ASSERT_NE(bar, nullptr);
    // Relies on the drawing order of the bar: place, user name, team name.
    auto* name = dynamic_cast<engine::Label*>(bar->getChildren()[1]);
    auto* team = dynamic_cast<engine::Label*>(bar->getChildren()[2]);
    ASSERT_NE(team, nullptr);
    // The team's x depends on the measured width of the name, so a longer name pushes the team to
    // the right.
    EXPECT_EQ(team->getPosition().x, name->getContentSize().width + 65);
    EXPECT_EQ(team->getColor(), (engine::Color3B{255, 195, 5}));
    EXPECT_EQ(board->getList(), nullptr) << "the user's line alone draws no list";
}

// Unlike the team board, this one puts nothing in the own bar's place; the spinner still has to
// go, or the screen would seem to wait forever.
TEST_F(PlayerBoardTest, AnEmptyReplyDrawsNoBarAndNoList) {
    GlobalLeaderboardScreen* board = openBoard({});
    EXPECT_TRUE(board->getContent()->getChildren().empty());
    EXPECT_FALSE(board->getChildByTag(LineLeaderboard::kTagSpinner)->isVisible());
}

TEST_F(PlayerBoardTest, TabsAskAgainAndOnlyTheOtherTabTakesTaps) {
    GlobalLeaderboardScreen* board = start(GlobalLeaderboardScreen::create());
    // Called with false, the serializer reads the flag back out of a request that the board sent.
    const auto leaderboardReq = [](torvinet::packet& p, bool& local) { Serializer::leaderboardReq(false, p, local); };
    // The start alone has sent one request, for the local list.
    EXPECT_EQ(localFlags(ID_LEADERBOARD, 1, leaderboardReq), (std::vector<bool>{true}));
    EXPECT_FALSE(board->getLocalTab()->isEnabled());
    EXPECT_TRUE(board->getTop25Tab()->isEnabled());
    feed(lineEntries(standings(3)));

    // The local tab is selected and disabled at this point, so of these two taps only the second
    // sends a request.
    tapOn(*board->getLocalTab());
    tapOn(*board->getTop25Tab());
    EXPECT_TRUE(board->getChildByTag(LineLeaderboard::kTagSpinner)->isVisible());
    EXPECT_TRUE(board->getLocalTab()->isEnabled());
    EXPECT_FALSE(board->getTop25Tab()->isEnabled());
    tapOn(*board->getTop25Tab());
    tapOn(*board->getLocalTab());
    // The three are the start, the first tap on top 25 and the return to local; the taps on a
    // disabled tab add none.
    EXPECT_EQ(localFlags(ID_LEADERBOARD, 3, leaderboardReq), (std::vector<bool>{true, false, true}))
        << "a tap on the selected tab sends nothing";
    // No reply has been fed since the first, so its three rows must still be there.
    EXPECT_EQ(rowsOf(board->getList()).size(), 3u) << "the list stays until the reply";
}

TEST_F(PlayerBoardTest, ARowOpensItsUserMenuWhichLeadsToTheProfile) {
    GlobalLeaderboardScreen* board = openBoard(standings(3));
    const std::vector<engine::Node*> rows = rowsOf(board->getList());
    tapOn(*rows[0]);
    ASSERT_NE(openMenu(*board), nullptr);
    EXPECT_EQ(textsOn(*openMenu(*board)), (std::vector<std::string>{"user0"}));
    // Taken in world coordinates because the row sits inside the list's scrolled container, while
    // the menu is placed on the screen. It is read before the tap that opens the menu.
    const float rowWorldY = rows[1]->getParent()->convertToWorldSpace(rows[1]->getPosition()).y;
    tapOn(*rows[1]);
    ASSERT_EQ(board->getMenuLayer()->getChildren().size(), 1u) << "a second row replaces the open menu";
    EXPECT_EQ(textsOn(*openMenu(*board)), (std::vector<std::string>{"user1"}));
    // The menu stands 90 above the bottom of the tapped row, from -80 + 170.
    EXPECT_EQ(openMenu(*board)->getPosition(), (engine::Vec2{810, rowWorldY - 80 + 170}));

    tapOn(*menuButton(*board, "rs_results_base_CLOSEBUTTON.png"));
    EXPECT_TRUE(board->getMenuLayer()->getChildren().empty());

    // The close button emptied the menu layer, so this tap opens a fresh menu, for the third row.
    tapOn(*rows[2]);
    tapOn(*menuButton(*board, "chat_profile_button.png"));
    // The profile replaces the board only on the next frame.
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "PlayerProfile");
    ASSERT_TRUE(profileOpened.has_value());
    // The third row is i = 2, hence id 200 + 2.
    EXPECT_EQ(profileOpened->first, 202);
    EXPECT_EQ(profileOpened->second, PlayerProfilePage::GLOBAL_LEADERBOARD);
}

// The team board's counterpart of the fixture above; its own bar is simply the first child of the
// content.
class TeamBoardTest : public BoardTest {
protected:
    TeamLeaderboardScreen* openBoard(std::vector<LineEntry> entries) {
        auto* board = start(TeamLeaderboardScreen::create());
        feed(lineEntries(std::move(entries)));
        return board;
    }
    static std::vector<std::string> contentTexts(const TeamLeaderboardScreen& board) {
        return textsOn(*board.getContent());
    }
};

TEST_F(TeamBoardTest, WithoutATeamTheUserIsAskedToJoinOneAboveTheList) {
    // Two ways of having no team: an own entry with team id 0, and a reply without entries, for
    // which drawOwnBar gets null.
    const std::vector<std::vector<LineEntry>> replies = {
        {team(0, "", 0, 0), team(21, "dunkers", 1, 900), team(22, "hoopers", 2, 800)},
        {},
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.size());
        TeamLeaderboardScreen* board = openBoard(reply);
        // The prompt is the only text directly in the content; the rows' texts belong to the list.
        EXPECT_EQ(contentTexts(*board), (std::vector<std::string>{"JOIN A TEAM TO PLAY!"}));
        EXPECT_EQ(board->getContent()->getChildren().front()->getPosition(), (engine::Vec2{540, 1570}));
        // The empty reply makes no list, so rowsOf is given null and has to yield no rows.
        EXPECT_EQ(rowsOf(board->getList()).size(), reply.empty() ? 0u : 2u);
    }
}

TEST_F(TeamBoardTest, TheOwnTeamsBarAloneDrawsNoList) {
    // Place 0 is left empty on the own bar, and the last argument is the crest that is looked for
    // below.
    TeamLeaderboardScreen* board = openBoard({team(7, "hoopers", 0, 1234, 4)});
    EXPECT_EQ(board->getList(), nullptr);
    ASSERT_EQ(board->getContent()->getChildren().size(), 1u);
    engine::Node* bar = board->getContent()->getChildren().front();
    EXPECT_EQ(textsOn(*bar), (std::vector<std::string>{"", "hoopers", "1,234"}));
    Crest* crest = nullptr;
    for (engine::Node* child : bar->getChildren())
        if (auto* found = dynamic_cast<Crest*>(child)) crest = found;
    ASSERT_NE(crest, nullptr);
    EXPECT_EQ(crest->getCrest(), 4);
}

TEST_F(TeamBoardTest, RowsWritePlaceZeroAndSitOnTheOtherTeamsBar) {
    // The own team has place 3 and the first row place 0, so a mix-up of the own bar and the rows
    // would show in the texts.
    TeamLeaderboardScreen* board =
        openBoard({team(7, "hoopers", 3, 500), team(21, "dunkers", 0, 900), team(22, "ballers", 2, 800)});
    const std::vector<engine::Node*> rows = rowsOf(board->getList());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textsOn(*rows[0]), (std::vector<std::string>{"0", "dunkers", "900"}));
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(rows[0])->getPictureName(), "leaderboard_bar_other.png");
    EXPECT_EQ(rows[0]->getPosition().y, 1388 - 170);
    EXPECT_EQ(rows[1]->getPosition().y, 1388 - 340);
    EXPECT_EQ(textsOn(*board->getContent()->getChildren().front()).front(), "3");
}

TEST_F(TeamBoardTest, TheSelectedTabIsDisabledAndTheOtherAsksAgain) {
    TeamLeaderboardScreen* board = start(TeamLeaderboardScreen::create());
    // Local is selected from the start, so this tap is ignored; the next one switches, and the
    // third hits the tab that has just been disabled.
    tapOn(*board->getLocalTab());
    tapOn(*board->getTop25Tab());
    tapOn(*board->getTop25Tab());
    EXPECT_FALSE(board->getTop25Tab()->isEnabled());
    EXPECT_TRUE(board->getLocalTab()->isEnabled());
    const auto teamLeaderboardReq = [](torvinet::packet& p, bool& local) {
        Serializer::teamLeaderboardReq(false, p, local);
    };
    EXPECT_EQ(localFlags(ID_TEAM_LEADERBOARD, 2, teamLeaderboardReq), (std::vector<bool>{true, false}));
}

TEST_F(TeamBoardTest, BothBoardsTakeInvitesAndGoHomeByTheirBackButton) {
    // Factories rather than boards, so that each board is created only when its turn comes.
    const std::vector<std::function<LineLeaderboard*()>> boards = {[] { return GlobalLeaderboardScreen::create(); },
                                                                  [] { return TeamLeaderboardScreen::create(); }};
    for (const auto& create : boards) {
        LineLeaderboard* board = start(create());
        EXPECT_TRUE(board->acceptGlobalMessages());
        // The point where setUpBoard puts the back button.
        engine.tap({100, 1715});
        engine.stepFrames(1);
        EXPECT_EQ(currentScreenName(), "MainMenu");
    }
}

}  // namespace
