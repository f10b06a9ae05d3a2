#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "foundation/semver.hpp"
#include "torvinet/packet.hpp"

namespace testkit {

// The packets sent back for one request, in order.
using Answer = std::vector<torvinet::packet>;

// Whether an answer fits a request; it gets its own copy of the request, read from the start,
// to decode with the request's Serializer function.
using RequestMatch = std::function<bool(torvinet::packet request)>;

// What the scripted server answers, by request id: a queue of answers that successive requests
// of that id take in turn. A request takes the first queued answer that fits it (an answer
// without a match fits every request). The last answer queued stays and serves every later
// request it fits, so one answer scripts a request for good.
class Script {
public:
    // Queues an answer behind those already scripted for the id.
    void add(std::uint8_t requestId, Answer answer, RequestMatch fits = {});
    // Replaces everything scripted for the id with this one answer.
    void set(std::uint8_t requestId, Answer answer);
    bool has(std::uint8_t requestId) const;
    // The answer for the request; nothing when none scripted for its id fits it.
    std::optional<Answer> take(const torvinet::packet& request);
    // The answer for a request of the id without a body.
    std::optional<Answer> take(std::uint8_t requestId);

private:
    struct Entry {
        Answer answer;
        RequestMatch fits;
    };
    std::map<std::uint8_t, std::deque<Entry>> answers_;
};

// The server's side of the version exchange (message 7).
torvinet::packet versionReply(SemVer version);

}  // namespace testkit
