/*
 * Drives the team creation form against a test server: picks crests, types names, presses the
 * create button, then reads back the message, the spinner and the packet that went out. The screen
 * takes a name when return is pressed in the field, so typing and confirming are separate steps in
 * the helpers. The answer is either prepared before the press or, where the waiting state matters,
 * held back and pushed by hand. The screen under test then either gives way to the team's overview
 * or shows its form again with a refusal.
 */
#include "social/team_create.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/text_input.hpp"
#include "ui/crest.hpp"
#include "social/team_overview.hpp"
#include "social/team_screens_test_support.hpp"

namespace {

class TeamCreateTest : public TeamScreenTest {
protected:
    TeamCreate* openCreate() { return start(TeamCreate::create()); }

    // The serializer's first argument sets the direction: true writes the values into the packet,
    // false reads them out of it.
    static torvinet::packet createAnswer(ErrorCode code, User user = {}) {
        torvinet::packet p;
        Serializer::teamCreateResp(true, p, code, user);
        return p;
    }
    // Tells the form's buttons apart by their normal picture. Children that are not buttons fail
    // the cast and are passed over; null if no picture matches.
    engine::Node* formChildShowing(TeamCreate& screen, const std::string& picture) {
        for (engine::Node* child : screen.getFormNode()->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child);
                button && button->getPictureName(engine::ButtonPicture::Normal) == picture)
                return button;
        return nullptr;
    }
    std::string indexText(TeamCreate& screen) {
        auto* label = dynamic_cast<engine::Label*>(screen.getFormNode()->getChildByTag(TeamCreate::kTagCrestIndex));
        return label ? label->getString() : "<none>";
    }
    // Return is what hands the typed text to the screen; without it getTeamName stays as it was.
    void name(TeamCreate& screen, const std::string& typed) {
        engine::test::typeText(*screen.getNameBox(), typed);
        engine::test::pressReturn(*screen.getNameBox());
    }
    void pressCreate(TeamCreate& screen) { tapOn(*formChildShowing(screen, "button_blank.png")); }
};

TEST_F(TeamCreateTest, CrestArrowsWrapAndTheIndexFollows) {
    TeamCreate* screen = openCreate();
    EXPECT_EQ(indexText(*screen), "1 / 9");
    engine::Node* left = formChildShowing(*screen, "squad_leftarrow.png");
    engine::Node* right = formChildShowing(*screen, "squad_rightarrow.png");
    // Crest 1 is the first of 9, so one step left wraps to 9. The next step right wraps back to 1,
    // and one more gives 2.
    tapOn(*left);
    EXPECT_EQ(screen->getCrest()->getCrest(), 9);
    EXPECT_EQ(indexText(*screen), "9 / 9");
    tapOn(*right);
    EXPECT_EQ(screen->getCrest()->getCrest(), 1);
    tapOn(*right);
    EXPECT_EQ(indexText(*screen), "2 / 9");
}

TEST_F(TeamCreateTest, CreateBeforeTheNameIsTakenSendsNothing) {
    TeamCreate* screen = openCreate();
    // A well-formed name, but return is not pressed, so the screen still holds no name and refuses
    // it like a short one.
    engine::test::typeText(*screen->getNameBox(), "abc_1");
    pressCreate(*screen);
    EXPECT_EQ(screen->getMessageLabel()->getString(), "Team name must be at least 3 alphanumeric characters");
    EXPECT_EQ(screen->getMessageLabel()->getColor(), engine::Color3B(234, 44, 4));
    // "ab" is one character below the minimum of 3; "a b_c" and "a-bc" are long enough but hold a
    // space and a hyphen, which a team name may not.
    for (const char* typed : {"ab", "a b_c", "a-bc"}) {
        SCOPED_TRACE(typed);
        screen->getNameBox()->setText("");
        name(*screen, typed);
        pressCreate(*screen);
        EXPECT_EQ(screen->getMessageLabel()->getString(), "Team name must be at least 3 alphanumeric characters");
    }
    // A request sent by mistake needs some frames to reach the server, so the count of 0 is
    // checked after a few.
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(server.requestCount(ID_TEAM_CREATE), 0u);
}

