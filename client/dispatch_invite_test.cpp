/*
 * Checks challenge invites on two levels. The plain tests call the routing, prompt and decoding
 * functions directly with values. The fixture tests push packets through Global::processPackets,
 * capture the resulting prompts and press their buttons by calling the stored closures. Answers
 * are then checked at the server end of a loopback connection or, where none is opened, by
 * counting log lines.
 */
#include "client/dispatch_invite.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/dispatch_test_support.hpp"

namespace {

constexpr std::int32_t kOwnId = 1;
constexpr std::int32_t kBobId = 2;
const MatchmakeKey kKey{501, static_cast<GameStyle>(5), 3};

// The default period 7 equals the session's initial active period, so an unmodified invite from
// Bob is offered when the screen accepts it.
Invite bobsInvite(ErrorCode code, std::int32_t period = 7) { return {code, kBobId, "BOB", 44, period, kKey}; }

// Passing the invite's own code back in leaves it unchanged, so the answer builder also serves to
// make arriving packets.
torvinet::packet invitePacket(const Invite& invite) { return inviteAnswer(invite, invite.code); }

void expectSameInvite(const Invite& actual, const Invite& expected) {
    EXPECT_EQ(actual.code, expected.code);
    EXPECT_EQ(actual.inviterId, expected.inviterId);
    EXPECT_EQ(actual.inviterName, expected.inviterName);
    EXPECT_EQ(actual.value, expected.value);
    EXPECT_EQ(actual.period, expected.period);
    EXPECT_EQ(actual.key.eventId, expected.key.eventId);
    EXPECT_EQ(actual.key.style, expected.key.style);
    EXPECT_EQ(actual.key.extra, expected.key.extra);
}

TEST(InviteRouteTest, DeclinedUnlessTheScreenAcceptsAndThePeriodIsActiveOwnAnswersPassOn) {
    struct Case {
        std::int32_t inviter;
        std::int32_t period;
        bool screenAccepts;
        InviteRoute route;
    };
    // Period 7 is active. Each row with the own id fails one condition that would decline Bob's
    // invite, which proves that the id is tested first. Bob's rows fail the screen, the period,
    // both and neither.
    const std::vector<Case> cases = {
        {kOwnId, 7, false, InviteRoute::PASS_ON}, {kOwnId, 9, true, InviteRoute::PASS_ON},
        {kBobId, 7, false, InviteRoute::DECLINE}, {kBobId, 9, true, InviteRoute::DECLINE},
        {kBobId, 9, false, InviteRoute::DECLINE}, {kBobId, 7, true, InviteRoute::OFFER},
    };
    for (const auto& c : cases) {
        Invite invite = bobsInvite(ERR_SUCCESS, c.period);
        invite.inviterId = c.inviter;
        EXPECT_EQ(routeInvite(invite, kOwnId, 7, c.screenAccepts), c.route)
            << "inviter " << c.inviter << " period " << c.period << " accepts " << c.screenAccepts;
    }
}

TEST(InvitePromptTest, ChallengeAsksWithdrawalTellsOtherCodesShowNothing) {
    struct Case {
        ErrorCode code;
        bool show;
        std::vector<std::string> texts;  // line 1, line 2, left, right
        std::int32_t mode;
    };
    // The last two codes have no case of their own in invitePrompt, so they expect a default
    // prompt: hidden, without texts and in mode 1.
    const std::vector<Case> cases = {
        {ERR_SUCCESS, true, {"BOB HAS CHALLENGED YOU", "ACCEPT INVITE?", "CANCEL", "PLAY!"}, 2},
        {ERR_DENIED, true, {"BOB CANCELED THE INVITE", "", "OK", ""}, 1},
        {ERR_INVALID, false, {"", "", "", ""}, 1},
        {static_cast<ErrorCode>(200), false, {"", "", "", ""}, 1},
    };
    for (const auto& c : cases) {
        const Invite invite = bobsInvite(c.code);
        const InvitePrompt prompt = invitePrompt(invite, invitePacket(invite));
        EXPECT_EQ(prompt.show, c.show) << int{c.code};
        EXPECT_EQ((std::vector<std::string>{prompt.line1, prompt.line2, prompt.leftCaption, prompt.rightCaption}), c.texts);
        EXPECT_EQ(prompt.mode, c.mode);
        EXPECT_EQ(static_cast<bool>(prompt.onRight), c.code == ERR_SUCCESS);
    }
}

TEST(InviteReadTest, TruncatedInviteKeepsDefaultsBeyondTheData) {
    torvinet::packet packet = invitePacket(bobsInvite(ERR_SUCCESS));
    // Cuts the packet off before the name and the key are complete, so these must keep their
    // defaults. The success code is also the default, so that check holds whether or not the code
    // was read.
    packet.bytes.resize(3);
    const Invite read = readInvite(packet);
    EXPECT_EQ(read.code, ERR_SUCCESS);
    EXPECT_EQ(read.inviterName, "");
    EXPECT_EQ(read.key.eventId, 0);
    // Still 0 because readInvite advances only the read position of its own copy.
    EXPECT_EQ(packet.readPos, 0u);
}

// Invites dispatched with a real connection behind the session, so the server sees the answers.
class InviteDispatchTest : public DispatchTest {
protected:
    // The dialog hook only records the screen and the prompt, so a test decides itself when a
    // button is pressed. The lineup hook notes the event id and returns a real test screen, which
    // lets the scene change go through.
    InviteDispatchTest() {
        Global::user.id = kOwnId;
        Global::routes.inviteDialog = [this](NetworkedLayer& screen, const InvitePrompt& prompt) {
            dialogScreens.push_back(&screen);
            prompts.push_back(prompt);
        };
        Global::routes.lineup.registerScreen([this](const MatchmakeKey& key) {
            lineupEvents.push_back(key.eventId);
            return TestScreen::create("lineup");
        });
    }

