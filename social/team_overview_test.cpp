/*
 * Runs the own-team screen against a scripted server and checks what it draws, what it sends and
 * how it takes replies and pushed messages. A test sets the server's answers first, opens the
 * screen with a list of entries, then taps widgets or pushes packets and pumps until the effect
 * shows. Rows are found by user id and menu buttons by picture, so most checks look at the widgets
 * themselves. Where nothing should happen, the test pumps a few more rounds before it checks, so
 * that a late effect would still be seen.
 */
#include "social/team_overview.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/sprite.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/crest.hpp"
#include "social/team_screens_test_support.hpp"
#include "social/team_search.hpp"

namespace {

class TeamOverviewTest : public TeamScreenTest {
protected:
    // Trophies 900, 900, 500, 400, 300, 200, 100, sent out of order; the user has 900.
    static std::vector<LineEntry> sevenMembers() {
        // The team's own entry comes first and is no member, which puts the user at index 3; tests
        // that change or erase that entry depend on this order. The trophies add up to 3300.
        return {teamEntry(kOwnTeamId, "hoopers", 4), member(205, "eve", 200), member(203, "cat", 400),
                member(kOwnId, "me", 900),          member(207, "gus", 100), member(202, "bob", 900),
                member(204, "dan", 300),            member(206, "fay", 500)};
    }

    // Each call starts a new screen, so one test can open several in turn. The team and the answer
    // must be set before the start, because the screen asks for its details on its own. The wait
    // ends at the first drawn row, so entries that draw no rows cannot go through this helper.
    TeamOverview* openOverview(std::vector<LineEntry> entries) {
        joinOwnTeam();
        server.setAnswer(ID_TEAM_DETAILS, {lineEntries(std::move(entries))});
        auto* screen = start(TeamOverview::create());
        EXPECT_TRUE(pumpUntil([&] { return !screen->getMemberRows().empty(); })) << "no rows drawn";
        return screen;
    }

    static std::vector<std::string> rowNames(const TeamOverview& screen) {
        std::vector<std::string> names;
        for (engine::Button* row : screen.getMemberRows()) names.push_back(row->getName());
        return names;
    }
    // Looks the row up afresh on each call. Tests call it again after a push instead of keeping
    // the pointer, since a redraw may replace the rows.
    static engine::Button* rowOf(const TeamOverview& screen, std::int32_t userId) {
        for (engine::Button* row : screen.getMemberRows())
            if (row->getName() == std::to_string(userId)) return row;
        return nullptr;
    }
    static engine::Button* assistOf(const TeamOverview& screen, std::int32_t userId) {
        engine::Button* row = rowOf(screen, userId);
        return row ? dynamic_cast<engine::Button*>(row->getChildByTag(TeamOverview::kTagAssistButton)) : nullptr;
    }
    // The user must have a row here. The dot is found whether or not it is visible, so callers
    // check its visibility for the online state.
    static engine::Node* onlineDotOf(const TeamOverview& screen, std::int32_t userId) {
        for (engine::Node* child : rowOf(screen, userId)->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == "online_dot.png")
                return sprite;
        return nullptr;
    }
    // The open member menu's button with that picture, or null.
    static engine::Button* menuButton(const TeamOverview& screen, const std::string& picture) {
        // An open menu is the content layer's first child; an empty layer means that no menu is
        // open.
        if (screen.getContentLayer()->getChildren().empty()) return nullptr;
        for (engine::Node* child : screen.getContentLayer()->getChildren().front()->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child);
                button && button->getPictureName(engine::ButtonPicture::Normal) == picture)
                return button;
        return nullptr;
    }
    // The button exists in every opened menu, so a missing one is a failure and only its
    // visibility tells whether the kick is offered. The menu stays open afterwards, which lets the
    // caller measure it.
    bool kickOffered(TeamOverview& screen, std::int32_t userId) {
        tapOn(*rowOf(screen, userId));
        engine::Button* kick = menuButton(screen, "chat_kickout_button.png");
        EXPECT_NE(kick, nullptr);
        return kick && kick->isVisible();
    }
    // Does not check that the button is visible, so callers pick a member who can be kicked, such
    // as 207.
    engine::Button* openKick(TeamOverview& screen, std::int32_t userId) {
        tapOn(*rowOf(screen, userId));
        return menuButton(screen, "chat_kickout_button.png");
    }

