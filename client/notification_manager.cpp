/*
 * Decodes notification packets and dispatches them by type to the member-status or chat callback.
 * A member-status callback can be tied to an owner, whose forget call removes it; packets with
 * other ids are refused unread.
 */
#include "client/notification_manager.hpp"

#include <utility>

#include "foundation/log.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"

void NotificationManager::setMemberStatusCallback(const void* owner, MemberStatusCallback callback) {
    // One owner is kept: a later call replaces owner and callback, and the earlier owner's forget
    // then does nothing.
    memberStatusOwner_ = owner;
    memberStatusCallback = std::move(callback);
}

void NotificationManager::forget(const void* owner) {
    // Without the null test, forget(nullptr) would match the unset owner and clear a callback that
    // was assigned directly.
    if (!owner || owner != memberStatusOwner_) return;
    memberStatusOwner_ = nullptr;
    memberStatusCallback = nullptr;
}

bool NotificationManager::processNetwork(torvinet::packet& packet) {
    if (packet.id != ID_NOTIFICATION) return false;
    Notification notification;
    Serializer::notification(false, packet, notification);
    // Called through copies: a callback may replace itself while it runs.
    switch (notification.type) {
        case NotificationType::MEMBER_ONLINE:
        case NotificationType::MEMBER_OFFLINE:
            if (auto callback = memberStatusCallback)
                callback(notification.value, notification.type == NotificationType::MEMBER_ONLINE);
            break;
        case NotificationType::CHAT:
            if (auto callback = chatCallback) callback();
            break;
        default:
            gameLog().error("Received unrecognized notification of type {}", static_cast<std::int32_t>(notification.type));
            break;
    }
    return true;
}
