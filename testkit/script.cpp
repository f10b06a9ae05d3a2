#include "testkit/script.hpp"

#include "protocol/serializer_messages_account.hpp"

namespace testkit {

void Script::add(std::uint8_t requestId, Answer answer) { answers_[requestId].push_back(std::move(answer)); }

void Script::set(std::uint8_t requestId, Answer answer) {
    auto& queue = answers_[requestId];
    queue.clear();
    queue.push_back(std::move(answer));
}

bool Script::has(std::uint8_t requestId) const { return answers_.contains(requestId); }

std::optional<Answer> Script::take(std::uint8_t requestId) {
    const auto found = answers_.find(requestId);
    if (found == answers_.end()) return std::nullopt;
    auto& queue = found->second;
    if (queue.size() == 1) return queue.front();
    Answer next = std::move(queue.front());
    queue.pop_front();
    return next;
}

torvinet::packet versionReply(SemVer version) {
    torvinet::packet p;
    Serializer::version(true, p, version);
    return p;
}

}  // namespace testkit
