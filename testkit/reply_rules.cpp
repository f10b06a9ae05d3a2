#include "testkit/reply_rules.hpp"

namespace testkit {

Response respond(Script& script, ReplyRules& rules, std::uint8_t requestId) {
    Response response;
    if (rules.closeAfterNext.erase(requestId) > 0) {
        response.closeConnection = true;
        return response;
    }
    if (rules.dropped.contains(requestId)) return response;
    if (auto answer = script.take(requestId)) response.replies = std::move(*answer);
    const auto own = rules.delays.find(requestId);
    response.delay = own != rules.delays.end() ? own->second : rules.delay;
    return response;
}

}  // namespace testkit
