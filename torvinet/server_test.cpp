/*
 * Drives a real server over loopback TCP from one thread, with time held by a manual clock.
 * server_rig owns the clock, the server and the packets gathered so far, and its helpers poll the
 * server while they wait, because nothing moves in it otherwise. Raw sockets send hand-written
 * frames to check exact bytes, refusals and closes, while the real client checks that both ends
 * agree. To test a time limit, advance the clock and then poll, since limits are noticed inside a
 * poll.
 */
#include "torvinet/server.hpp"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <sys/socket.h>

#include "torvinet/client.hpp"
#include "torvinet/frame.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/tools/loopback.hpp"
#include "torvinet/tools/manual_clock.hpp"
#include "torvinet/tools/poll_until.hpp"
#include "torvinet/tools/shared_keys.hpp"
#include "torvinet/tools/test_support.hpp"

namespace torvinet {
namespace {

using bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Whole frames as they travel: id, payload length, payload. The long form announces 6 bytes and
// carries six.
const bytes kVersionOne{0x01, 0x01, 0x01};
const bytes kLongVersion{0x01, 0x06, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};

bytes cat(bytes a, const bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The key offer as it must travel: id 2, the frame length, then the DER key as a length and bytes.
bytes expected_key_offer() {
    const bytes der = der_public_key(read_pem_key(true, tools::shared_keys().public_path()).get());
    // The prefixes below hold for this size alone: 294 is 0x0126, and with the 3 bytes of its own
    // length prefix the frame is 297, or 0x0129.
    EXPECT_EQ(der.size(), 294u);
    return cat({0x02, 0xFC, 0x01, 0x29, 0xFC, 0x01, 0x26}, der);
}

struct server_rig {
    explicit server_rig(std::int64_t heartbeat = 10000, std::int64_t timeout = 30000, const std::string& trace = "",
                        peer_options base = {})
        : s(0, tools::shared_keys().public_path(), tools::shared_keys().private_path(), heartbeat, timeout, trace,
            "127.0.0.1", options(base)) {}
    peer_options options(peer_options base = {}) {
        // Tests also hand these options to a client, so that both ends run on the rig's clock.
        base.clock = clock;
        return base;
    }
    void poll() {
        // Packets pile up over many polls, so a test sees the full order of what the owner was
        // told.
        for (packet& p : s.process(true)) out.push_back(std::move(p));
    }
    unique_fd raw_client() {
        // The connect completes in the kernel's queue before the server accepts, so the count
        // taken next does not include this client, and its growth shows the accept. The caller
        // must keep the returned descriptor, as dropping it closes the connection.
        unique_fd fd = tools::connect_loopback(s.port());
        const std::size_t before = s.num_conns();
        EXPECT_TRUE(tools::poll_until([&] {
            poll();
            return s.num_conns() > before;
        }));
        return fd;
    }
    // Polls the server until `count` bytes reached the raw client.
    bytes read(int fd, std::size_t count) {
        // The result can be longer than count, as one recv takes up to 4096 bytes, or shorter when
        // the wait runs out. Callers that compare it in full also catch surplus bytes that came
        // along.
        bytes got;
        tools::poll_until([&] {
            poll();
            std::uint8_t chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) got.insert(got.end(), chunk, chunk + n);
            return got.size() >= count;
        });
        return got;
    }
    bool closed(int fd) {
        return tools::poll_until([&] {
            poll();
            std::uint8_t byte;
            // Zero is an orderly close, and an error other than EAGAIN, such as a reset, counts
            // too. Bytes queued ahead of the close are read one per round and dropped.
            const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
            return n == 0 || (n < 0 && errno != EAGAIN);
        });
    }
    std::vector<int> ids() const {
        std::vector<int> list;
        for (const packet& p : out) list.push_back(p.id);
        return list;
    }

    // Must stay declared before s: members are built in this order, and options() copies the clock
    // while s is being constructed.
    std::shared_ptr<tools::manual_clock> clock = std::make_shared<tools::manual_clock>();
    torvinet::server s;
    packets out;
};

TEST(Server, AnswersTransportVersions) {
    const bytes offer = expected_key_offer();
    // Length picks the answer and content the verdict. The offer {1, 1} is neither one nor six
    // bytes long, so it gets the short answer and is refused although each byte is 1. A refused
    // offer is answered but gets no key.
    const struct {
        const char* name;
        bytes sent;
        bytes answer;
        bool accepted;
    } cases[] = {
        {"byte 1", kVersionOne, cat(kVersionOne, offer), true},
        {"six bytes 11", kLongVersion, cat(kLongVersion, offer), true},
        {"byte 2", {0x01, 0x01, 0x02}, kVersionOne, false},
        {"two bytes", {0x01, 0x02, 0x01, 0x01}, kVersionOne, false},
        {"six other bytes", {0x01, 0x06, 0x11, 0x11, 0x11, 0x11, 0x11, 0x12}, kLongVersion, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_rig rig;
        const unique_fd raw = rig.raw_client();
        tools::write_all(raw.get(), c.sent);
        EXPECT_EQ(rig.read(raw.get(), c.answer.size()), c.answer);
        if (c.accepted) {
            ASSERT_EQ(rig.s.num_conns(), 1u);
            EXPECT_EQ(rig.s.connections.begin()->second.state, state_versioned);
        } else {
            EXPECT_TRUE(rig.closed(raw.get()));
            EXPECT_EQ(rig.s.num_conns(), 0u);
        }
        // No case gets past versioned, so the owner hears of neither acceptance nor refusal.
        EXPECT_TRUE(rig.out.empty());
    }
}

TEST(Server, CompletesTheHandshakeWithTheClientAndExchangesPackets) {
    server_rig rig;
    client c("127.0.0.1", rig.s.port(), 30000, rig.s.public_key_pin(), rig.options());
    packets at_client;
    // Both ends share this thread, so they must be polled in turn or the handshake would stall.
    ASSERT_TRUE(tools::poll_until([&] {
        rig.poll();
        for (packet& p : c.process()) at_client.push_back(std::move(p));
        return !rig.out.empty();
    }));
    ASSERT_THAT(rig.ids(), ElementsAre(id_connection));
    const int socket = rig.out[0].fd;
    EXPECT_EQ(rig.s.address(socket), "127.0.0.1");
    EXPECT_EQ(rig.s.connections.at(socket).state, state_connected);

    packet request;
    request.id = 44;
    request.bytes = {9, 8, 7};
    c.send(request);
    packet push;
    push.id = 52;
    push.bytes = {1, 2};
    EXPECT_EQ(rig.s.send(socket, push), step_done);
    ASSERT_TRUE(tools::poll_until([&] {
        rig.poll();
        for (packet& p : c.process()) at_client.push_back(std::move(p));
        // Each list has one entry ahead of the exchanged packet, so a size of 2 means it arrived,
        // at index 1.
        return rig.out.size() == 2 && at_client.size() == 2;
    }));
    EXPECT_EQ(rig.out[1].id, 44);
    EXPECT_EQ(rig.out[1].bytes, (bytes{9, 8, 7}));
    EXPECT_EQ(rig.out[1].fd, socket);
    EXPECT_EQ(at_client[1].id, 52);
    EXPECT_EQ(at_client[1].bytes, (bytes{1, 2}));
}

TEST(Server, SendRefusesUnknownSocketsAndApplicationIdsBeforeTheKey) {
    server_rig rig;
    packet app;
    app.id = 7;
    EXPECT_EQ(rig.s.send(12345, app), step_failed);
    const unique_fd raw = rig.raw_client();
    tools::write_all(raw.get(), kVersionOne);
    // Once the version answer is here the server is in versioned, with no key agreed, so the
    // application id must still be refused.
    rig.read(raw.get(), kVersionOne.size());
    ASSERT_EQ(rig.s.num_conns(), 1u);
    EXPECT_EQ(rig.s.send(rig.s.connections.begin()->first, app), step_failed);
}

TEST(Server, CountsConnectionsInEveryStateAndClosesMalformedKeyReplies) {
    server_rig rig;
    // Sends nothing and so stays initiated; it must outlive the failure of the other connection.
    const unique_fd waiting = rig.raw_client();
    const unique_fd versioned = rig.raw_client();
    tools::write_all(versioned.get(), kVersionOne);
    rig.read(versioned.get(), kVersionOne.size() + expected_key_offer().size());
    EXPECT_EQ(rig.s.num_conns(), 2u);

    // Two one-byte fields, where a full key reply carries a sealed key and three further fields,
    // so open_key_reply turns it down.
    tools::write_all(versioned.get(), {0x02, 0x04, 0x01, 0xAA, 0x01, 0xBB});
    EXPECT_TRUE(rig.closed(versioned.get()));
    EXPECT_EQ(rig.s.num_conns(), 1u);
    EXPECT_TRUE(rig.out.empty());
}

TEST(Server, ManyFailuresInOnePollAreAllRemoved) {
    server_rig rig;
    std::vector<unique_fd> clients;
    for (int i = 0; i < 6; ++i) clients.push_back(rig.raw_client());
    // All six are written before the next poll, so one walk over the map can erase several entries
    // in a row.
    for (const unique_fd& raw : clients) tools::write_all(raw.get(), {0x01, 0x01, 0x09});
    for (const unique_fd& raw : clients) EXPECT_TRUE(rig.closed(raw.get()));
    EXPECT_EQ(rig.s.num_conns(), 0u);
}

TEST(Server, HeartbeatsIdleConnectionsAndDropsSilentOnes) {
    server_rig rig(1000, 5000);
    client quiet("127.0.0.1", rig.s.port(), 0, rig.s.public_key_pin(), rig.options());
    // The client is not processed again after this loop, so from then on it neither reads nor
    // answers.
    ASSERT_TRUE(tools::poll_until([&] {
        rig.poll();
        quiet.process();
        return !rig.out.empty();
    }));
    const int socket = rig.out[0].fd;
    // The clock has not moved since the first accept, so both connections reach the limit
    // together.
    const unique_fd unconnected = rig.raw_client();

    // The connected client stops answering: one heartbeat per interval reaches its socket.
    for (int second = 1; second <= 4; ++second) {
        rig.clock->advance(1000ms);
        rig.poll();
        rig.poll();
        // Read from the descriptor directly, past the client object. A heartbeat is one byte, its
        // id, with no length after it.
        EXPECT_EQ(tools::read_bytes(quiet.fd, 1, 2s), bytes{0x05}) << second;
    }
    // Makes 4 x 1000 + 1001 = 5001 ms of silence, just past the limit of 5000, which would itself
    // still be allowed.
    rig.clock->advance(1001ms);
    rig.poll();
    EXPECT_THAT(rig.ids(), ElementsAre(id_connection, id_timeout));
    EXPECT_EQ(rig.out[1].fd, socket);
    EXPECT_TRUE(rig.closed(unconnected.get()));  // closed silently
    EXPECT_EQ(rig.s.num_conns(), 0u);
    // The time-out removed the map entry but left the socket open for its owner to close.
    rig.s.disconnect(socket);
}

TEST(Server, HalfMadeConnectionIsDroppedAtTheHandshakeTimeWhateverItSends) {
    server_rig rig(10000, 30000);
    const unique_fd half_open = rig.raw_client();
    const int socket = rig.s.connections.begin()->first;
    // A heartbeat byte at 0 s and at 20 s, each well inside the silence time-out.
    const auto beat = [&] {
        tools::write_all(half_open.get(), {id_heartbeat});
        return tools::poll_until([&] {
            rig.poll();
            return rig.s.connections.at(socket).last_receive == rig.clock->now();
        });
    };
    ASSERT_TRUE(beat());
    rig.clock->advance(20s);
    ASSERT_TRUE(beat());
    rig.clock->advance(10s);  // 30 s since the accept
    rig.poll();
    EXPECT_EQ(rig.s.num_conns(), 1u);
    // Now 30001 ms since the accept but 10001 ms since the last byte, so the age of the handshake
    // ends it, not silence.
    rig.clock->advance(1ms);
    EXPECT_TRUE(rig.closed(half_open.get()));
    EXPECT_EQ(rig.s.num_conns(), 0u);
    EXPECT_TRUE(rig.out.empty());
}

TEST(Server, UnfinishedFramesOverTheServerBudgetDropTheLongestStalled) {
    peer_options small;
    // Room for two stalled frames of 409600 bytes, 819200 together, but not for three, 1228800.
    small.max_partial_total = 1024 * 1024;
    server_rig rig(10000, 30000, "", small);
    tools::log_capture log;
    // Each announces a 1 MiB version frame and sends 400 KiB of it, a millisecond apart.
    const std::size_t sent = 400 * 1024;
    // The length after 0xFD takes four bytes, 0x00100000 or 1048576, so the frame is still
    // unfinished after 409600.
    const bytes announced = cat({0x01, 0xFD, 0x00, 0x10, 0x00, 0x00}, bytes(sent, 0x11));
    std::vector<unique_fd> stalled;
    for (std::size_t i = 1; i <= 3; ++i) {
        stalled.push_back(rig.raw_client());
        tools::write_all(stalled.back().get(), announced);
        const std::size_t kept = std::min<std::size_t>(i, 2);
        // Waits until the server holds all 400 KiB of each kept connection, so the next one starts
        // from a known total.
        ASSERT_TRUE(tools::poll_until([&] {
            rig.poll();
            std::size_t held = 0;
            for (const auto& [fd, conn] : rig.s.connections) held += conn.partial_bytes();
            return rig.s.num_conns() == kept && held == kept * sent;
        })) << i;
        // Gives each frame its own start time; with equal ones, map order would decide which is
        // dropped.
        rig.clock->advance(1ms);
    }
    EXPECT_TRUE(rig.closed(stalled[0].get()));
    EXPECT_THAT(log.lines, HasSubstr("unfinished frames over 1048576 bytes in all"));
    for (std::size_t i = 1; i < 3; ++i) {
        std::uint8_t byte;
        EXPECT_EQ(::recv(stalled[i].get(), &byte, 1, MSG_DONTWAIT), -1) << i;  // open, nothing sent
    }
}

// RSA-sealed bytes with valid padding, or bytes that are no sealed message at all.
bytes sealed_envelope_key(EVP_PKEY* key, std::size_t key_size, bool valid_padding) {
    bytes sealed(static_cast<std::size_t>(EVP_PKEY_get_size(key)));
    if (!valid_padding) {
        EXPECT_EQ(RAND_bytes(sealed.data(), static_cast<int>(sealed.size())), 1);
        sealed[0] = 0;  // below the modulus, so it decrypts, to noise
        return sealed;
    }
    bytes plain(key_size);
    EXPECT_EQ(RAND_bytes(plain.data(), static_cast<int>(plain.size())), 1);
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key, nullptr),
                                                                          EVP_PKEY_CTX_free);
    std::size_t size = sealed.size();
    EXPECT_EQ(EVP_PKEY_encrypt_init(ctx.get()), 1);
    EXPECT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING), 1);
    EXPECT_EQ(EVP_PKEY_encrypt(ctx.get(), sealed.data(), &size, plain.data(), plain.size()), 1);
    return sealed;
}

