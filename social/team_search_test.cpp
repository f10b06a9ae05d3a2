/*
 * Runs the team search screen against a scripted server and checks what it sends and shows.
 * openSearch sets the server's answer, starts the screen and waits until something is drawn; the
 * tests then type, tap or call the dialog's callback. Results are read from three sides: the
 * packets the server received, the texts and visibility of the widgets, and the user held by
 * Global. Answers are written with the same serializers the screen reads them with.
 */
#include "social/team_search.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/text_input.hpp"
#include "engine/ui/scroll_view.hpp"
#include "ui/crest.hpp"
#include "social/team_overview.hpp"
#include "social/team_screens_test_support.hpp"

namespace {

class TeamSearchTest : public TeamScreenTest {
protected:
    TeamSearch* openSearch(std::vector<Team> teams = {}) {
        // Has to be set before the screen starts, because init already sends a search.
        server.setAnswer(ID_TEAM_SEARCH, {searchAnswer(std::move(teams))});
        auto* screen = start(TeamSearch::create());
        // Works for an empty reply as well, since the "NO MATCHES FOUND" label is then the layer's
        // child.
        EXPECT_TRUE(pumpUntil([&] { return !screen->getResultsLayer()->getChildren().empty(); })) << "no results";
        return screen;
    }
    static torvinet::packet searchAnswer(std::vector<Team> teams) {
        torvinet::packet p;
        Serializer::teamSearchResp(true, p, teams);
        return p;
    }
    static torvinet::packet teamChangeAnswer(ErrorCode code, User user) {
        torvinet::packet p;
        Serializer::teamChangeResp(true, p, code, user);
        return p;
    }
    // Each team serves a case: the first is the user's own once joinOwnTeam has run, the second is
    // full with 25 members, and the third has crest 77, which lies outside the sheet.
    static std::vector<Team> threeTeams() {
        return {{kOwnTeamId, 2, "hoopers", 12}, {8, 9, "dunkers", 25}, {9, 77, "ballers", 3}};
    }
    // Reads back the text of the search request at this position; 0 is the one init sends. at()
    // throws if there are fewer requests, so tests await the request first. The "<unread>" start
    // value tells an empty search apart from a text that was not read at all.
    std::string searchedText(std::size_t index) {
        torvinet::packet request = requestsOf(ID_TEAM_SEARCH).at(index);
        std::string text = "<unread>";
        Serializer::teamSearchReq(false, request, text);
        return text;
    }
    void search(TeamSearch& screen, const std::string& typed) {
        engine::test::typeText(*screen.getSearchBox(), typed);
        engine::test::pressReturn(*screen.getSearchBox());
    }
    // The rows of the result list, in reply order.
    static std::vector<engine::Node*> rows(const TeamSearch& screen) {
        // front() needs a child to be there, which openSearch has waited for. If that child is the
        // "NO MATCHES FOUND" label, the cast gives null and the result is an empty vector.
        engine::Node* list = screen.getResultsLayer()->getChildren().front();
        auto* scroll = dynamic_cast<engine::ScrollView*>(list);
        return scroll ? std::vector<engine::Node*>(scroll->getInnerContainer()->getChildren().begin(),
                                                   scroll->getInnerContainer()->getChildren().end())
                      : std::vector<engine::Node*>{};
    }
    // Null means the row has no button, which is what the user's own row should give.
    static engine::Button* joinButtonOf(const engine::Node& row) {
        for (engine::Node* child : row.getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child)) return button;
        return nullptr;
    }
};

