#pragma once

#include <cstdint>
#include <functional>

#include "torvinet/packet.hpp"

// Turns the server's notification message (52) into calls of the callbacks that screens
// install. Main thread only.
class NotificationManager {
public:
    using MemberStatusCallback = std::function<void(std::int32_t userId, bool online)>;
    using ChatCallback = std::function<void()>;

    // A team member came on line (true) or went off line; the team overview screen's.
    MemberStatusCallback memberStatusCallback;
    // New chat messages; the menu bar's, cleared by the bar when it goes.
    ChatCallback chatCallback;

    // A member-status callback that goes when its owner does: the screen that installs it
    // usually captures itself.
    void setMemberStatusCallback(const void* owner, MemberStatusCallback callback);
    // Drops the callbacks the owner installed; every screen calls it as it is destroyed.
    void forget(const void* owner);

    // True when the packet was a notification, which is consumed even with no callback set.
    bool processNetwork(torvinet::packet& packet);

private:
    const void* memberStatusOwner_ = nullptr;
};
