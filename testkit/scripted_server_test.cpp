/*
 * Checks the scripted server from outside, through real transport clients on loopback. The test
 * thread serves and polls both sides here, so a knob set between pumps takes effect at the next
 * one. To show that something was not answered, a test sends a version request after it on the
 * same connection: once that reply is in, the server has dealt with what came before. The helpers
 * encode and decode with the serializer, whose first argument picks writing (true) or reading
 * (false).
 */
#include "testkit/scripted_server.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "testkit/test_rig.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/tools/manual_clock.hpp"

namespace testkit {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using loopback::Rig;
using loopback::TestClient;
using loopback::statusMessage;

torvinet::packet versionRequest() {
    torvinet::packet p;
    SemVer version = kClientProtocolVersion;
    Serializer::version(true, p, version);
    return p;
}

// Decoding works on the by-value copy, so the caller's packet stays as it was received.
SemVer readVersion(torvinet::packet p) {
    SemVer version;
    Serializer::version(false, p, version);
    return version;
}

// The user id also goes into the token, so requests for different ids differ in their bytes and
// can be told apart in the server's log.
torvinet::packet loginRequest(std::int32_t userId) {
    torvinet::packet p;
    std::string token = "token-" + std::to_string(userId);
    std::int32_t period = 7;
    Serializer::loginReq(true, p, userId, token, period);
    return p;
}

torvinet::packet loginReply(ErrorCode code) {
    torvinet::packet p;
    User user;
    user.id = 42;
    std::string token = "fresh";
    Serializer::loginResp(true, p, code, user, token);
    return p;
}

// Starts from ERR_UNKNOWN, so a decode that left the code untouched could not pass for either code
// the tests expect.
ErrorCode readLoginCode(torvinet::packet p) {
    ErrorCode code = ERR_UNKNOWN;
    User user;
    std::string token;
    Serializer::loginResp(false, p, code, user, token);
    return code;
}

torvinet::packet homeRequest() {
    torvinet::packet p;
    Serializer::homeReq(true, p);
    return p;
}

// Ids in order of arrival, widened to int so that a failed match prints numbers instead of
// characters.
std::vector<int> ids(const torvinet::packets& received) {
    std::vector<int> out;
    for (const torvinet::packet& p : received) out.push_back(p.id);
    return out;
}

TEST(ScriptedServer, CompletesTheHandshakeAndAnswersTheVersionExchange) {
    const struct {
        std::optional<SemVer> set;
        SemVer answered;
    } cases[] = {{std::nullopt, {3, 1, 0}}, {SemVer{3, 2, 7}, {3, 2, 7}}, {SemVer{2, 9, 1}, {2, 9, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answered.to_string());
        Rig rig;
        if (c.set) rig.server.setProtocolVersion(*c.set);
        TestClient& client = rig.connect();
        EXPECT_EQ(rig.server.handshakeCount(), 1u);
        EXPECT_EQ(rig.server.connectedCount(), 1u);
        ASSERT_EQ(client.client.send(versionRequest()), torvinet::step_done);
        ASSERT_TRUE(rig.awaitReplies(client, ID_PROTOCOL_VERSION));
        EXPECT_EQ(readVersion(client.of(ID_PROTOCOL_VERSION).front()), c.answered);
        // The log holds what the client sent, its own version, so the expected bytes are the same
        // in all three cases.
        EXPECT_THAT(rig.server.requests().front().bytes, ElementsAre(0, 3, 0, 1, 0, 0));
    }
}

TEST(ScriptedServer, SuccessiveRequestsTakeTheQueuedAnswersAndTheLastOneStays) {
    Rig rig;
    rig.server.addAnswer(ID_LOGIN, {loginReply(ERR_INVALID)});
    rig.server.addAnswer(ID_LOGIN, {statusMessage("welcome"), loginReply(ERR_SUCCESS)});
    TestClient& client = rig.connect();
    // All three go out before the rig pumps again: the first takes ERR_INVALID, the second the
    // two-packet answer, and the third finds no newer one and gets that same answer again.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(client.client.send(loginRequest(i)), torvinet::step_done);
    ASSERT_TRUE(rig.awaitReplies(client, ID_LOGIN, 3));

    // An answer's packets are sent in the order listed, status before login, so waiting for the
    // third login has also brought in both statuses.
    EXPECT_THAT(ids(client.received), ElementsAre(torvinet::id_connection, ID_LOGIN, ID_STATUS, ID_LOGIN, ID_STATUS,
                                                  ID_LOGIN));
    const auto logins = client.of(ID_LOGIN);
    EXPECT_EQ(readLoginCode(logins[0]), ERR_INVALID);
    EXPECT_EQ(readLoginCode(logins[1]), ERR_SUCCESS);
    EXPECT_EQ(readLoginCode(logins[2]), ERR_SUCCESS);
}

TEST(ScriptedServer, PushReachesEveryConnectedClient) {
    Rig rig;
    TestClient& first = rig.connect();
    TestClient& second = rig.connect();
    Notification sent{NotificationType::CHAT, 77};
    torvinet::packet message;
    Serializer::notification(true, message, sent);
    rig.server.push(message);
    ASSERT_TRUE(rig.pumpUntil([&] { return first.has(ID_NOTIFICATION) && second.has(ID_NOTIFICATION); }));
    for (TestClient* c : {&first, &second}) {
        Notification read;
        torvinet::packet received = c->of(ID_NOTIFICATION).front();
        Serializer::notification(false, received, read);
        EXPECT_EQ(read.type, NotificationType::CHAT);
        EXPECT_EQ(read.value, 77);
    }
}

TEST(ScriptedServer, LogsEveryRequestInOrderAndHandsEachOutOnce) {
    Rig rig;
    rig.server.setAnswer(ID_LOGIN, {loginReply(ERR_SUCCESS)});
    TestClient& client = rig.connect();
    const torvinet::packet sent[] = {loginRequest(1), homeRequest(), loginRequest(2), versionRequest()};
    for (const torvinet::packet& p : sent) ASSERT_EQ(client.client.send(p), torvinet::step_done);
    ASSERT_TRUE(rig.awaitReplies(client, ID_PROTOCOL_VERSION));

    const auto logged = rig.server.requests();
    ASSERT_EQ(logged.size(), std::size(sent));
    for (std::size_t i = 0; i < logged.size(); ++i) {
        EXPECT_EQ(logged[i].id, sent[i].id);
        EXPECT_EQ(logged[i].bytes, sent[i].bytes);
    }
    EXPECT_EQ(rig.server.requestCount(ID_LOGIN), 2u);
    EXPECT_EQ(rig.server.requestCount(ID_HOME), 1u);
    // A zero time-out is enough: the pumping above has already logged the requests, and a polled
    // server could not deliver more while this thread waits. Two logins were sent, so the third
    // call finds none.
    EXPECT_EQ(rig.server.waitForRequest(ID_LOGIN, 0ms)->bytes, sent[0].bytes);
    EXPECT_EQ(rig.server.waitForRequest(ID_LOGIN, 0ms)->bytes, sent[2].bytes);
    EXPECT_FALSE(rig.server.waitForRequest(ID_LOGIN, 0ms));
    // Nothing is scripted for the home request: it is logged and left unanswered.
    EXPECT_TRUE(rig.server.waitForRequest(ID_HOME, 0ms));
    EXPECT_FALSE(client.has(ID_HOME));
}

TEST(ScriptedServer, RepliesWaitForTheirDelayOnTheServersClock) {
    // An id's own delay wins in either direction, 5000 ms over none and 0 ms over 5000; the middle
    // row has just the general one.
    const struct {
        std::chrono::milliseconds forAll;
        std::optional<std::chrono::milliseconds> forLogin;
        std::chrono::milliseconds expected;
    } cases[] = {{0ms, 5000ms, 5000ms}, {5000ms, std::nullopt, 5000ms}, {5000ms, 0ms, 0ms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.count());
        auto clock = std::make_shared<torvinet::tools::manual_clock>();
        Rig rig(Rig::Mode::polled, clock);
        rig.server.setAnswer(ID_LOGIN, {loginReply(ERR_SUCCESS)});
        rig.server.setReplyDelay(c.forAll);
        if (c.forLogin) rig.server.setReplyDelay(ID_LOGIN, *c.forLogin);
        // The version reply is never held, so it marks how far the server has answered.
        rig.server.setReplyDelay(ID_PROTOCOL_VERSION, 0ms);
        TestClient& client = rig.connect();
        // The marker is the running total of version replies, so the second call passes 2. Returns
        // whether the login reply had arrived by the time that many were in.
        const auto loginAnsweredBy = [&](std::size_t marker) {
            client.client.send(versionRequest());
            EXPECT_TRUE(rig.awaitReplies(client, ID_PROTOCOL_VERSION, marker));
            return client.has(ID_LOGIN);
        };

        client.client.send(loginRequest(1));
        if (c.expected == 0ms) {
            EXPECT_TRUE(loginAnsweredBy(1));
            continue;
        }
        // This round also makes the server read the login before the clock moves, so the reply is
        // due exactly 5000 ms on: still held at 4999, sent at 5000.
        EXPECT_FALSE(loginAnsweredBy(1));
        clock->advance(c.expected - 1ms);
        EXPECT_FALSE(loginAnsweredBy(2));
        clock->advance(1ms);
        EXPECT_TRUE(rig.awaitReplies(client, ID_LOGIN));
    }
}

TEST(ScriptedServer, DroppedRequestsAreLoggedButNeverAnswered) {
    Rig rig;
    rig.server.setAnswer(ID_LOGIN, {loginReply(ERR_SUCCESS)});
    rig.server.setDropped(ID_LOGIN, true);
    TestClient& client = rig.connect();
    client.client.send(loginRequest(1));
    client.client.send(versionRequest());
    ASSERT_TRUE(rig.awaitReplies(client, ID_PROTOCOL_VERSION));
    EXPECT_FALSE(client.has(ID_LOGIN));
    EXPECT_EQ(rig.server.requestCount(ID_LOGIN), 1u);

    // The dropped login stays unanswered even now, so a new one has to be sent to see the scripted
    // answer return.
    rig.server.setDropped(ID_LOGIN, false);
    client.client.send(loginRequest(1));
    EXPECT_TRUE(rig.awaitReplies(client, ID_LOGIN));
}

TEST(ScriptedServer, ClosingEndsEveryConnectionAndLaterClientsStillGetIn) {
    Rig rig;
    TestClient& first = rig.connect();
    TestClient& second = rig.connect();
    rig.server.closeConnections();
    ASSERT_TRUE(rig.pumpUntil(
        [&] { return first.has(torvinet::id_disconnection) && second.has(torvinet::id_disconnection); }));
    EXPECT_EQ(rig.server.connectedCount(), 0u);

    rig.connect();
    // Handshakes add up over the server's life, 2 + 1 = 3, while the connected count fell to 0 and
    // is now 1.
    EXPECT_EQ(rig.server.handshakeCount(), 3u);
    EXPECT_EQ(rig.server.connectedCount(), 1u);
}

TEST(ScriptedServer, CloseAfterNextEndsTheConnectionOnThatRequestOnce) {
    Rig rig;
    rig.server.setAnswer(ID_LOGIN, {loginReply(ERR_SUCCESS)});
    rig.server.closeAfterNext(ID_LOGIN);
    TestClient& first = rig.connect();
    // A request of another id must neither trigger the close nor use it up.
    first.client.send(versionRequest());
    ASSERT_TRUE(rig.awaitReplies(first, ID_PROTOCOL_VERSION));
    EXPECT_FALSE(first.has(torvinet::id_disconnection));

    first.client.send(loginRequest(1));
    ASSERT_TRUE(rig.pumpUntil([&] { return first.has(torvinet::id_disconnection); }));
    EXPECT_FALSE(first.has(ID_LOGIN));
    EXPECT_EQ(rig.server.requestCount(ID_LOGIN), 1u);

    // The same login on a new connection is answered, because the first one used up the order to
    // close.
    TestClient& second = rig.connect();
    second.client.send(loginRequest(1));
    EXPECT_TRUE(rig.awaitReplies(second, ID_LOGIN));
}

TEST(ScriptedServer, SilenceLetsTheClientTimeOutWhereHeartbeatsKeptItAlive) {
    auto clock = std::make_shared<torvinet::tools::manual_clock>();
    Rig rig(Rig::Mode::polled, clock);
    TestClient& client = rig.connect();
    // 40 s in which the server sends nothing but heartbeats: they keep the client's silence
    // short. An unanswered request after each beat shows that the server has read the echo,
    // which comes before it, so that the next beat is due 10 s on.
    for (std::size_t beat = 1; beat <= 4; ++beat) {
        // Matches the server's default heartbeat interval of 10000 ms. Four steps make 40 s, past
        // the client's 30 s limit, so without the beats it would have timed out within the loop.
        clock->advance(10s);
        // The clock moves only by the step above, so a last receive equal to now means this beat
        // has arrived, not just an earlier one.
        ASSERT_TRUE(rig.pumpUntil([&] { return client.client.connection->last_receive == clock->now(); }));
        client.client.send(homeRequest());
        ASSERT_TRUE(rig.pumpUntil([&] { return rig.server.requestCount(ID_HOME) == beat; }));
    }
    EXPECT_FALSE(client.has(torvinet::id_timeout));

    rig.server.setSilent(true);
    client.client.send(versionRequest());
    // The client last heard from the server at 40 s, so this takes it to 70.001 s, 1 ms beyond its
    // limit.
    clock->advance(std::chrono::milliseconds(loopback::kClientTimeoutMs) + 1ms);
    ASSERT_TRUE(rig.pumpUntil([&] { return client.has(torvinet::id_timeout); }));
    EXPECT_FALSE(client.has(ID_PROTOCOL_VERSION));
    EXPECT_EQ(rig.server.requestCount(ID_PROTOCOL_VERSION), 0u);
}

TEST(ScriptedServer, RefusingTurnsNewClientsAwayAndKeepsConnectedOnes) {
    Rig rig;
    TestClient& kept = rig.connect();
    rig.server.setRefusing(true);
    // Uses open() because connect() would wait for a handshake that does not come.
    TestClient& refused = rig.open();
    ASSERT_TRUE(rig.pumpUntil([&] { return refused.has(torvinet::id_disconnection); }));
    EXPECT_FALSE(refused.has(torvinet::id_connection));
    EXPECT_EQ(rig.server.handshakeCount(), 1u);

    kept.client.send(versionRequest());
    EXPECT_TRUE(rig.awaitReplies(kept, ID_PROTOCOL_VERSION));

    rig.server.setRefusing(false);
    rig.connect();
    EXPECT_EQ(rig.server.handshakeCount(), 2u);
}

}  // namespace
}  // namespace testkit
