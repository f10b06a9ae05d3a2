/*
 * Opens the team screens with made-up data, brings each to a state worth showing and saves a
 * screenshot. Server answers are set before a screen is created, because the screens ask for their
 * data as they open. Each test then waits for the content to be drawn before it saves. The saving
 * is checked, but not what the picture looks like.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/scene_renderer.hpp"
#include "engine/testing/text_input.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "social/team_create.hpp"
#include "social/team_overview.hpp"
#include "social/team_screens_test_support.hpp"
#include "social/team_search.hpp"

// Pictures of the team screens, written to the gallery for a look.
namespace {

class TeamGalleryTest : public TeamScreenTest {
protected:
    static bool save(const std::string& name) {
        // The folder is joined to the slash as adjacent string literals, so VANTRY_GALLERY_DIR
        // must be defined as a quoted string.
        return engine::saveScreenshot(std::string(VANTRY_GALLERY_DIR "/") + name, {0.5f});
    }

    // Eight entries make seven rows: the first entry is the team itself, which the overview draws
    // as its header.
    TeamOverview* overviewOfSeven() {
        joinOwnTeam();
        std::vector<LineEntry> entries{teamEntry(kOwnTeamId, "hoopers", 5), member(kOwnId, "me", 900, 1),
                                       member(202, "bob", 900),           member(206, "fay", 500, 1),
                                       member(203, "cat", 400),           member(204, "dan", 300),
                                       member(205, "eve", 200, 1),        member(207, "gus", 100)};
        // Entry 3 is fay. A non-zero amount is printed in her row, where a 0 would leave that text
        // blank.
        entries[3].amount = 12;
        server.setAnswer(ID_TEAM_DETAILS, {lineEntries(entries)});
        torvinet::packet outstanding;
        // Asks for cat (203) and the own user, so the picture shows both kinds of assist button.
        IdSet asking{203, kOwnId};
        std::int64_t wait = 0;
        std::string helper;
        Serializer::assistTrainingOutstandingResp(true, outstanding, asking, wait, helper);
        server.setAnswer(ID_ASSIST_TRAINING_OUTSTANDING, {outstanding});
        auto* screen = start(TeamOverview::create());
        // The overview sends this request after drawing the rows, so its arrival also means that
        // the members are in place. The frames that follow let the answer come back and reveal the
        // buttons.
        EXPECT_TRUE(awaitRequests(ID_ASSIST_TRAINING_OUTSTANDING));
        for (int i = 0; i < 20; ++i) pump();
        return screen;
    }
};

TEST_F(TeamGalleryTest, OverviewAndTheMemberMenu) {
    TeamOverview* screen = overviewOfSeven();
    ASSERT_EQ(screen->getMemberRows().size(), 7u);
    EXPECT_TRUE(save("team_overview.png"));
    tapOn(*screen->getMemberRows().back());
    EXPECT_TRUE(save("team_member_menu.png"));
}

TEST_F(TeamGalleryTest, SearchResults) {
    joinOwnTeam();
    torvinet::packet found;
    std::vector<Team> teams{{kOwnTeamId, 5, "hoopers", 7}, {8, 2, "dunkers", 25}, {9, 9, "ballers", 3}};
    Serializer::teamSearchResp(true, found, teams);
    server.setAnswer(ID_TEAM_SEARCH, {found});
    auto* screen = start(TeamSearch::create());
    // The results arrive over the network; the first child in their layer tells that they have
    // been drawn.
    ASSERT_TRUE(pumpUntil([&] { return !screen->getResultsLayer()->getChildren().empty(); }));
    EXPECT_TRUE(save("team_search.png"));
}

TEST_F(TeamGalleryTest, CreationForm) {
    auto* screen = start(TeamCreate::create());
    engine::test::typeText(*screen->getNameBox(), "abc_1");
    engine::test::pressReturn(*screen->getNameBox());
    engine.stepFrames(1);
    EXPECT_TRUE(save("team_create.png"));
}

}  // namespace
