/*
 * Runs the scripted server on its own thread while the test thread sets answers, pushes, closes
 * and waits, so these calls cross threads. The rig then polls just the client; the server moves on
 * by itself.
 */
#include <chrono>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "testkit/scripted_server.hpp"
#include "testkit/test_rig.hpp"
#include "torvinet/ids.hpp"

namespace testkit {
namespace {

using namespace std::chrono_literals;
using loopback::Rig;
using loopback::TestClient;
using loopback::statusMessage;

// A ceiling for waits that end as soon as their condition holds, not a pause.
constexpr auto kWait = 10s;

TEST(ScriptedServerThread, ServesOnItsOwnThreadWhileTheTestControlsIt) {
    Rig rig(Rig::Mode::threaded);
    EXPECT_THROW(rig.server.poll(), std::logic_error);
    TestClient& client = rig.connect();
    EXPECT_TRUE(rig.server.waitForHandshakes(1, kWait));
    EXPECT_TRUE(rig.server.waitForConnectedCount(1, kWait));

    rig.server.setAnswer(ID_STATUS, {statusMessage("answered")});
    torvinet::packet request = statusMessage("asked");
    ASSERT_EQ(client.client.send(request), torvinet::step_done);
    const auto logged = rig.server.waitForRequest(ID_STATUS, kWait);
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->bytes, request.bytes);
    ASSERT_TRUE(rig.awaitReplies(client, ID_STATUS));

    rig.server.push(statusMessage("pushed"));
    ASSERT_TRUE(rig.awaitReplies(client, ID_STATUS, 2));
    std::string text;
    // Index 0 is the scripted answer, so the push is the second status.
    torvinet::packet pushed = client.of(ID_STATUS)[1];
    Serializer::status(false, pushed, text);
    EXPECT_EQ(text, "pushed");

    // A request never sent is waited for only as long as asked.
    EXPECT_FALSE(rig.server.waitForRequest(ID_LOGIN, 50ms));

    rig.server.closeConnections();
    // Reached without polling the client: the serving thread ends the connection and lowers the
    // count.
    EXPECT_TRUE(rig.server.waitForConnectedCount(0, kWait));
    EXPECT_TRUE(rig.pumpUntil([&] { return client.has(torvinet::id_disconnection); }));

    rig.server.stop();
    // Once the thread has stopped, the caller may drive the server again.
    EXPECT_NO_THROW(rig.server.poll());
}

}  // namespace
}  // namespace testkit