    void connect() { ASSERT_TRUE(server.connect()); }
    // The one answer the server got is the invite with code 8.
    void expectDeclinedAtServer(Invite invite) {
        // The answer crosses a real connection, so the engine has to be pumped until it arrives.
        // Exactly one packet may have come by then.
        ASSERT_TRUE(server.pumpUntil([&] { return !server.fromClient.empty(); }));
        ASSERT_EQ(server.fromClient.size(), 1u);
        EXPECT_EQ(server.fromClient[0].id, ID_MATCHMAKE_INVITE);
        invite.code = ERR_DENIED;
        expectSameInvite(readInvite(server.fromClient[0]), invite);
    }
    // Counts the line Global::send logs before it hands the packet to the network, so it works
    // without a connection too. Searching on from at + 1 steps past the match just counted.
    std::size_t invitesSent() const {
        std::size_t count = 0;
        const std::string text = log.text();
        for (auto at = text.find("Sending ID_MATCHMAKE_INVITE"); at != std::string::npos;
             at = text.find("Sending ID_MATCHMAKE_INVITE", at + 1))
            ++count;
        return count;
    }

    // Takes the engine of the base fixture, which is already built when the members of this class
    // are initialised.
    LoopbackSession server{engine};
    std::vector<NetworkedLayer*> dialogScreens;
    std::vector<InvitePrompt> prompts;
    std::vector<std::int32_t> lineupEvents;
};

TEST_F(InviteDispatchTest, DeclinedInviteIsAnsweredWithCode8AndStillReachesTheScreen) {
    struct Case {
        bool screenAccepts;
        std::int32_t period;
    };
    connect();
    // Each case breaks one condition: the first screen refuses invites in the active period 7, the
    // second accepts them but the invite is for period 8.
    for (const Case c : {Case{false, 7}, Case{true, 8}}) {
        SCOPED_TRACE(c.period);
        auto* screen = showScreen(c.screenAccepts);
        // Without this, the first round's answer would satisfy the wait at once and spoil the
        // count of one in the second round.
        server.fromClient.clear();
        const Invite invite = bobsInvite(ERR_SUCCESS, c.period);
        Global::processPackets({invitePacket(invite)});
        ASSERT_EQ(screen->ids(), std::vector<std::uint8_t>{ID_MATCHMAKE_INVITE});
        EXPECT_EQ(screen->received[0].readPos, 0u);
        expectDeclinedAtServer(invite);
        EXPECT_TRUE(prompts.empty());
    }
}

TEST_F(InviteDispatchTest, AnswerToOwnInvitationPassesOnUntouched) {
    auto* screen = showScreen(true);
    Invite own = bobsInvite(ERR_SUCCESS);
    own.inviterId = kOwnId;
    Global::processPackets({invitePacket(own)});
    EXPECT_EQ(screen->ids(), std::vector<std::uint8_t>{ID_MATCHMAKE_INVITE});
    // No connection is opened in this test, so the log is what shows that no answer was sent.
    EXPECT_EQ(invitesSent(), 0u);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(InviteDispatchTest, AcceptedChallengeSendsTheInviteBackOnceAndOpensTheLineup) {
    connect();
    auto* screen = showScreen(true);
    const torvinet::packet arrived = invitePacket(bobsInvite(ERR_SUCCESS));
    Global::processPackets({arrived});
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(dialogScreens[0], screen);
    EXPECT_EQ(screen->ids(), std::vector<std::uint8_t>{ID_MATCHMAKE_INVITE});

    // The fixture holds a copy of the prompt, yet the accepted flag lives behind a shared pointer
    // and survives copying. The second tap therefore finds it true and returns: one send and one
    // lineup event from two taps.
    prompts[0].onRight();
    prompts[0].onRight();
    EXPECT_EQ(invitesSent(), 1u);
    EXPECT_EQ(lineupEvents, std::vector<std::int32_t>{kKey.eventId});
    EXPECT_EQ(static_cast<TestScreen*>(Global::getNetworkedLayer())->label, "lineup");
    // Read before the server is pumped, since the engine frees the old screen once its scene is no
    // longer shown.
    EXPECT_EQ(screen->deinitCalls, 1);
    ASSERT_TRUE(server.pumpUntil([&] { return !server.fromClient.empty(); }));
    // Acceptance returns the arrived packet itself rather than a re-encoded one, so the bytes must
    // match exactly.
    EXPECT_EQ(server.fromClient[0].bytes, arrived.bytes);
}

TEST_F(InviteDispatchTest, CancelledChallengeIsDeclinedWithCode8) {
    connect();
    showScreen(true);
    const Invite invite = bobsInvite(ERR_SUCCESS);
    Global::processPackets({invitePacket(invite)});
    ASSERT_EQ(prompts.size(), 1u);
    prompts[0].onLeft();
    expectDeclinedAtServer(invite);
    EXPECT_TRUE(lineupEvents.empty());
}

TEST_F(InviteDispatchTest, OfferWithoutADialogIsLogged) {
    // Replaces the fixture's recording hook with an empty function, which handleInvite must test
    // for before calling.
    Global::routes.inviteDialog = {};
    auto* screen = showScreen(true);
    Global::processPackets({invitePacket(bobsInvite(ERR_SUCCESS))});
    EXPECT_TRUE(logged("error No invite dialog to offer BOB's challenge"));
    EXPECT_EQ(screen->ids(), std::vector<std::uint8_t>{ID_MATCHMAKE_INVITE});
}

}  // namespace
