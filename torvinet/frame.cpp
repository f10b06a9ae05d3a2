#include "torvinet/frame.hpp"

#include <algorithm>
#include <string>

#include "torvinet/ids.hpp"
#include "torvinet/log.hpp"
#include "torvinet/trace.hpp"

namespace torvinet {

namespace {

constexpr std::uint8_t kInvalidIntro = 0xFF;
// Payloads up to this size get their whole buffer at once.
constexpr std::size_t kFirstPayloadBuffer = 64 * 1024;

std::size_t length_prefix_size(std::uint8_t first) {
    switch (first) {
        case 0xFB: return 2;
        case 0xFC: return 3;
        case 0xFD: return 5;
        case 0xFE: return 9;
        default: return 1;
    }
}

int refuse(const std::string& why) {
    log_event(log_level::error, why);
    return step_failed;
}

// Copies what the current stage still needs, as far as the input goes.
void take(std::span<const std::uint8_t>& input, receive_state& r) {
    const std::size_t wanted = static_cast<std::size_t>(r.req - r.recvd);
    const std::size_t room = r.pkt.bytes.size() - static_cast<std::size_t>(r.recvd);
    const std::size_t count = std::min({input.size(), wanted, room});
    std::copy_n(input.begin(), count, r.pkt.bytes.begin() + static_cast<std::ptrdiff_t>(r.recvd));
    input = input.subspan(count);
    r.recvd = r.recvd + count;
}

// Grows the payload buffer by doubling, or at once to what has already arrived, so a declared
// length alone never allocates more than 64 KiB or twice the bytes received.
void grow_payload(receive_state& r, std::size_t available) {
    std::vector<std::uint8_t>& bytes = r.pkt.bytes;
    if (bytes.size() >= r.req) return;
    const std::size_t arrived = static_cast<std::size_t>(r.recvd) + available;
    bytes.resize(std::min<std::size_t>(r.req, std::max({bytes.size() * 2, arrived, kFirstPayloadBuffer})));
}

int read_id(conn_info& conn, std::span<const std::uint8_t>& input) {
    receive_state& r = conn.r;
    const std::uint8_t id = input.front();
    input = input.subspan(1);
    r.pkt.id = id;
    if (id == id_heartbeat) {
        r.req = 0;
        r.stage = 3;
        return step_done;
    }
    if (is_local_event(id)) return refuse("Received local event id " + std::to_string(id) + " on the wire");
    if (is_application_id(id) && conn.state != state_connected) {
        return refuse("Received application packet " + std::to_string(id) + " before the handshake completed");
    }
    r.stage = 1;
    r.recvd = 0;
    r.req = 1;
    return step_done;
}

int read_length_intro(receive_state& r, std::span<const std::uint8_t>& input) {
    const std::uint8_t first = input.front();
    input = input.subspan(1);
    r.pkt.bytes[0] = first;
    r.stage = 2;
    r.recvd = 1;
    if (first == kInvalidIntro) return refuse("Invalid intro byte!");
    r.req = length_prefix_size(first);
    return step_done;
}

int finish_length(receive_state& r, std::size_t max_payload) {
    len_t length;
    r.pkt.readPos = 0;
    r.pkt.srlz(false, length);
    r.pkt.readPos = 0;
    if (length.value > max_payload) {
        return refuse("Frame length " + std::to_string(length.value) + " above the maximum " +
                      std::to_string(max_payload));
    }
    r.stage = 3;
    r.recvd = 0;
    r.req = length;
    return step_done;
}

}  // namespace

bool recv_packet(conn_info& conn, packets& out, const frame_reading& how) {
    packet& p = conn.r.pkt;
    p.readPos = 0;
    p.bytes.resize(static_cast<std::size_t>(conn.r.req));
    p.fd = how.socket;
    trace("Received mid %u from %d", static_cast<unsigned>(p.id), how.socket);
    if (is_application_id(p.id)) {
        trace("Decrypting mid %u from %d", static_cast<unsigned>(p.id), how.socket);
        if (!cipher(conn.ctx_dec.get(), p.bytes, p.bytes)) return false;
    }
    out.push_back(std::move(p));
    conn.r = receive_state{};
    conn.last_receive = how.now;
    return true;
}

int read_frames(conn_info& conn, std::span<const std::uint8_t>& input, packets& out, const frame_reading& how) {
    receive_state& r = conn.r;
    for (;;) {
        int result = step_done;
        switch (r.stage) {
            case 0:
                if (input.empty()) return step_waiting;
                result = read_id(conn, input);
                break;
            case 1:
                if (input.empty()) return step_waiting;
                result = read_length_intro(r, input);
                break;
            case 2:
                take(input, r);
                if (r.recvd < r.req) return step_waiting;
                result = finish_length(r, how.max_payload);
                break;
            default:
                if (r.recvd < r.req) {
                    if (input.empty()) return step_waiting;
                    grow_payload(r, input.size());
                    take(input, r);
                    break;
                }
                if (!recv_packet(conn, out, how)) return refuse("Unable to decrypt a received packet");
                if (how.max_packets != 0 && out.size() >= how.max_packets) return step_done;
                break;
        }
        if (result != step_done) return result;
    }
}

bool append_frame(conn_info& conn, const packet& p, streambuffer& frame) {
    frame.bytes.push_back(p.id);
    if (p.id == id_heartbeat) return true;
    len_t length = p.bytes.size();
    frame.srlz(true, length);
    if (!is_application_id(p.id)) {
        frame.bytes.insert(frame.bytes.end(), p.bytes.begin(), p.bytes.end());
        return true;
    }
    const std::size_t start = frame.bytes.size();
    frame.bytes.resize(start + p.bytes.size());
    return cipher_run(conn.ctx_enc.get(), p.bytes.data(), p.bytes.size(), frame.bytes.data() + start);
}

}  // namespace torvinet
