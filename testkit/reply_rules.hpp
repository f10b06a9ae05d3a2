#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>

#include "testkit/script.hpp"

namespace testkit {

// The test's knobs on how requests are answered.
struct ReplyRules {
    // Before every reply, unless the request id has a delay of its own.
    std::chrono::milliseconds delay{0};
    std::map<std::uint8_t, std::chrono::milliseconds> delays;
    // Requests of these ids get no answer.
    std::set<std::uint8_t> dropped;
    // The next request of each of these ids ends its connection instead of being answered.
    std::set<std::uint8_t> closeAfterNext;
};

// What the server does with one request.
struct Response {
    bool closeConnection = false;
    // Empty: nothing is sent.
    Answer replies;
    std::chrono::milliseconds delay{0};
};

// Takes the answer from the script and spends a close-after rule that the request meets.
Response respond(Script& script, ReplyRules& rules, const torvinet::packet& request);

}  // namespace testkit