    static torvinet::packet kickAnswer(ErrorCode code) {
        torvinet::packet p;
        Serializer::kickTeammateResp(true, p, code);
        return p;
    }
    static torvinet::packet teamChangeAnswer(ErrorCode code, User user) {
        torvinet::packet p;
        Serializer::teamChangeResp(true, p, code, user);
        return p;
    }
    static torvinet::packet memberStatus(std::int32_t userId, bool online) {
        torvinet::packet p;
        Notification notification{online ? NotificationType::MEMBER_ONLINE : NotificationType::MEMBER_OFFLINE, userId};
        Serializer::notification(true, p, notification);
        return p;
    }
    // Only the code and the invited user vary. The key's event id, 31, is what the lineup route
    // must receive when the invitation succeeds.
    static torvinet::packet inviteResult(ErrorCode code, std::int32_t userId) {
        torvinet::packet p;
        std::string name = "someone";
        std::int32_t value = 0;
        std::int32_t period = 7;
        MatchmakeKey key{31, static_cast<GameStyle>(2), 0};
        Serializer::matchmakeInvite(true, p, code, userId, name, value, period, key);
        return p;
    }
};

TEST_F(TeamOverviewTest, MembersAreRankedByTrophiesWithSixCaptainsAndTheTeamInTheHeader) {
    TeamOverview* screen = openOverview(sevenMembers());
    EXPECT_EQ(requestsOf(ID_TEAM_DETAILS).size(), 1u);

    const std::vector<std::string> names = rowNames(*screen);
    ASSERT_EQ(names.size(), 7u);
    // The user and 202 tie at 900 trophies, so the order of the first two rows is left open and
    // the comparison starts at the third.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()),
              (std::vector<std::string>{"206", "203", "204", "205", "207"}));
    // Places one to four are ALL-PRO, five and six PRO and seven SEMI-PRO. The star marks the six
    // captains, so 205 in sixth place has one and 207 does not.
    const struct {
        std::int32_t userId;
        const char* shownName;
        const char* rankName;
    } expected[] = {{kOwnId, "me*", "ALL-PRO"}, {202, "bob*", "ALL-PRO"}, {206, "fay*", "ALL-PRO"},
                    {203, "cat*", "ALL-PRO"},  {204, "dan*", "PRO"},      {205, "eve*", "PRO"},
                    {207, "gus", "SEMI-PRO"}};
    for (const auto& row : expected) {
        SCOPED_TRACE(row.userId);
        const std::vector<std::string> texts = textsOn(*rowOf(*screen, row.userId));
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[1], row.shownName);
        EXPECT_EQ(texts[2], row.rankName);
    }

    engine::Node* header = screen->getChildByTag(TeamOverview::kTagHeader);
    ASSERT_NE(header, nullptr);
    const std::vector<std::string> headerTexts = textsOn(*header);
    // The count leaves out the team's own entry: eight entries give 7 of 25. The sum of 3300 is
    // shown with a thousands separator.
    EXPECT_EQ(headerTexts, (std::vector<std::string>{"hoopers", "7/25", "3,300"}));
    EXPECT_EQ(screen->getTeamTrophies(), 3300);
    Crest* crest = nullptr;
    for (engine::Node* child : header->getChildren())
        if (!crest) crest = dynamic_cast<Crest*>(child);
    ASSERT_NE(crest, nullptr);
    EXPECT_EQ(crest->getCrest(), 4);
    EXPECT_FALSE(screen->getChildByTag(TeamOverview::kTagSpinner)->isVisible());
    // This request may reach the server after the rows are drawn, so it is awaited rather than
    // counted at once.
    EXPECT_TRUE(awaitRequests(ID_ASSIST_TRAINING_OUTSTANDING));
}

