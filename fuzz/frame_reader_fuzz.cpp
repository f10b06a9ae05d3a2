// Feeds an arbitrary byte stream to the frame reader twice: whole, and split at arbitrary points
// with an arbitrary packet limit. Both must yield the same packets and fail at the same place.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "torvinet/frame.hpp"
#include "torvinet/ids.hpp"

namespace {

const std::vector<std::uint8_t> kKey(16, 0x5C);
const std::vector<std::uint8_t> kIv(16, 0xC5);
constexpr std::size_t kMaxPayload = 1 << 16;

struct reader {
    explicit reader(int state) : conn({}) {
        conn.state = state;
        if (!torvinet::cipher_init(false, conn.ctx_dec.get(), kKey, kIv)) std::abort();
    }
    // Reads one piece completely, resuming after each stop at the limit of packets a call.
    bool feed(std::span<const std::uint8_t> piece, std::size_t max_packets) {
        while (!failed) {
            // The limit counts what `out` holds, so each call allows max_packets more.
            const torvinet::frame_reading how{3, max_packets == 0 ? 0 : out.size() + max_packets, kMaxPayload, {}};
            const std::size_t left = piece.size();
            const int result = torvinet::read_frames(conn, piece, out, how);
            if (piece.size() > left) std::abort();
            failed = result == torvinet::step_failed;
            if (result == torvinet::step_waiting) {
                if (!piece.empty()) std::abort();
                break;
            }
        }
        return !failed;
    }
    torvinet::conn_info conn;
    torvinet::packets out;
    bool failed = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int state = input.ConsumeBool() ? torvinet::state_connected : torvinet::state_versioned;
    const std::size_t max_packets = input.ConsumeIntegralInRange<std::size_t>(0, 3);
    std::vector<std::size_t> cuts(input.ConsumeIntegralInRange<std::size_t>(0, 16));
    for (std::size_t& cut : cuts) cut = input.ConsumeIntegralInRange<std::size_t>(1, 64);
    const std::vector<std::uint8_t> stream = input.ConsumeRemainingBytes<std::uint8_t>();

    reader whole(state), split(state);
    whole.feed(stream, 0);
    std::span<const std::uint8_t> rest(stream);
    for (const std::size_t cut : cuts) {
        const std::size_t count = std::min(cut, rest.size());
        split.feed(rest.first(count), max_packets);
        rest = rest.subspan(count);
    }
    split.feed(rest, max_packets);

    if (whole.failed != split.failed || whole.out.size() != split.out.size()) std::abort();
    for (std::size_t i = 0; i < whole.out.size(); ++i) {
        const torvinet::packet& a = whole.out[i];
        const torvinet::packet& b = split.out[i];
        if (a.id != b.id || a.bytes != b.bytes || a.bytes.size() > kMaxPayload || torvinet::is_local_event(a.id)) {
            std::abort();
        }
    }
    return 0;
}
