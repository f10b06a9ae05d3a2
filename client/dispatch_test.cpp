/*
 * Checks what the session does with received packets: which ones reach the current screen, which
 * go to callbacks and which open an error screen. Some tests run a loopback server, so packets
 * arrive through the network and the per-frame tick; others hand a batch straight to
 * Global::processPackets. The fixture's error screen records each request, and the test screens
 * record what they receive, so both sides of a decision can be compared. Log lines confirm the
 * reason for it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/dispatch_test_support.hpp"

namespace {

using Ids = std::vector<std::uint8_t>;

TEST_F(DispatchTest, ConnectionVersionAndLaterMessagesReachTheScreenAtReadPositionZero) {
    auto* screen = showScreen();
    LoopbackSession server(engine);
    // The session's tick runs ahead of priority-0 callbacks: they see each packet handed on already.
    std::vector<std::size_t> seenByLaterCallback;
    engine.director().getScheduler()->scheduleUpdate(&seenByLaterCallback, 0, false,
                                                     [&](float) { seenByLaterCallback.push_back(screen->received.size()); });
    ASSERT_TRUE(server.connect());
    server.push(versionPacket({3, 1, 7}));
    server.push(homePacket());
    // The three are the connection notice, which the server test does not push itself, and the two
    // packets pushed above.
    ASSERT_TRUE(server.pumpUntil([&] { return screen->received.size() == 3; }));

    EXPECT_EQ(screen->ids(), (Ids{ID_CONNECTION, ID_PROTOCOL_VERSION, ID_HOME}));
    // The dispatch reads some packets itself, but the screen must be able to decode each from its
    // start.
    for (const auto& r : screen->received) EXPECT_EQ(r.readPos, 0u) << getMessageIDStr(r.id);
    SemVer seen;
    Serializer::version(false, screen->received[1].packet, seen);
    EXPECT_EQ(seen, (SemVer{3, 1, 7}));
    // The wait ends once three packets have arrived, so the last note is 3 only if the tick ran
    // before this callback within that frame.
    EXPECT_EQ(seenByLaterCallback.back(), 3u);
    EXPECT_TRUE(errorRequests.empty());
    // The first text spans two log lines, which also proves that they are adjacent and in this
    // order.
    for (const char* line : {"info Received ID_CONNECTION\ninfo Connected to server 127.0.0.1",
                             "info Received ID_PROTOCOL_VERSION", "info Received ID_HOME"})
        EXPECT_TRUE(logged(line)) << line;
}

TEST_F(DispatchTest, ServerProtocolVersionMustShareMajorAndMinor) {
    struct Case {
        SemVer server;
        std::optional<ErrorRequest> error;
        std::string logLine;
    };
    // The client speaks 3.1.0. A differing patch number, as in 3.1.9, is accepted. Server 3.0.5 is
    // older, so the client can only quit; server 3.2.0 is newer, so an update is offered. For
    // 2.9.9 the major number decides alone: 2 is below 3, although minor 9 is above 1.
    const std::vector<Case> cases = {
        {{3, 1, 0}, std::nullopt, ""},
        {{3, 1, 9}, std::nullopt, ""},
        {{3, 0, 5}, ErrorRequest{"CLIENT VERSION ERROR", ErrorButton::QUIT},
         "info Client protocol version 3.1.0 newer than server version 3.0.5"},
        {{2, 9, 9}, ErrorRequest{"CLIENT VERSION ERROR", ErrorButton::QUIT}, "newer than server version 2.9.9"},
        {{3, 2, 0}, ErrorRequest{"NEW VERSION READY", ErrorButton::UPDATE},
         "info Client version 3.1.0 too old for server version 3.2.0"},
        {{4, 0, 0}, ErrorRequest{"NEW VERSION READY", ErrorButton::UPDATE}, "too old for server version 4.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server.to_string());
        // The fixture lives through the whole loop, so requests from the previous case would end
        // the wait below too early.
        errorRequests.clear();
        auto* screen = showScreen();
        LoopbackSession server(engine);
        ASSERT_TRUE(server.connect());
        server.push(versionPacket(c.server));
        // Waits for either outcome, so a wrong decision fails the checks below instead of running
        // out the wait. Two packets mean that the connection notice and the version were both
        // handed on.
        ASSERT_TRUE(server.pumpUntil([&] { return !errorRequests.empty() || screen->received.size() == 2; }));
        if (c.error) {
            EXPECT_EQ(errorRequests, std::vector<ErrorRequest>{*c.error});
            // The rejected version packet itself is withheld from the screen.
            EXPECT_EQ(screen->ids(), Ids{ID_CONNECTION});
            EXPECT_TRUE(logged(c.logLine));
        } else {
            EXPECT_TRUE(errorRequests.empty());
            EXPECT_EQ(screen->ids(), (Ids{ID_CONNECTION, ID_PROTOCOL_VERSION}));
        }
    }
}

TEST_F(DispatchTest, LostOrSilentConnectionIsStoppedAndShowsTheErrorScreen) {
    struct Case {
        const char* name;
        bool serverDrops;  // else the server falls silent past the time-out
        ErrorRequest error;
        std::string logLine;
    };
    const std::vector<Case> cases = {
        {"disconnect", true, {"LOST CONNECTION", ErrorButton::RECONNECT}, "info Disconnected from server 127.0.0.1"},
        {"time-out", false, {"OOPS, BAD CONNECTION", ErrorButton::RECONNECT}, "info Timed out!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errorRequests.clear();
        auto* screen = showScreen();
        LoopbackSession server(engine);
        ASSERT_TRUE(server.connect());
        // The limit is in milliseconds and the clock advances in seconds, hence the division. The
        // extra second moves past the limit: 5000 ms, for example, would give 6 seconds.
        if (c.serverDrops)
            server.dropClient();
        else
            engine.clock().advance(Network::kConnTimeoutMs / 1000.0 + 1);
        ASSERT_TRUE(server.pumpUntil([&] { return !errorRequests.empty(); }));
        EXPECT_EQ(errorRequests, std::vector<ErrorRequest>{c.error});
        // The screen saw the connection begin, but the loss is answered by the error screen and
        // not passed to it.
        EXPECT_EQ(screen->ids(), Ids{ID_CONNECTION});
        EXPECT_TRUE(logged(c.logLine));
        EXPECT_TRUE(logged("info Network::stop with client"));
        EXPECT_EQ(server.network.address(), "");
    }
}

TEST_F(DispatchTest, AnErrorScreenDropsTheRestOfTheBatch) {
    struct Case {
        torvinet::packet first;
        ErrorRequest error;
        std::string logLine;
    };
    // The transport version byte is compared as a signed number with the client's 1. Byte 0x80 is
    // therefore -128 and counts as older; read as unsigned it would be 128 and ask for an update
    // instead.
    const std::vector<Case> cases = {
        {makePacket(ID_DISCONNECTION, {}), {"LOST CONNECTION", ErrorButton::RECONNECT}, "info Disconnected from server "},
        {makePacket(ID_TIMEOUT, {}), {"OOPS, BAD CONNECTION", ErrorButton::RECONNECT}, "info Timed out!"},
        {versionPacket({3, 0, 5}), {"CLIENT VERSION ERROR", ErrorButton::QUIT}, "newer than server version 3.0.5"},
        {versionPacket({3, 2, 0}), {"NEW VERSION READY", ErrorButton::UPDATE}, "too old for server version 3.2.0"},
        {makePacket(ID_VERSION, {0}), {"CLIENT VERSION ERROR", ErrorButton::QUIT},
         "info Client network version 1 newer than server version 0"},
        {makePacket(ID_VERSION, {0x80}), {"CLIENT VERSION ERROR", ErrorButton::QUIT},
         "info Client network version 1 newer than server version -128"},
        {makePacket(ID_VERSION, {2}), {"NEW VERSION READY", ErrorButton::UPDATE},
         "info Client network version 1 too old for server version 2"},
    };
    // This network was never connected, so it has no address and the expected disconnect line ends
    // right after "server ".
    Network idle;
    Global::net = &idle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        errorRequests.clear();
        auto* screen = showScreen();
        // The home packet is the probe: it follows the failing packet in the same batch, and
        // neither the old screen nor the error screen may get it. Its missing "Received" line
        // shows that the dispatch stopped before reaching it.
        Global::processPackets({c.first, homePacket()});
        EXPECT_EQ(errorRequests, std::vector<ErrorRequest>{c.error});
        EXPECT_TRUE(screen->received.empty());
        auto* errorScreen = static_cast<TestScreen*>(Global::getNetworkedLayer());
        EXPECT_EQ(errorScreen->label, "error");
        EXPECT_TRUE(errorScreen->received.empty());
        EXPECT_TRUE(logged(c.logLine));
        EXPECT_FALSE(logged("Received ID_HOME"));
    }
}

TEST_F(DispatchTest, WithoutAnErrorScreenTheBatchStillEndsAndTheScreenStays) {
    // Registering an empty function takes away the error screen that the fixture installed.
    Global::routes.errorScreen.registerScreen({});
    Network idle;
    Global::net = &idle;
    auto* screen = showScreen();
    Global::processPackets({makePacket(ID_TIMEOUT, {}), homePacket()});
    // The old screen stays current, yet it must not receive the home packet: the batch ends
    // because of the time-out, not because a new screen opened.
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
    EXPECT_TRUE(screen->received.empty());
    EXPECT_TRUE(logged("error No error screen to show \"OOPS, BAD CONNECTION\""));
}

TEST_F(DispatchTest, MatchingTransportVersionIsLoggedAndHandedOn) {
    auto* screen = showScreen();
    // Version 1 equals the client's own, so neither error screen fits. The message is logged as an
    // error, but the batch goes on and the home packet follows it.
    Global::processPackets({makePacket(ID_VERSION, {1}), homePacket()});
    EXPECT_EQ(screen->ids(), (Ids{ID_VERSION, ID_HOME}));
    EXPECT_TRUE(logged("error Received ID_VERSION for matching network versions!"));
    EXPECT_TRUE(errorRequests.empty());
}

TEST_F(DispatchTest, StatusTextIsKeptAndHandedOn) {
    auto* screen = showScreen();
    torvinet::packet status;
    // Must be a modifiable variable, because the serializer uses the same reference for reading
    // and writing.
    std::string text = "MAINTENANCE AT 5";
    Serializer::status(true, status, text);
    Global::processPackets({status});
    EXPECT_EQ(Global::getStatus(), text);
    ASSERT_EQ(screen->ids(), Ids{ID_STATUS});
    // The dispatch has read the text by now, yet the screen gets the packet with its position at
    // the start.
    EXPECT_EQ(screen->received[0].readPos, 0u);
}

TEST_F(DispatchTest, NotificationsGoToTheirCallbacksAndNeverToTheScreen) {
    auto* screen = showScreen();
    std::vector<std::string> calls;
    Global::notifMgr.memberStatusCallback = [&](std::int32_t id, bool online) {
        calls.push_back(std::to_string(id) + (online ? " on" : " off"));
    };
    Global::notifMgr.chatCallback = [&] { calls.push_back("chat"); };
    torvinet::packets batch;
    // Each notification is written into a packet newly added to the batch. The chat one carries id
    // 0, which its callback does not receive.
    for (Notification n : {Notification{NotificationType::MEMBER_ONLINE, 7}, Notification{NotificationType::MEMBER_OFFLINE, 8},
                           Notification{NotificationType::CHAT, 0}})
        Serializer::notification(true, batch.emplace_back(), n);
    batch.push_back(homePacket());
    Global::processPackets(batch);
    EXPECT_EQ(calls, (std::vector<std::string>{"7 on", "8 off", "chat"}));
    // The home packet at the end proves that notifications are withheld one by one and do not end
    // the batch.
    EXPECT_EQ(screen->ids(), Ids{ID_HOME});
}

TEST_F(DispatchTest, PacketsWithoutACurrentScreenAreDroppedWithALogLine) {
    // No screen was shown in this test, so the current screen is null. The packet is still logged
    // as received before it is dropped.
    Global::processPackets({homePacket()});
    EXPECT_TRUE(logged("info Received ID_HOME\ninfo Had message to send to networked layer but none exists!"));
}

}  // namespace