// The two openings cover both halves of the rule: first the user is a captain and only the member
// in seventh place is open to a kick, then the user is none and nobody is. The menu's height
// follows the offer, 380 with the kick button and 280 without.
TEST_F(TeamOverviewTest, ACaptainMayKickOnlyTheLastRowAndANonCaptainNobody) {
    TeamOverview* captain = openOverview(sevenMembers());
    for (std::int32_t userId : {202, 206, 203, 204, 205}) EXPECT_FALSE(kickOffered(*captain, userId)) << userId;
    EXPECT_TRUE(kickOffered(*captain, 207));
    EXPECT_EQ(captain->getContentLayer()->getChildren().front()->getContentSize(), engine::Size(450, 380));

    std::vector<LineEntry> entries = sevenMembers();
    // With 50 trophies the user falls below 207, who has 100 and so moves up to sixth place.
    entries[3].score = 50;  // the user drops to the last rank
    TeamOverview* member = openOverview(entries);
    for (std::int32_t userId : {202, 206, 203, 204, 205, 207}) EXPECT_FALSE(kickOffered(*member, userId)) << userId;
    EXPECT_EQ(member->getContentLayer()->getChildren().front()->getContentSize(), engine::Size(450, 280));
}

TEST_F(TeamOverviewTest, AUserMissingFromTheMembersIsNoCaptain) {
    std::vector<LineEntry> entries = sevenMembers();
    // Index 3 is the user's own entry, so the screen has no rank for them.
    entries.erase(entries.begin() + 3);
    TeamOverview* screen = openOverview(entries);
    EXPECT_FALSE(kickOffered(*screen, 207));
}

TEST_F(TeamOverviewTest, MemberMenuOpensBesideTheRowAndClosesWithItsButton) {
    TeamOverview* screen = openOverview(sevenMembers());
    engine::Button* row = rowOf(*screen, 203);
    tapOn(*row);
    engine::Layer* content = screen->getContentLayer();
    ASSERT_EQ(content->getChildren().size(), 1u);
    engine::Node* menu = content->getChildren().front();
    // Half the row's height in the row's own coordinates, turned into world space, must give the
    // same point as the menu's sum of top edge less half the height.
    const float rowMiddle = row->convertToWorldSpace({0, row->getContentSize().height / 2}).y;
    EXPECT_EQ(menu->getPosition(), engine::Vec2(810, rowMiddle));
    EXPECT_EQ(textsOn(*menu), std::vector<std::string>{"cat"});

    tapOn(*menuButton(*screen, "rs_results_base_CLOSEBUTTON.png"));
    EXPECT_TRUE(content->getChildren().empty());
}

TEST_F(TeamOverviewTest, TheMenusProfileButtonOpensTheMembersProfileThatReturnsHere) {
    std::int32_t shownUser = 0;
    PlayerProfilePage returnPage{};
    // Replaces the profile route with one that records its arguments, so the test sees both the
    // member passed on and the page to return to.
    Global::routes.playerProfile.registerScreen([&](std::int32_t userId, PlayerProfilePage page) -> NetworkedLayer* {
        shownUser = userId;
        returnPage = page;
        return StandInScreen::create("PlayerProfile");
    });
    TeamOverview* screen = openOverview(sevenMembers());
    tapOn(*rowOf(*screen, 206));
    tapOn(*menuButton(*screen, "chat_profile_button.png"));
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "PlayerProfile");
    EXPECT_EQ(shownUser, 206);
    EXPECT_EQ(returnPage, PlayerProfilePage::TEAM_OVERVIEW);
}

