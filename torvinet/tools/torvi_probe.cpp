// torvi-probe HOST PORT [--pin HEX]: connects, completes the handshake, sends one packet
// (id 7, payload 00 03 00 01 00 00) and prints what comes back for two seconds. Exits 0 only
// when the handshake completed. Without a pin the key is refused and the log shows its pin.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "torvinet/client.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/key_pin.hpp"
#include "torvinet/log.hpp"

namespace {

constexpr auto kListenFor = std::chrono::seconds(2);
constexpr std::int64_t kSilenceTimeout = 30000;

int usage() {
    std::fprintf(stderr, "usage: torvi-probe HOST PORT [--pin HEX]\n");
    return 2;
}

torvinet::packet probe_packet() {
    torvinet::packet p;
    p.id = torvinet::first_application_id;
    p.bytes = {0x00, 0x03, 0x00, 0x01, 0x00, 0x00};
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    // The count includes the program name: 3 is host and port, 5 adds the flag and its value.
    if (argc != 3 && argc != 5) return usage();
    const long port = std::strtol(argv[2], nullptr, 10);
    // strtol gives 0 for text without digits, so "abc" is turned away here together with 0 and
    // negative ports.
    if (port <= 0 || port > 65535) return usage();
    torvinet::key_pin pin{};
    if (argc == 5) {
        const auto parsed = torvinet::parse_pin(argv[4]);
        if (std::string_view(argv[3]) != "--pin" || !parsed) return usage();
        pin = *parsed;
    }
    // Set before the client is constructed, so what the library logs while connecting is shown
    // too. It goes to stderr and leaves stdout to the packets.
    torvinet::set_log_hook([](torvinet::log_level, const std::string& text) {
        std::fprintf(stderr, "torvinet: %s\n", text.c_str());
    });

    bool connected = false;
    try {
        torvinet::client client(argv[1], static_cast<std::uint16_t>(port), kSilenceTimeout, pin);
        // The deadline is taken after the constructor returns, so the time spent in there does not
        // shorten the listening.
        const auto until = std::chrono::steady_clock::now() + kListenFor;
        bool ended = false;
        while (!ended && std::chrono::steady_clock::now() < until) {
            for (const torvinet::packet& p : client.process()) {
                std::printf("id=%u len=%zu hex=%s\n", static_cast<unsigned>(p.id), p.bytes.size(),
                            torvinet::to_hex(p.bytes).c_str());
                if (p.id == torvinet::id_connection) {
                    // Stays true after a later disconnection, because the exit code reports the
                    // handshake and not how the connection ended.
                    connected = true;
                    client.send(probe_packet());
                }
                // Only the outer loop tests this flag, so packets that follow the ending one in
                // the same batch are still printed.
                ended = ended || p.id == torvinet::id_disconnection || p.id == torvinet::id_timeout;
            }
            // Flushed every round, so a reader on a pipe sees packets as they come.
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        client.disconnect();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvi-probe: %s\n", e.what());
        return 1;
    }
    return connected ? 0 : 1;
}
