/*
 * Holds the chat's list, text and colour rules as functions without state of their own: merge and
 * blank change the caller's list in place, the others work out a value from their arguments.
 */
#include "social/chat_messages.hpp"

#include <cstddef>

#include "foundation/rules_text.hpp"
#include "foundation/saturating.hpp"
#include "foundation/time_conversion.hpp"

namespace ChatMessages {

void merge(std::vector<ChatMsg>& kept, const std::vector<ChatMsg>& received, std::size_t limit) {
    for (const ChatMsg& message : received) {
        if (!kept.empty() && kept.back().messageId == message.messageId) continue;
        kept.push_back(message);
    }
    // The oldest are at the front: five messages with a limit of 3 lose the first two.
    if (kept.size() > limit) kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(limit));
}

void blank(std::vector<ChatMsg>& kept, std::int32_t messageId) {
    for (ChatMsg& message : kept)
        if (message.messageId == messageId) message.text.clear();
}

bool isSendable(const std::string& text, int maxCharacters) {
    return !text.empty() && strlen_utf8(text) <= maxCharacters;
}

engine::Color3B nameColour(std::int32_t code) {
    switch (code) {
        case 1: return {0, 228, 255};
        case 2: return {255, 47, 96};
        default: return engine::kColorWhite;
    }
}

std::string relativeTime(std::int64_t messageTime, std::uint64_t serverTime) {
    // A message from the past gives a negative difference: 940 against 1000 is -60.
    return TimeConversion::relTimeStr(saturatingSubtract(messageTime, saturate<std::int64_t>(serverTime)), true);
}

}  // namespace ChatMessages