TEST_F(TeamSearchTest, StartsWithTheDefaultListAndSearchesTheCleanedText) {
    TeamSearch* screen = openSearch(threeTeams());
    ASSERT_TRUE(awaitRequests(ID_TEAM_SEARCH));
    EXPECT_EQ(searchedText(0), "");
    EXPECT_EQ(screen->getMessageLabel()->getString(), "SEARCH TEXT MUST BE AT LEAST 3 CHARACTERS LONG");

    // Covers three changes at once: the capital becomes lower case, and both the dash and the
    // space become underscores.
    search(*screen, "Ab-c d");
    EXPECT_EQ(screen->getSearchBox()->getText(), "ab_c_d");
    // Checked before awaiting the request, as the reply hides the spinner again.
    EXPECT_TRUE(screen->getChildByTag(TeamSearch::kTagSpinner)->isVisible());
    ASSERT_TRUE(awaitRequests(ID_TEAM_SEARCH, 2));
    EXPECT_EQ(searchedText(1), "ab_c_d");
}

TEST_F(TeamSearchTest, ShortAndEmptyTextsAreRefusedWithoutASearch) {
    TeamSearch* screen = openSearch(threeTeams());
    ASSERT_TRUE(awaitRequests(ID_TEAM_SEARCH));
    // "ab" is one character short of the minimum of 3.
    for (const char* typed : {"ab", ""}) {
        SCOPED_TRACE(typed);
        search(*screen, typed);
        EXPECT_EQ(screen->getMessageLabel()->getString(), "Invalid search. Enter 3+ characters, no spaces.");
        EXPECT_EQ(screen->getMessageLabel()->getColor(), engine::Color3B(234, 44, 4));
        EXPECT_TRUE(screen->getResultsLayer()->getChildren().empty());
        // The next case, and the valid search after the loop, start from an empty field.
        screen->getSearchBox()->setText("");
    }
    // Gives a search sent by mistake some rounds to reach the server. The one request counted is
    // the opening search from init.
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(server.requestCount(ID_TEAM_SEARCH), 1u);

    // Exactly 3 characters pass, and the message loses the red of the refusals before it.
    search(*screen, "abc");
    EXPECT_EQ(screen->getMessageLabel()->getColor(), engine::kColorWhite);
    EXPECT_TRUE(awaitRequests(ID_TEAM_SEARCH, 2));
}

TEST_F(TeamSearchTest, ResultsListEveryTeamAndTheOwnOneHasNoJoin) {
    // Comes before the screen opens, because addTeamRow compares with the user's team while it
    // builds the rows.
    joinOwnTeam();
    TeamSearch* screen = openSearch(threeTeams());
    const std::vector<engine::Node*> found = rows(*screen);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(textsOn(*found[0]), (std::vector<std::string>{"hoopers", "12/25"}));
    EXPECT_EQ(textsOn(*found[1]), (std::vector<std::string>{"dunkers", "25/25"}));
    EXPECT_EQ(joinButtonOf(*found[0]), nullptr);
    ASSERT_NE(joinButtonOf(*found[1]), nullptr);
    EXPECT_EQ(joinButtonOf(*found[1])->getName(), "8");
    Crest* crest = nullptr;
    for (engine::Node* child : found[2]->getChildren())
        if (!crest) crest = dynamic_cast<Crest*>(child);
    ASSERT_NE(crest, nullptr);
    EXPECT_EQ(crest->getCrest(), 1) << "a crest outside the sheet keeps the first";
}

