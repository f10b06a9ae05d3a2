// Reads arbitrary bytes as a chosen sequence of stream-buffer fields: no read may pass the end
// or move backwards, and every value read must survive being written and read again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "torvinet/streambuffer.hpp"

namespace {

// Reads one T from the shared buffer, advancing it, then writes that value to an empty buffer and
// reads it back. The value must hold up even when the input ran out during the first read.
template <typename T>
void read_and_round_trip(torvinet::streambuffer& buffer) {
    T value{};
    buffer.srlz(false, value);
    torvinet::streambuffer again;
    again.srlz(true, value);
    T reread{};
    again.srlz(false, reread);
    // Leftover bytes mean that the writer produced more than the reader consumes, which would
    // shift every field after this one.
    if (!(reread == value) || again.remaining() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // The field choices are taken first, since ConsumeRemainingBytes below empties the input.
    const std::vector<std::uint8_t> fields = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 24));
    torvinet::streambuffer buffer;
    buffer.bytes = input.ConsumeRemainingBytes<std::uint8_t>();
    using read_step = void (*)(torvinet::streambuffer&);
    // A field byte picks its entry modulo the table's 13 entries: 14 gives index 1, bool.
    // Reordering or adding entries changes what saved inputs exercise.
    static constexpr read_step kReads[] = {
        read_and_round_trip<torvinet::len_t>, read_and_round_trip<bool>,          read_and_round_trip<std::int8_t>,
        read_and_round_trip<std::uint8_t>,    read_and_round_trip<std::int16_t>,  read_and_round_trip<std::uint16_t>,
        read_and_round_trip<std::int32_t>,    read_and_round_trip<std::uint32_t>, read_and_round_trip<std::int64_t>,
        read_and_round_trip<std::uint64_t>,   read_and_round_trip<float>,         read_and_round_trip<std::string>,
        read_and_round_trip<std::vector<std::uint8_t>>,
    };
    for (const std::uint8_t field : fields) {
        const std::uint32_t before = buffer.readPos;
        kReads[field % std::size(kReads)](buffer);
        // An unchanged position is accepted, as a read at the end of the buffer may consume
        // nothing.
        if (buffer.readPos < before || buffer.readPos > buffer.bytes.size()) std::abort();
    }
    return 0;
}
