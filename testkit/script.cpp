/*
 * Keeps a queue of answers per request id, moving earlier ones out and copying the last, so that a
 * queue once filled does not run empty.
 */
#include "testkit/script.hpp"

#include <algorithm>
#include <iterator>

#include "protocol/serializer_messages_account.hpp"

namespace testkit {

void Script::add(std::uint8_t requestId, Answer answer, RequestMatch fits) {
    answers_[requestId].push_back({std::move(answer), std::move(fits)});
}

void Script::set(std::uint8_t requestId, Answer answer) {
    auto& queue = answers_[requestId];
    queue.clear();
    queue.push_back({std::move(answer), {}});
}

bool Script::has(std::uint8_t requestId) const { return answers_.contains(requestId); }

std::optional<Answer> Script::take(const torvinet::packet& request) {
    const auto found = answers_.find(request.id);
    if (found == answers_.end()) return std::nullopt;
    auto& queue = found->second;
    const auto fitting = std::find_if(queue.begin(), queue.end(), [&](const Entry& entry) {
        if (!entry.fits) return true;
        // Each match gets a rewound copy, so decoding cannot disturb the caller's packet or the
        // next match.
        torvinet::packet copy = request;
        copy.readPos = 0;
        return entry.fits(std::move(copy));
    });
    if (fitting == queue.end()) return std::nullopt;
    // With A and B queued and both fitting, the first request takes A out; B is then last and is
    // copied for every later request.
    if (std::next(fitting) == queue.end()) return fitting->answer;
    Answer next = std::move(fitting->answer);
    queue.erase(fitting);
    return next;
}

std::optional<Answer> Script::take(std::uint8_t requestId) {
    torvinet::packet request;
    request.id = requestId;
    return take(request);
}

torvinet::packet versionReply(SemVer version) {
    torvinet::packet p;
    Serializer::version(true, p, version);
    return p;
}

}  // namespace testkit
