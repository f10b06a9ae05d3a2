/*
 * Turns a byte stream into packets and packets into frames: an id byte, a length of one to nine
 * bytes, then the payload, encrypted for application ids; a heartbeat is its id byte alone.
 * read_frames() steps through the four stages held in conn.r, so a frame may stop at any byte and
 * go on with the next read. For long payloads the caller can instead ask payload_room() for space,
 * fill it from the socket and report it to payload_arrived(). A refused frame leaves the stream at
 * no known boundary, so the connection cannot go on after step_failed.
 */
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
// The rest of a payload at least this long is read from the socket straight into its buffer.
constexpr std::size_t kDirectReadFrom = 16 * 1024;
// A connection keeps a payload buffer up to this size for its next frames.
constexpr std::size_t kKeptPayloadBuffer = 256 * 1024;

std::size_t length_prefix_size(std::uint8_t first) {
    switch (first) {
        case 0xFB: return 2;
        case 0xFC: return 3;
        case 0xFD: return 5;
        case 0xFE: return 9;
        default: return 1;
    }
}

// The shortest length form: one byte up to 250, else a marker and 1, 2, 4 or 8 bytes.
std::size_t encode_length(std::uint64_t value, std::uint8_t (&out)[max_length_prefix]) {
    if (value <= 250) {
        out[0] = static_cast<std::uint8_t>(value);
        return 1;
    }
    const std::size_t width = value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFFu ? 4 : 8;
    out[0] = width == 1 ? 0xFB : width == 2 ? 0xFC : width == 4 ? 0xFD : 0xFE;
    // Big-endian, filled from the last byte back: 300 has width 2, so out[2] gets 0x2C, out[1]
    // gets 0x01, and the prefix is 0xFC 0x01 0x2C. The smallest marked value, 251, becomes 0xFB
    // 0xFB.
    for (std::size_t i = 0; i < width; ++i) out[width - i] = static_cast<std::uint8_t>(value >> (8 * i));
    return width + 1;
}

std::uint64_t decode_length(const std::uint8_t* prefix, std::size_t size) {
    if (size == 1) return prefix[0];
    std::uint64_t value = 0;
    // The marker is skipped: 0xFC 0x01 0x2C gives 0x01, then 0x012C, which is 300.
    for (std::size_t i = 1; i < size; ++i) value = value << 8 | prefix[i];
    return value;
}

int refuse(const std::string& why) {
    log_event(log_level::error, why);
    return step_failed;
}

// The payload buffer grows by doubling, or at once to what has already arrived, so a declared
// length alone never allocates more than 64 KiB or twice the bytes received.
void grow_payload(receive_state& r, std::size_t available) {
    const std::size_t needed = static_cast<std::size_t>(r.req);
    if (r.payload.capacity() >= needed) return;
    const std::size_t arrived = static_cast<std::size_t>(r.recvd) + available;
    r.payload.reserve(std::min(needed, std::max({r.payload.capacity() * 2, arrived, kFirstPayloadBuffer})));
}

void begin_frame(receive_state& r) {
    r.stage = 0;
    r.recvd = 0;
    r.req = 1;
}

void complete(conn_info& conn, packet p, packets& out, const frame_reading& how) {
    p.id = conn.r.id;
    p.fd = how.socket;
    trace("Received mid %u from %d", static_cast<unsigned>(p.id), how.socket);
    if (is_application_id(p.id)) trace("Decrypting mid %u from %d", static_cast<unsigned>(p.id), how.socket);
    out.push_back(std::move(p));
    begin_frame(conn.r);
    // Set when a frame is whole, so completing one refreshes it but the bytes of an unfinished one
    // do not.
    conn.last_receive = how.now;
}

bool decrypt_in_place(conn_info& conn, std::uint8_t* bytes, std::size_t count) {
    // Counter mode keeps its position between calls, so ctx_dec must see each application payload
    // byte once and in order of arrival; other ids pass untouched and do not move it.
    return !is_application_id(conn.r.id) || cipher_run(conn.ctx_dec.get(), bytes, count, bytes);
}

int read_id(conn_info& conn, std::span<const std::uint8_t>& input, packets& out, const frame_reading& how) {
    receive_state& r = conn.r;
    const std::uint8_t id = input.front();
    input = input.subspan(1);
    r.id = id;
    if (id == id_heartbeat) {
        complete(conn, packet{}, out, how);
        return step_done;
    }
    // These ids are events made on this side by local_event(); taken from the wire, one would look
    // to the owner like a real event.
    if (is_local_event(id)) return refuse("Received local event id " + std::to_string(id) + " on the wire");
    if (is_application_id(id) && conn.state != state_connected) {
        return refuse("Received application packet " + std::to_string(id) + " before the handshake completed");
    }
    r.stage = 1;
    r.recvd = 0;
    r.req = 1;
    r.started = how.now;
    return step_done;
}

int read_length_intro(receive_state& r, std::span<const std::uint8_t>& input) {
    const std::uint8_t first = input.front();
    input = input.subspan(1);
    r.prefix[0] = first;
    r.stage = 2;
    // The intro byte counts toward the prefix, so a length of 5 has recvd and req both at 1 and
    // stage 2 ends without more input.
    r.recvd = 1;
    if (first == kInvalidIntro) return refuse("Invalid intro byte!");
    r.req = length_prefix_size(first);
    return step_done;
}

