#pragma once

#include <vector>

#include "torvinet/packet.hpp"
#include "torvinet/time_source.hpp"

namespace testkit {

// Replies waiting for their time, in the order they were answered.
class HeldReplies {
public:
    void hold(int socket, torvinet::time_source::time_point due, std::vector<torvinet::packet> replies);
    // Takes out every reply whose time has come, oldest answer first.
    std::vector<torvinet::packet> takeDue(torvinet::time_source::time_point now);
    // Forgets the replies of a connection that has ended, so that a later connection given the
    // same socket number never receives them.
    void forget(int socket);

private:
    struct Held {
        torvinet::time_source::time_point due;
        torvinet::packet reply;
    };
    std::vector<Held> held_;
};

}  // namespace testkit