// The request counts are totals since the start: one from the first drawing, then one more for
// each status push, because redrawn rows have to learn again which assist buttons to show.
TEST_F(TeamOverviewTest, APushedStatusFlipsTheDotRedrawsAndAsksForTheAssistsAgain) {
    TeamOverview* screen = openOverview(sevenMembers());
    ASSERT_TRUE(awaitRequests(ID_ASSIST_TRAINING_OUTSTANDING));
    EXPECT_FALSE(onlineDotOf(*screen, 204)->isVisible());

    pushAndDeliver(memberStatus(204, true));
    EXPECT_TRUE(onlineDotOf(*screen, 204)->isVisible());
    // Only the member named in the push changes; the neighbouring row keeps its hidden dot.
    EXPECT_FALSE(onlineDotOf(*screen, 205)->isVisible());
    EXPECT_TRUE(awaitRequests(ID_ASSIST_TRAINING_OUTSTANDING, 2));

    pushAndDeliver(memberStatus(204, false));
    EXPECT_FALSE(onlineDotOf(*screen, 204)->isVisible());
    EXPECT_TRUE(awaitRequests(ID_ASSIST_TRAINING_OUTSTANDING, 3));
}

TEST_F(TeamOverviewTest, AssistRequestsShowButtonsAndGivingOneSendsItOnceExceptOnTheOwnRow) {
    torvinet::packet outstanding;
    // Three kinds of id: a teammate, the user, and 999, who has no row and must be passed over
    // without harm to the others.
    IdSet asking{203, kOwnId, 999};
    std::int64_t wait = 0;
    std::string helper;
    Serializer::assistTrainingOutstandingResp(true, outstanding, asking, wait, helper);
    server.setAnswer(ID_ASSIST_TRAINING_OUTSTANDING, {outstanding});
    TeamOverview* screen = openOverview(sevenMembers());
    ASSERT_TRUE(pumpUntil([&] { return assistOf(*screen, 203)->isVisible(); }));
    EXPECT_TRUE(assistOf(*screen, kOwnId)->isVisible());
    EXPECT_FALSE(assistOf(*screen, 204)->isVisible());
    EXPECT_EQ(assistOf(*screen, kOwnId)->getPictureName(engine::ButtonPicture::Normal), "assist_requested.png");
    EXPECT_EQ(assistOf(*screen, 203)->getPictureName(engine::ButtonPicture::Normal), "assist.png");
    EXPECT_EQ(assistOf(*screen, 203)->getPictureName(engine::ButtonPicture::Disabled), "assisted.png");

    // One member asking later, while the screen is open, arrives as a message of its own and must
    // add 204's button to those already shown.
    torvinet::packet asked;
    ErrorCode ok = ERR_SUCCESS;
    std::int32_t askingNow = 204;
    Serializer::assistTrainingAskResp(true, asked, ok, askingNow);
    pushAndDeliver(asked);
    EXPECT_TRUE(assistOf(*screen, 204)->isVisible());

    // The tap on the own row must send nothing. The first tap on 203 sends the request and
    // disables the button, so the second has no effect.
    tapOn(*assistOf(*screen, kOwnId));
    tapOn(*assistOf(*screen, 203));
    tapOn(*assistOf(*screen, 203));
    ASSERT_TRUE(awaitRequests(ID_ASSIST_TRAINING_GIVE));
    // Extra rounds give a wrongly sent second request time to arrive before the count is taken.
    for (int i = 0; i < 5; ++i) pump();
    const std::vector<torvinet::packet> given = requestsOf(ID_ASSIST_TRAINING_GIVE);
    ASSERT_EQ(given.size(), 1u);
    torvinet::packet request = given.front();
    std::int32_t helped = 0;
    // With false as its first argument the same serializer function reads the packet and fills the
    // variables.
    Serializer::assistTrainingGiveReq(false, request, helped);
    EXPECT_EQ(helped, 203);
    EXPECT_FALSE(assistOf(*screen, 203)->isEnabled());
    EXPECT_TRUE(assistOf(*screen, kOwnId)->isEnabled());
}

