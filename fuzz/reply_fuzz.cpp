// Reads arbitrary bytes as a server reply: the first byte is the message id that picks the reader,
// the rest is the payload. No read may pass the end, and what was read must survive being written
// and read again: the reader and the writer of a reply agree on every tail and every count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/log.hpp"
#include "protocol/serializer_messages_testing.hpp"

// A prize travels as its type and the fields that type carries, so two prizes are the same reply
// when they are the same on the wire (a card prize without a proto id, for one, loses its card).
bool operator==(const AnyPrize& a, const AnyPrize& b) {
    namespace tmsg = testing_messages;
    return tmsg::recordBytes(Serializer::anyPrize, a) == tmsg::recordBytes(Serializer::anyPrize, b);
}

namespace {

const std::vector<std::uint8_t>& readerIds() {
    static const std::vector<std::uint8_t> ids = [] {
        std::vector<std::uint8_t> v;
        Serializer::forEachReplyReader([&](const auto& reader) { v.push_back(reader.id()); });
        return v;
    }();
    return ids;
}

template <class Reader>
void readWriteRead(const Reader& reader, std::uint8_t id, const std::uint8_t* payload, std::size_t size) {
    using Values = typename Reader::Values;
    torvinet::packet input = testing_messages::received(id, testing_messages::Bytes(payload, payload + size));
    Values first{};
    reader.read(input, first);
    if (input.readPos > input.bytes.size()) std::abort();

    torvinet::packet echo;
    reader.write(echo, first);
    if (echo.id != id) std::abort();
    torvinet::packet again = testing_messages::received(id, echo.bytes);
    Values second{};
    reader.read(again, second);
    if (again.remaining() != 0) std::abort();
    if (!(second == first)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Hostile payloads are logged as errors by design; writing them out would only slow the search.
    gameLog().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<std::uint8_t>& ids = readerIds();
    std::size_t index = 0;
    Serializer::forEachReplyReader([&](const auto& reader) {
        if (ids[index++] == data[0]) readWriteRead(reader, data[0], data + 1, size - 1);
    });
    return 0;
}
