/*
 * Feeds serialized notifications to a NotificationManager and compares the recorded callback calls
 * and log lines. The fixture's callbacks append short texts such as "7 on" to calls, so one vector
 * shows which callback ran and with what arguments. Further tests cover empty and foreign packets,
 * ownership, and a callback that removes itself.
 */
#include "client/notification_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log_capture_test_support.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"

namespace {

torvinet::packet notificationPacket(std::int32_t type, std::int32_t value) {
    torvinet::packet p;
    // The cast lets a test send numbers that the manager does not recognize, such as 9.
    Notification n{static_cast<NotificationType>(type), value};
    // True writes the record into the packet; processNetwork passes false to read it back.
    Serializer::notification(true, p, n);
    return p;
}

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() {
        manager.memberStatusCallback = [this](std::int32_t id, bool online) {
            calls.push_back(std::to_string(id) + (online ? " on" : " off"));
        };
        manager.chatCallback = [this] { calls.push_back("chat"); };
    }

    NotificationManager manager;
    std::vector<std::string> calls;
    LogCapture log;
};

TEST_F(NotificationManagerTest, EachTypeCallsItsCallbackAndIsConsumed) {
    struct Case {
        std::int32_t type;
        std::int32_t value;
        std::vector<std::string> calls;
        std::string log;
    };
    const std::vector<Case> cases = {
        {1, 7, {"7 on"}, ""},
        {2, 8, {"8 off"}, ""},
        {3, 0, {"chat"}, ""},
        {9, 4, {}, "error Received unrecognized notification of type 9\n"},
        {0, 0, {}, "error Received unrecognized notification of type 0\n"},
    };
    for (const auto& c : cases) {
        calls.clear();
        // The capture lasts for the whole test, so each case compares only the text added after
        // this point.
        const std::string before = log.text();
        auto packet = notificationPacket(c.type, c.value);
        EXPECT_TRUE(manager.processNetwork(packet)) << c.type;
        EXPECT_EQ(calls, c.calls) << c.type;
        EXPECT_EQ(log.text().substr(before.size()), c.log) << c.type;
    }
}

TEST_F(NotificationManagerTest, TruncatedNotificationIsConsumedAsAnUnknownType) {
    auto packet = notificationPacket(1, 7);
    // Removes the whole payload and leaves the id, so the packet still counts as a notification
    // but has no type to read.
    packet.bytes.resize(0);
    EXPECT_TRUE(manager.processNetwork(packet));
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationManagerTest, WithoutCallbacksNotificationsAreStillConsumed) {
    NotificationManager bare;
    for (std::int32_t type : {1, 2, 3}) {
        auto packet = notificationPacket(type, 5);
        EXPECT_TRUE(bare.processNetwork(packet));
    }
    EXPECT_EQ(log.text(), "");
}

TEST_F(NotificationManagerTest, OtherMessagesAreDeclinedUnread) {
    torvinet::packet home;
    home.id = ID_HOME;
    home.bytes = {1, 2, 3};
    EXPECT_FALSE(manager.processNetwork(home));
    // A read position of 0 shows that the id was rejected before any byte was decoded.
    EXPECT_EQ(home.readPos, 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationManagerTest, OwnedCallbackGoesWithItsOwnerOnly) {
    int owner = 0;
    int stranger = 0;
    manager.setMemberStatusCallback(&owner, [this](std::int32_t, bool) { calls.push_back("owned"); });
    // Neither the stranger nor null matches the recorded owner, so the callback must survive both
    // calls and still run below.
    manager.forget(&stranger);
    manager.forget(nullptr);
    auto online = notificationPacket(1, 3);
    manager.processNetwork(online);
    EXPECT_EQ(calls, std::vector<std::string>{"owned"});

    manager.forget(&owner);
    EXPECT_FALSE(manager.memberStatusCallback);
    // The chat callback has no owner, so forget leaves it installed.
    EXPECT_TRUE(manager.chatCallback);
}

TEST_F(NotificationManagerTest, CallbackMayRemoveItselfWhileRunning) {
    std::string seen;
    // Big enough a closure to live on the heap, so running it after it is gone would show.
    manager.memberStatusCallback = [this, &seen, tag = std::string(64, 'm')](std::int32_t id, bool) {
        // Destroys the stored closure; the tag read next survives because processNetwork is
        // running its own copy.
        manager.memberStatusCallback = nullptr;
        seen = tag.substr(0, 1) + std::to_string(id);
    };
    auto online = notificationPacket(1, 11);
    manager.processNetwork(online);
    EXPECT_EQ(seen, "m11");
    EXPECT_FALSE(manager.memberStatusCallback);
}

}  // namespace