int read_length_rest(receive_state& r, std::span<const std::uint8_t>& input, std::size_t max_payload) {
    const std::size_t count = std::min(input.size(), static_cast<std::size_t>(r.req - r.recvd));
    std::copy_n(input.begin(), count, r.prefix + static_cast<std::size_t>(r.recvd));
    input = input.subspan(count);
    r.recvd = r.recvd + count;
    if (r.recvd < r.req) return step_waiting;
    const std::uint64_t length = decode_length(r.prefix, static_cast<std::size_t>(r.req));
    if (length > max_payload) {
        return refuse("Frame length " + std::to_string(length) + " above the maximum " + std::to_string(max_payload));
    }
    r.stage = 3;
    r.recvd = 0;
    r.req = length;
    return step_done;
}

bool take_payload_piece(conn_info& conn, std::uint8_t* piece, std::size_t count) {
    conn.r.payload.commit(count);
    conn.r.recvd = conn.r.recvd + count;
    return decrypt_in_place(conn, piece, count);
}

// Hands over a payload gathered in the connection's buffer, which stays for the next frames.
void complete_gathered(conn_info& conn, packets& out, const frame_reading& how) {
    receive_state& r = conn.r;
    packet p;
    p.bytes.assign(r.payload.data(), r.payload.data() + r.payload.size());
    r.payload.clear();
    // Has an effect on an emptied buffer alone, hence the clear() first.
    r.payload.release_above(kKeptPayloadBuffer);
    complete(conn, std::move(p), out, how);
}

// A payload wholly in the input becomes the packet's bytes at once; one split across reads
// gathers in the connection's payload buffer, decrypted piece by piece.
int read_payload(conn_info& conn, std::span<const std::uint8_t>& input, packets& out, const frame_reading& how) {
    receive_state& r = conn.r;
    const auto size = static_cast<std::size_t>(r.req);
    packet p;
    // A length of zero passes this test with empty input too, giving a packet without bytes. Once
    // a piece has been gathered recvd is above zero, and the rest must follow it into the buffer
    // even if it is all here.
    if (r.recvd == 0 && input.size() >= size) {
        p.bytes.assign(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(size));
        input = input.subspan(size);
        if (!decrypt_in_place(conn, p.bytes.data(), size)) return refuse("Unable to decrypt a received packet");
    } else {
        if (input.empty()) return step_waiting;
        grow_payload(r, input.size());
        const std::size_t count = std::min(input.size(), size - static_cast<std::size_t>(r.recvd));
        std::uint8_t* piece = r.payload.room(count);
        std::copy_n(input.begin(), count, piece);
        input = input.subspan(count);
        if (!take_payload_piece(conn, piece, count)) return refuse("Unable to decrypt a received packet");
        if (r.recvd < r.req) return step_waiting;
        complete_gathered(conn, out, how);
        return step_done;
    }
    complete(conn, std::move(p), out, how);
    return step_done;
}

}  // namespace

std::span<std::uint8_t> payload_room(conn_info& conn, std::size_t at_most) {
    receive_state& r = conn.r;
    // An empty span tells the caller to use the ordinary path. Of a 40 KiB payload with 30 KiB
    // received, 10 KiB are left, below the 16 KiB threshold.
    if (r.stage != 3 || r.req - r.recvd < kDirectReadFrom) return {};
    grow_payload(r, kFirstPayloadBuffer);
    const std::size_t count =
        std::min({at_most, static_cast<std::size_t>(r.req - r.recvd), r.payload.capacity() - r.payload.size()});
    return {r.payload.room(count), count};
}

int payload_arrived(conn_info& conn, std::size_t count, packets& out, const frame_reading& how) {
    receive_state& r = conn.r;
    // The bytes must already lie in the span from payload_room(), with the buffer unchanged since,
    // because their place is worked out again from its size.
    if (!take_payload_piece(conn, r.payload.data() + r.payload.size(), count)) {
        return refuse("Unable to decrypt a received packet");
    }
    if (r.recvd < r.req) return step_waiting;
    complete_gathered(conn, out, how);
    // Waiting is the answer even after a whole packet, as there is no input here to go on with;
    // step_done means the packet limit is reached.
    return how.max_packets != 0 && out.size() >= how.max_packets ? step_done : step_waiting;
}

int read_frames(conn_info& conn, std::span<const std::uint8_t>& input, packets& out, const frame_reading& how) {
    receive_state& r = conn.r;
    for (;;) {
        // Packets already in out count toward the limit. Input that is not consumed stays in the
        // caller's span, for a later call.
        if (how.max_packets != 0 && out.size() >= how.max_packets) return step_done;
        // The id and the first length byte need input; a finished length or an empty payload
        // completes without any.
        if (input.empty() && r.stage < 2) return step_waiting;
        int result = step_done;
        switch (r.stage) {
            case 0: result = read_id(conn, input, out, how); break;
            case 1: result = read_length_intro(r, input); break;
            case 2: result = read_length_rest(r, input, how.max_payload); break;
            default: result = read_payload(conn, input, out, how); break;
        }
        if (result != step_done) return result;
    }
}

bool append_frame(conn_info& conn, const packet& p, byte_buffer& frame) {
    frame.append(&p.id, 1);
    if (p.id == id_heartbeat) return true;
    std::uint8_t prefix[max_length_prefix];
    // encode_length() fills prefix while the arguments are evaluated, so append() sees the
    // finished bytes.
    frame.append(prefix, encode_length(p.bytes.size(), prefix));
    if (!is_application_id(p.id)) {
        frame.append(p.bytes.data(), p.bytes.size());
        return true;
    }
    // Encrypts straight into the frame. On failure the id, the length and unset payload bytes are
    // already appended, so the caller must not send them.
    return cipher_run(conn.ctx_enc.get(), p.bytes.data(), p.bytes.size(), frame.append(p.bytes.size()));
}

}  // namespace torvinet