// Follows a join through to the next screen. Team 8 is listed as full, yet its row has a button:
// the screen doesn't compare the member count, and the server's answer decides.
TEST_F(TeamSearchTest, JoiningFromATeamAsksToLeaveItAndSendsOneChangeWithTheNewTeam) {
    joinOwnTeam("hoopers");
    User joined;
    joined.id = kOwnId;
    joined.team = {8, 9, "dunkers", 13};
    server.setAnswer(ID_TEAM_CHANGE, {teamChangeAnswer(ERR_SUCCESS, joined)});
    TeamSearch* screen = openSearch(threeTeams());
    tapOn(*joinButtonOf(*rows(*screen)[1]));
    EXPECT_TRUE(shows(screen->getJoinDialog(), "LEAVE TEAM hoopers", "AND JOIN TEAM dunkers?"));
    EXPECT_EQ(screen->getJoinDialog()->getName(), "8");

    // Calls what the JOIN button is bound to, without a tap on the dialog.
    screen->getJoinDialog()->secondCallback();
    EXPECT_FALSE(screen->getJoinDialog()->isVisible());
    const std::string event =
        firstEventPostedUntil([&] { return dynamic_cast<TeamOverview*>(Global::getNetworkedLayer()) != nullptr; });
    // The old name proves the order in teamChangeReply: had the user been replaced first, it would
    // read "dunkers". Both trophy counts are the zeros passed there.
    for (const char* field : {"\"event_name\":\"team_change\"", "\"old_team_name\":\"hoopers\"", "\"old_team_trophies\":0",
                              "\"new_team_name\":\"dunkers\"", "\"new_team_trophies\":0"})
        EXPECT_NE(event.find(field), std::string::npos) << field << " in " << event;
    const std::vector<torvinet::packet> changes = requestsOf(ID_TEAM_CHANGE);
    ASSERT_EQ(changes.size(), 1u);
    torvinet::packet request = changes.front();
    std::int32_t teamId = 0;
    Serializer::teamChangeReq(false, request, teamId);
    EXPECT_EQ(teamId, 8);
    EXPECT_EQ(Global::me()->team.id, 8);
    EXPECT_EQ(Global::me()->team.name, "dunkers");
}

TEST_F(TeamSearchTest, JoiningWithoutATeamAsksOnlyToJoinAndRefusalsSayWhy) {
    // Null lines stand for a refusal without a text, where no result dialog may open.
    const ReplyCase refusals[] = {
        {ERR_DENIED, "Sorry, team is full. Please try", "joining a different team."},
        {ERR_ALREADY, "Oops, you can't join this team.", "Please try again later."},
        {ERR_NOT_FOUND, nullptr, nullptr},
    };
    for (const ReplyCase& refusal : refusals) {
        SCOPED_TRACE(static_cast<int>(refusal.code));
        server.setAnswer(ID_TEAM_CHANGE, {teamChangeAnswer(refusal.code, User{})});
        TeamSearch* screen = openSearch(threeTeams());
        tapOn(*joinButtonOf(*rows(*screen)[2]));
        EXPECT_TRUE(shows(screen->getJoinDialog(), "JOIN TEAM ballers?", ""));
        // The server is shared by all rounds of the loop, so each one compares with the count
        // taken just before its own request.
        const std::size_t before = server.requestCount(ID_TEAM_CHANGE);
        screen->getJoinDialog()->secondCallback();
        EXPECT_TRUE(screen->getChildByTag(TeamSearch::kTagSpinner)->isVisible());
        // The spinner going away marks the reply as handled, so the checks below see its effect.
        ASSERT_TRUE(pumpUntil([&] { return !screen->getChildByTag(TeamSearch::kTagSpinner)->isVisible(); }));
        EXPECT_EQ(server.requestCount(ID_TEAM_CHANGE), before + 1);
        // A refusal keeps the user on the search screen; success would have moved on to
        // TeamOverview.
        EXPECT_EQ(Global::getNetworkedLayer(), screen);
        if (refusal.line1) {
            EXPECT_TRUE(shows(screen->getResultDialog(), refusal.line1, refusal.line2));
        } else {
            EXPECT_FALSE(screen->getResultDialog()->isVisible());
        }
        EXPECT_EQ(Global::me()->team.id, 0);
    }
}

// openSearch without an argument answers with no teams. The spinner must go in this case too,
// although there are no rows to draw.
TEST_F(TeamSearchTest, AnEmptyReplySaysNoMatches) {
    TeamSearch* screen = openSearch();
    EXPECT_EQ(textsOn(*screen->getResultsLayer()), std::vector<std::string>{"NO MATCHES FOUND"});
    EXPECT_FALSE(screen->getChildByTag(TeamSearch::kTagSpinner)->isVisible());
}

}  // namespace