// Each code gets a newly opened screen. The first four have a text and the last two, one of them
// outside the listed codes, have none; in both groups the reply must end the wait, with the button
// enabled again and the spinner gone.
TEST_F(TeamOverviewTest, KickRepliesByCode) {
    const ReplyCase refusals[] = {
        {ERR_INVALID, "ERROR OCCURRED.", "PLEASE TRY AGAIN LATER."},
        {ERR_NOT_FOUND, "ERROR OCCURRED.", "PLEASE TRY AGAIN LATER."},
        {ERR_INSUFFICIENT, "YOU ARE NOT A CAPTIAN", "YOU CAN'T KICK TEAMMATES"},
        {ERR_DENIED, "THIS USER IS A CAPTAIN", "CAPTAINS CAN'T BE KICKED"},
        {ERR_ALREADY, nullptr, nullptr},
        {static_cast<ErrorCode>(200), nullptr, nullptr},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(static_cast<int>(refusal.code));
        server.setAnswer(ID_KICK_TEAMMATE, {kickAnswer(refusal.code)});
        TeamOverview* screen = openOverview(sevenMembers());
        // The server keeps the requests of earlier rounds, so the check is for one more than
        // before, not for one in total.
        const std::size_t kicksBefore = server.requestCount(ID_KICK_TEAMMATE);
        engine::Button* kick = openKick(*screen, 207);
        tapOn(*kick);
        EXPECT_FALSE(kick->isEnabled()) << "disabled until the reply";
        EXPECT_TRUE(screen->getChildByTag(TeamOverview::kTagSpinner)->isVisible());
        // A refusal leaves the menu open, so the button tapped above is still there and its return
        // to enabled marks the handled reply.
        ASSERT_TRUE(pumpUntil([&] { return kick->isEnabled(); }));
        EXPECT_EQ(server.requestCount(ID_KICK_TEAMMATE), kicksBefore + 1);
        EXPECT_EQ(Global::getNetworkedLayer(), screen);
        EXPECT_FALSE(screen->getChildByTag(TeamOverview::kTagSpinner)->isVisible());
        if (refusal.line1) EXPECT_TRUE(shows(screen->getResultDialog(), refusal.line1, refusal.line2));
        else EXPECT_FALSE(screen->getResultDialog()->isVisible());
    }

    // The last round's request stands for the rest, since every round kicks the same member of the
    // same team.
    torvinet::packet request = requestsOf(ID_KICK_TEAMMATE).back();
    std::int32_t teamId = 0, userId = 0;
    Serializer::kickTeammateReq(false, request, teamId, userId);
    EXPECT_EQ(teamId, kOwnTeamId);
    EXPECT_EQ(userId, 207);
}

TEST_F(TeamOverviewTest, ASuccessfulKickRebuildsTheScreenFromFreshDetails) {
    server.setAnswer(ID_KICK_TEAMMATE, {kickAnswer(ERR_SUCCESS)});
    TeamOverview* screen = openOverview(sevenMembers());
    tapOn(*openKick(*screen, 207));
    // The old screen's pointer is only compared from here on, not followed, because the screen has
    // been replaced.
    ASSERT_TRUE(pumpUntil([&] { return Global::getNetworkedLayer() != screen; }));
    EXPECT_NE(dynamic_cast<TeamOverview*>(Global::getNetworkedLayer()), nullptr);
    // The first request came from opening the screen and the second from its successor, so the new
    // rows are not carried over from the old ones.
    EXPECT_TRUE(awaitRequests(ID_TEAM_DETAILS, 2));
}