// What the server does with a key reply and the application frame after it, as its owner and
// the client see it.
std::string reaction_to_key_reply(server_rig& rig, const bytes& sealed) {
    // Needs a rig without other connections, as begin() is taken to be this one. The cleanup at
    // the end restores that for the next call.
    const unique_fd raw = rig.raw_client();
    const int socket = rig.s.connections.begin()->first;
    tools::write_all(raw.get(), kVersionOne);
    rig.read(raw.get(), kVersionOne.size() + expected_key_offer().size());
    packet reply;
    reply.id = id_cipher;
    bytes field = sealed;
    reply.srlz(true, field);
    for (int i = 0; i < 3; ++i) {
        field = tools::pattern(cipher_iv_size);
        reply.srlz(true, field);
    }
    conn_info clear_text{{}};
    byte_buffer frame;
    EXPECT_TRUE(append_frame(clear_text, reply, frame));
    // One write carries the reply and a frame with id 7 and 3 bytes, so the frame can arrive along
    // with the reply and must not be lost while the handshake finishes.
    tools::write_all(raw.get(), cat(bytes(frame.data(), frame.data() + frame.size()), {0x07, 0x03, 0x01, 0x02, 0x03}));
    tools::poll_until([&] {
        rig.poll();
        return rig.out.size() >= 2 || rig.s.num_conns() == 0;
    });
    std::string seen;
    // The result reads like "3 7 open": the ids in order, then the state. A question mark flags a
    // packet that names another socket.
    for (const packet& p : rig.out) seen += std::to_string(p.id) + (p.fd == socket ? " " : "? ");
    seen += rig.s.num_conns() == 1 ? "open" : "closed";
    if (rig.s.num_conns() == 1) rig.s.disconnect(socket);
    rig.out.clear();
    return seen;
}

