#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "foundation/semver.hpp"
#include "torvinet/packet.hpp"

namespace testkit {

// The packets sent back for one request, in order.
using Answer = std::vector<torvinet::packet>;

// What the scripted server answers, by request id: a queue of answers that successive requests
// of that id take in turn. The last answer stays and serves every later request, so one answer
// scripts a request for good.
class Script {
public:
    // Queues an answer behind those already scripted for the id.
    void add(std::uint8_t requestId, Answer answer);
    // Replaces everything scripted for the id with this one answer.
    void set(std::uint8_t requestId, Answer answer);
    bool has(std::uint8_t requestId) const;
    // The answer for the next request of the id; nothing when none is scripted.
    std::optional<Answer> take(std::uint8_t requestId);

private:
    std::map<std::uint8_t, std::deque<Answer>> answers_;
};

// The server's side of the version exchange (message 7).
torvinet::packet versionReply(SemVer version);

}  // namespace testkit
