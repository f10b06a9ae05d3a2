/*
 * Buffers replies until their due time. The socket number stamped on each reply is what later
 * tells where to send it or whether to forget it.
 */
#include "testkit/held_replies.hpp"

#include <algorithm>

namespace testkit {

void HeldReplies::hold(int socket, torvinet::time_source::time_point due, std::vector<torvinet::packet> replies) {
    for (torvinet::packet& reply : replies) {
        reply.fd = socket;
        held_.push_back({due, std::move(reply)});
    }
}

std::vector<torvinet::packet> HeldReplies::takeDue(torvinet::time_source::time_point now) {
    std::vector<torvinet::packet> due;
    std::vector<Held> waiting;
    for (Held& h : held_) {
        // A due time equal to now counts, so a reply held without delay leaves at the next call.
        if (h.due <= now)
            due.push_back(std::move(h.reply));
        else
            waiting.push_back(std::move(h));
    }
    held_ = std::move(waiting);
    return due;
}

void HeldReplies::forget(int socket) {
    std::erase_if(held_, [socket](const Held& h) { return h.reply.fd == socket; });
}

}  // namespace testkit