// If the reactions differed, a client could tell from outside whether its bytes decrypted to valid
// padding, so all three kinds must yield the same string.
TEST(Server, KeyRepliesGetOneReactionWhateverTheirPadding) {
    server_rig rig;
    const pkey_ptr key = read_pem_key(true, tools::shared_keys().public_path());
    const struct {
        const char* name;
        std::size_t key_size;
        bool valid_padding;
    } kinds[] = {{"valid padding", cipher_key_size, true},
                 {"valid padding, key of 15 bytes", 15, true},
                 {"invalid padding", cipher_key_size, false}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Padding and noise are random on each call, so repeats give a rare differing outcome more
        // chances to show: 3 kinds x 40 trials make 120 handshakes on one server.
        for (int trial = 0; trial < 40; ++trial) {
            // Connected, the frame after the reply handed over, the connection kept open.
            ASSERT_EQ(reaction_to_key_reply(rig, sealed_envelope_key(key.get(), kind.key_size, kind.valid_padding)),
                      "3 7 open")
                << trial;
        }
    }
}

TEST(Server, RefusesToStartWithoutBothKeysAndTracesWhenAsked) {
    const std::string pub = tools::shared_keys().public_path(), priv = tools::shared_keys().private_path();
    // The message must end with the path that failed. The third row shows that a public key file
    // is refused in place of the private one.
    const struct {
        std::string public_path, private_path, trace, error;
    } refused[] = {
        {"", priv, "", "Unable to load key "},
        {pub, "", "", "Unable to load key "},
        {pub, pub, "", "Unable to load key " + pub},
        {pub, priv, "/nonexistent/trace.txt", "Unable to open log file /nonexistent/trace.txt"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.error);
        try {
            torvinet::server s(0, c.public_path, c.private_path, 1000, 1000, c.trace, "127.0.0.1");
            // Without this, a constructor that did not raise would pass unseen, as the comparison
            // sits in the handler.
            ADD_FAILURE() << "started";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }

    const std::string trace_path = pub + ".trace";
    {
        // The inner scope destroys the server, and its trace session with it, before the file is
        // read.
        server_rig rig(10000, 30000, trace_path);
        const unique_fd raw = rig.raw_client();
    }
    std::ifstream file(trace_path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr(" accept "));
    EXPECT_THAT(text.str(), HasSubstr("to initiated\n"));
    std::remove(trace_path.c_str());
}

}  // namespace
}  // namespace torvinet