TEST_F(TeamCreateTest, CreateSendsTheNameAndCrestHidesTheFormAndSuccessOpensTheTeam) {
    User founder;
    founder.id = kOwnId;
    founder.team = {40, 9, "abc_1", 1};
    // The request is recorded but gets no automatic answer, which leaves time to check the hidden
    // form and the spinner.
    server.setDropped(ID_TEAM_CREATE, true);
    TeamCreate* screen = openCreate();
    // One step left from crest 1 picks 9, the number expected in the request below.
    tapOn(*formChildShowing(*screen, "squad_leftarrow.png"));
    name(*screen, "abc_1");
    EXPECT_EQ(screen->getTeamName(), "abc_1");
    pressCreate(*screen);
    EXPECT_FALSE(screen->getFormNode()->isVisible());
    EXPECT_TRUE(screen->getChildByTag(TeamCreate::kTagSpinner)->isVisible());
    ASSERT_TRUE(awaitRequests(ID_TEAM_CREATE));
    torvinet::packet request = requestsOf(ID_TEAM_CREATE).front();
    std::string sentName;
    std::int32_t crest = 0;
    Serializer::teamCreateReq(false, request, sentName, crest);
    EXPECT_EQ(sentName, "abc_1");
    EXPECT_EQ(crest, 9);
    EXPECT_FALSE(screen->getFormNode()->isVisible()) << "hidden until the reply";

    server.push(createAnswer(ERR_SUCCESS, founder));
    // The event goes out while the reply is handled, so events are watched during the wait for the
    // overview to become the current layer.
    const std::string event =
        firstEventPostedUntil([&] { return dynamic_cast<TeamOverview*>(Global::getNetworkedLayer()) != nullptr; });
    for (const char* field : {"\"event_name\":\"team_change\"", "\"old_team_name\":\"\"", "\"new_team_name\":\"abc_1\""})
        EXPECT_NE(event.find(field), std::string::npos) << field << " in " << event;
    // Team 40 comes from the founder in the reply, so this shows that the own user was replaced by
    // it.
    EXPECT_EQ(Global::me()->team.id, 40);
}

TEST_F(TeamCreateTest, RefusalsShowTheirTextsAndGiveTheFormBack) {
    const struct {
        ErrorCode code;
        const char* text;
        bool logged;
    } refusals[] = {
        {ERR_ERROR, "Sorry. We encountered an error. Please try again.", true},
        {ERR_UNAVAILABLE, "UNABLE TO CREATE TEAM. Team name already in use.", false},
        {ERR_NOT_FOUND, "Sorry. We encountered an error. Please try again.", false},
        {ERR_DENIED, "Sorry. We encountered an error. Please try again.", true},
        {static_cast<ErrorCode>(99), "Sorry. We encountered an error. Please try again.", true},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(static_cast<int>(refusal.code));
        // Must be set before the press, as the server answers this request by itself.
        server.setAnswer(ID_TEAM_CREATE, {createAnswer(refusal.code)});
        TeamCreate* screen = openCreate();
        name(*screen, "squad_9");
        pressCreate(*screen);
        // The press hides the form at once, so its return marks the reply as handled; the spinner
        // and the message are checked after that.
        ASSERT_TRUE(pumpUntil([&] { return screen->getFormNode()->isVisible(); }));
        EXPECT_FALSE(screen->getChildByTag(TeamCreate::kTagSpinner)->isVisible());
        EXPECT_EQ(screen->getMessageLabel()->getString(), refusal.text);
        EXPECT_EQ(screen->getMessageLabel()->getColor(), engine::Color3B(234, 44, 4));
        // A refusal leaves the same screen open, so the user can try another name.
        EXPECT_EQ(Global::getNetworkedLayer(), screen);
    }
    // The log gathers lines from all the rounds, so both texts are looked for after the loop.
    EXPECT_NE(log.text().find("error Unable to create team or update user!"), std::string::npos);
    EXPECT_NE(log.text().find("error Unknown error when creating team!"), std::string::npos);
}

}  // namespace