TEST_F(TeamOverviewTest, LeaveSendsNoTeamAndItsRepliesByCode) {
    // The user as the server returns them after leaving: the team is not filled in, and the id of
    // 0 checked at the end comes from there.
    User left;
    left.id = kOwnId;
    left.name = "me";
    const ReplyCase refusals[] = {
        {ERR_DENIED, "Sorry, team is full. Please try", "joining a different team."},
        {ERR_ALREADY, "Oops, you can't join this team.", "Please try again later."},
        {ERR_UNKNOWN, nullptr, nullptr},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(static_cast<int>(refusal.code));
        server.setAnswer(ID_TEAM_CHANGE, {teamChangeAnswer(refusal.code, left)});
        TeamOverview* screen = openOverview(sevenMembers());
        const std::size_t before = server.requestCount(ID_TEAM_CHANGE);
        // Calls the confirm action directly, without opening the dialog; the way through the door
        // button is covered once, by the successful case below.
        screen->getLeaveDialog()->secondCallback();
        ASSERT_TRUE(awaitRequests(ID_TEAM_CHANGE, before + 1));
        if (refusal.line1) {
            ASSERT_TRUE(pumpUntil([&] { return shows(screen->getResultDialog(), refusal.line1, refusal.line2); }));
        }
        // A code without a text gives no sign to wait for, so these rounds let its reply arrive
        // before the screen and the team are found unchanged.
        for (int i = 0; i < 5; ++i) pump();
        EXPECT_EQ(Global::getNetworkedLayer(), screen);
        EXPECT_EQ(Global::me()->team.id, kOwnTeamId);
    }

    server.setAnswer(ID_TEAM_CHANGE, {teamChangeAnswer(ERR_SUCCESS, left)});
    TeamOverview* screen = openOverview(sevenMembers());
    engine::Node* header = screen->getChildByTag(TeamOverview::kTagHeader);
    engine::Button* door = nullptr;
    // The door is the header's first button.
    for (engine::Node* child : header->getChildren())
        if (!door) door = dynamic_cast<engine::Button*>(child);
    tapOn(*door);
    ASSERT_TRUE(screen->getLeaveDialog()->isVisible());
    EXPECT_TRUE(shows(screen->getLeaveDialog(), "YOU ARE ABOUT TO LEAVE THIS TEAM", "ARE YOU SURE?"));
    screen->getLeaveDialog()->secondCallback();
    // The reply is handled only while the client is pumped, so the collector set up inside this
    // call is in place before the event goes out. The event must carry the team as it was before
    // leaving, with the 3300 trophies summed from its members.
    const std::string event =
        firstEventPostedUntil([&] { return dynamic_cast<TeamSearch*>(Global::getNetworkedLayer()) != nullptr; });
    EXPECT_EQ(Global::me()->team.id, 0);
    for (const char* field : {"\"event_name\":\"team_change\"", "\"old_team_name\":\"hoopers\"", "\"old_team_trophies\":3300",
                              "\"new_team_name\":\"\"", "\"new_team_trophies\":0"})
        EXPECT_NE(event.find(field), std::string::npos) << field << " in " << event;
    torvinet::packet request = requestsOf(ID_TEAM_CHANGE).back();
    // Starts at -1 so that the 0 checked below can only come from the packet; 0 is the id that
    // stands for no team.
    std::int32_t teamId = -1;
    Serializer::teamChangeReq(false, request, teamId);
    EXPECT_EQ(teamId, 0);
}

TEST_F(TeamOverviewTest, OwnInvitationResultsOpenTheLineupOrSayWhy) {
    const ReplyCase refusals[] = {
        {ERR_UNAVAILABLE, "USER IS NOT ONLINE", "TRY AGAIN LATER"},
        {ERR_NOT_FOUND, "NO EVENTS TODAY", "TRY AGAIN LATER"},
        {ERR_DENIED, "INVITE NOT ACCEPTED", "USER MAY BE IN A GAME"},
    };
    TeamOverview* screen = openOverview(sevenMembers());
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(static_cast<int>(refusal.code));
        pushAndDeliver(inviteResult(refusal.code, kOwnId));
        EXPECT_TRUE(shows(screen->getInviteDialog(), refusal.line1, refusal.line2));
        // Closing the dialog each time means the next round's text cannot be a leftover from this
        // one.
        screen->getInviteDialog()->firstCallback();
        EXPECT_FALSE(screen->getInviteDialog()->isVisible());
    }
    // The same code that showed a text above shows nothing for another user, because only the
    // results of the user's own invitations count.
    pushAndDeliver(inviteResult(ERR_DENIED, 202));
    EXPECT_FALSE(screen->getInviteDialog()->isVisible());
    EXPECT_EQ(Global::getNetworkedLayer(), screen);

    MatchmakeKey opened{};
    // Registered just before the success, so the key it records can only be the one from that
    // message.
    Global::routes.lineup.registerScreen([&](const MatchmakeKey& key) -> NetworkedLayer* {
        opened = key;
        return StandInScreen::create("Preselection");
    });
    pushAndDeliver(inviteResult(ERR_SUCCESS, kOwnId));
    EXPECT_EQ(currentScreenName(), "Preselection");
    EXPECT_EQ(opened.eventId, 31);
}

