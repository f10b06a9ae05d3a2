// wiredump ID HEX: decodes one reply payload (as hex digits, spaces allowed) with the reader of
// message ID and prints its fields. Protocol errors met while reading go to stderr.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/stdout_sinks.h>

#include "foundation/log.hpp"
#include "protocol/tools/wiredump_records.hpp"

namespace {

// Exit status for bad arguments and for an id without a reader. Bytes left unread after decoding
// do not change the status from 0.
constexpr int kUsageError = 2;

// The whole text must be a number: from_chars stops at the first other character, so "12x" fails
// the end check. 300 is refused because the cast would turn it into 44.
std::optional<std::uint8_t> parseId(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// Spaces are dropped before digits are paired, so "0 1f f" gives 01 ff. An empty text is a valid,
// empty payload.
std::optional<std::vector<std::uint8_t>> parseHex(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c == ' ') continue;
        // A negative char would be undefined behaviour in isxdigit, hence the cast.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        digits += c;
    }
    if (digits.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(digits.size() / 2);
    // The results need no check, as each character has passed isxdigit.
    for (std::size_t i = 0; i < bytes.size(); ++i) std::from_chars(&digits[2 * i], &digits[2 * i + 2], bytes[i], 16);
    return bytes;
}

int fail(const std::string& message) {
    std::cerr << "wiredump: " << message << "\n";
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: wiredump ID HEX");
    const std::optional<std::uint8_t> id = parseId(argv[1]);
    if (!id) return fail("not a message id: " + std::string(argv[1]));
    const std::optional<std::vector<std::uint8_t>> payload = parseHex(argv[2]);
    if (!payload) return fail("not hex bytes (pairs of hex digits): " + std::string(argv[2]));

    spdlog::logger& log = gameLog();
    // Replaces the log's sinks, so protocol errors stay out of the decoded text on stdout.
    log.sinks().assign({std::make_shared<spdlog::sinks::stderr_sink_st>()});
    log.set_pattern("wiredump: %v");

    bool found = false;
    Serializer::forEachReplyReader([&](const auto& reader) {
        // The callback is called per reader and cannot end the walk, so the flag makes later
        // matches do nothing.
        if (found || reader.id() != *id) return;
        found = true;
        torvinet::packet p;
        p.id = *id;
        p.bytes = *payload;
        typename std::decay_t<decltype(reader)>::Values values{};
        reader.read(p, values);
        std::cout << reader.name << " (" << int(*id) << " " << getMessageIDStr(*id) << "), " << p.bytes.size()
                  << " bytes\n";
        WireText text(std::cout);
        std::apply(
            [&](const auto&... v) {
                // The comma fold runs from left to right, which pairs each name with its value;
                // fieldNames needs an entry per value.
                std::size_t i = 0;
                (text.field(reader.fieldNames[i++], v), ...);
            },
            values);
        if (p.remaining() != 0) std::cout << p.remaining() << " bytes left unread\n";
    });
    if (!found)
        return fail("no reply reader for message id " + std::to_string(*id) + " (" + getMessageIDStr(*id) + ")");
    return 0;
}
