/*
 * Decides what becomes of one request: closing ranks above dropping, and neither uses up a
 * scripted answer.
 */
#include "testkit/reply_rules.hpp"

namespace testkit {

Response respond(Script& script, ReplyRules& rules, const torvinet::packet& request) {
    const std::uint8_t requestId = request.id;
    Response response;
    if (rules.closeAfterNext.erase(requestId) > 0) {
        response.closeConnection = true;
        return response;
    }
    if (rules.dropped.contains(requestId)) return response;
    if (auto answer = script.take(request)) response.replies = std::move(*answer);
    // An own delay of 0 ms still beats a general one of 50 ms.
    const auto own = rules.delays.find(requestId);
    response.delay = own != rules.delays.end() ? own->second : rules.delay;
    return response;
}

}  // namespace testkit
