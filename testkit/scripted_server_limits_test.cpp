// The serving thread at the process's descriptor limit.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "protocol/message_id.hpp"
#include "testkit/scripted_server.hpp"
#include "testkit/test_rig.hpp"
#include "torvinet/log.hpp"
#include "torvinet/tools/loopback.hpp"

namespace testkit {
namespace {

using namespace std::chrono_literals;

constexpr rlim_t kServerLimit = 1024;
constexpr int kConnections = 1100;

// Lowers this process's soft descriptor limit while it lives.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft) {
        EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &saved_), 0);
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit saved_{};
};

// In a child process with a limit of its own: opens the connections, each waiting for the
// server's version answer until one goes unanswered (the server is out of descriptors), the
// rest without waiting. Reports how many were answered, holds them all until told, then exits.
[[noreturn]] void openAndHold(std::uint16_t port, int report, int release) {
    rlimit raised{};
    getrlimit(RLIMIT_NOFILE, &raised);
    raised.rlim_cur = raised.rlim_max;
    setrlimit(RLIMIT_NOFILE, &raised);
    int answered = 0;
    try {
        std::vector<torvinet::unique_fd> held;
        bool answering = true;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < kConnections; ++i) {
            if (answering) {
                held.push_back(torvinet::tools::connect_loopback(port));
                torvinet::tools::write_all(held.back().get(), {0x01, 0x01, 0x01});
                answering = torvinet::tools::read_bytes(held.back().get(), 3, 2s).size() == 3;
                answered += answering ? 1 : 0;
            } else {
                held.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
                ::connect(held.back().get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "opening connections: %s\n", e.what());
        answered = -1;
    }
    // Everything held is still open here, until the parent lets go.
    const bool reported = ::write(report, &answered, sizeof answered) == sizeof answered;
    char go = 0;
    const bool released = ::read(release, &go, 1) == 1;
    _exit(reported && released ? 0 : 1);
}

TEST(ScriptedServer, KeepsServingPastItsDescriptorLimit) {
    std::atomic<bool> acceptFailed{false};
    torvinet::set_log_hook([&](torvinet::log_level, const std::string& text) {
        if (text.find("Unable to accept connections for now") != std::string::npos) acceptFailed = true;
    });
    ScriptedServer server;
    int report[2], release[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(release), 0);
    // The child is forked before the serving thread exists.
    const pid_t child = ::fork();
    if (child == 0) openAndHold(server.port(), report[1], release[0]);
    ASSERT_GT(child, 0);
    {
        const DescriptorLimit limit(kServerLimit);
        server.start();
        int answered = 0;
        ASSERT_EQ(::read(report[0], &answered, sizeof answered), static_cast<ssize_t>(sizeof answered));
        EXPECT_GT(answered, 900);
        EXPECT_LT(answered, kConnections);
        EXPECT_TRUE(acceptFailed);
        ASSERT_EQ(::write(release[1], "x", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (const int end : {report[0], report[1], release[0], release[1]}) ::close(end);

        // Once they have gone, a new client is served, still at the lowered limit.
        std::unique_ptr<loopback::TestClient> good;
        ASSERT_TRUE(torvinet::tools::poll_until([&] {
            try {
                good = std::make_unique<loopback::TestClient>(server, torvinet::steady_time());
                return true;
            } catch (const std::runtime_error&) {
                return false;  // the server has not closed its ends yet
            }
        }));
        const auto pollUntilReceived = [&](std::uint8_t id) {
            return torvinet::tools::poll_until([&] {
                for (torvinet::packet& p : good->client.process()) good->received.push_back(std::move(p));
                return good->has(id);
            });
        };
        ASSERT_TRUE(pollUntilReceived(torvinet::id_connection));
        torvinet::packet request;
        SemVer version = kClientProtocolVersion;
        Serializer::version(true, request, version);
        good->client.send(request);
        EXPECT_TRUE(pollUntilReceived(ID_PROTOCOL_VERSION));
        good.reset();
        server.stop();
    }
    torvinet::set_log_hook({});
}

}  // namespace
}  // namespace testkit