// The status callback sits in a global manager that lives longer than the screen. If it stayed
// set, a later push would call into a screen that is gone.
TEST_F(TeamOverviewTest, StatusCallbackGoesWithTheScreen) {
    TeamOverview* screen = openOverview(sevenMembers());
    ASSERT_TRUE(awaitRequests(ID_ASSIST_TRAINING_OUTSTANDING));
    EXPECT_TRUE(static_cast<bool>(Global::notifMgr.memberStatusCallback));
    start(TestScreen::create("next"));
    EXPECT_NE(Global::getNetworkedLayer(), screen);
    EXPECT_FALSE(static_cast<bool>(Global::notifMgr.memberStatusCallback));
    // Taken after the change of screen, so any further request would have to come from the push
    // that follows.
    const std::size_t asked = server.requestCount(ID_ASSIST_TRAINING_OUTSTANDING);
    pushAndDeliver(memberStatus(204, true));
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(server.requestCount(ID_ASSIST_TRAINING_OUTSTANDING), asked);
}

// Two such replies: an empty list, and one whose team entry has the id 0 although a member follows
// it. No rows will appear, so the hidden spinner is the sign that the reply was handled.
TEST_F(TeamOverviewTest, AReplyWithoutATeamDrawsNothing) {
    for (const std::vector<LineEntry>& entries :
         {std::vector<LineEntry>{}, std::vector<LineEntry>{teamEntry(0, "none", 1), member(202, "bob", 10)}}) {
        joinOwnTeam();
        server.setAnswer(ID_TEAM_DETAILS, {lineEntries(entries)});
        auto* screen = start(TeamOverview::create());
        ASSERT_TRUE(pumpUntil([&] { return !screen->getChildByTag(TeamOverview::kTagSpinner)->isVisible(); }));
        EXPECT_EQ(screen->getChildByTag(TeamOverview::kTagHeader), nullptr);
        EXPECT_EQ(screen->getChildByTag(TeamOverview::kTagMemberList), nullptr);
        EXPECT_TRUE(screen->getMemberRows().empty());
    }
}

// Covers a crest of 44, which falls back to 1, and an avatar of 77, which falls back to the
// default logo. Two members with 2147483647 trophies each would total 4294967294, more than 32
// signed bits hold, so the sum stops at 2147483647. Markup and format characters in names must
// appear as typed.
TEST_F(TeamOverviewTest, ServerNumbersOutsideTheirTablesTakeDefaults) {
    std::vector<LineEntry> entries = {teamEntry(kOwnTeamId, "<b>odd</b>", 44), member(kOwnId, "me", 2147483647),
                                      member(202, "%s{}", 2147483647)};
    entries[2].avatar = 77;
    TeamOverview* screen = openOverview(entries);
    engine::Node* header = screen->getChildByTag(TeamOverview::kTagHeader);
    for (engine::Node* child : header->getChildren())
        if (auto* crest = dynamic_cast<Crest*>(child)) {
            EXPECT_EQ(crest->getCrest(), 1);
        }
    EXPECT_EQ(textsOn(*header).front(), "<b>odd</b>");
    EXPECT_EQ(screen->getTeamTrophies(), 2147483647);
    const std::vector<std::string> texts = textsOn(*rowOf(*screen, 202));
    EXPECT_EQ(texts[1], "%s{}*");
    bool defaultLogo = false;
    for (engine::Node* child : rowOf(*screen, 202)->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            defaultLogo = defaultLogo || sprite->getPictureName() == "nba_logos/default_logo.png";
    EXPECT_TRUE(defaultLogo);
}

}  // namespace
