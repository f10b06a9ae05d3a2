#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "protocol/wire_records_social.hpp"

// The rules of the chat's message list, apart from its drawing.
namespace ChatMessages {

// Appends the received messages in order, skipping one whose id equals that of the last kept
// message (a poll that returns it again), then keeps the newest `limit`.
void merge(std::vector<ChatMsg>& kept, const std::vector<ChatMsg>& received, std::size_t limit);
// Empties the text of every kept copy of the message, so that it reads as removed.
void blank(std::vector<ChatMsg>& kept, std::int32_t messageId);
// Not empty and at most `maxCharacters` UTF-8 characters.
bool isSendable(const std::string& text, int maxCharacters);
// Codes 1 and 2 mark the sender's name; any other code is white.
engine::Color3B nameColour(std::int32_t code);
// The message's time relative to the server's, for the bubble.
std::string relativeTime(std::int64_t messageTime, std::uint64_t serverTime);

}  // namespace ChatMessages
