// Client-to-server throughput of encrypted packets over loopback, beside a plain loopback TCP
// socket and raw AES-128-CTR on the same buffers. Each iteration sends a batch and waits until
// the receiving side has taken all of it, so the times include delivery.
#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include "torvinet/client.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/keys.hpp"
#include "torvinet/server.hpp"
#include "torvinet/socket_ops.hpp"

namespace {

constexpr std::int64_t kHour = 3600 * 1000;
constexpr std::size_t kBatchBytes = 4 << 20;

std::size_t batch_size(std::size_t payload) { return std::max<std::size_t>(64, kBatchBytes / payload); }

const torvinet::key_files& keys() {
    static const torvinet::key_files files;
    return files;
}

void wait_for(const std::atomic<std::uint64_t>& counter, std::uint64_t target) {
    while (counter.load(std::memory_order_acquire) < target) std::this_thread::yield();
}

void count_batches(benchmark::State& state, std::size_t payload) {
    const auto items = static_cast<std::int64_t>(state.iterations() * batch_size(payload));
    state.SetItemsProcessed(items);
    state.SetBytesProcessed(items * static_cast<std::int64_t>(payload));
}

// A connected client and server; a second thread drains the server and counts packets.
class encrypted_link {
public:
    encrypted_link()
        : server_(0, keys().public_path(), keys().private_path(), kHour, kHour, "", "127.0.0.1"),
          client_("127.0.0.1", server_.port(), 0, server_.public_key_pin()) {
        bool server_connected = false;
        while (!server_connected || client_.connection->state != torvinet::state_connected) {
            for (const auto& p : server_.process(true)) server_connected |= p.id == torvinet::id_connection;
            client_.process();
        }
        drain_ = std::thread([this] {
            // Sleeping until data arrives keeps the drain from contending for the socket.
            while (!stop_.load(std::memory_order_relaxed)) {
                std::vector<pollfd> watched = server_.watch_list();
                if (!server_.has_pending_work() && ::poll(watched.data(), watched.size(), 10) <= 0) continue;
                for (const auto& p : server_.process(false)) {
                    if (torvinet::is_application_id(p.id)) received_.fetch_add(1, std::memory_order_release);
                }
            }
        });
    }
    ~encrypted_link() {
        stop_ = true;
        drain_.join();
    }
    torvinet::client& client() { return client_; }
    const std::atomic<std::uint64_t>& received() const { return received_; }

private:
    torvinet::server server_;
    torvinet::client client_;
    std::atomic<std::uint64_t> received_{0};
    std::atomic<bool> stop_{false};
    std::thread drain_;
};

// A plain loopback TCP connection; a second thread reads and counts bytes.
class plain_link {
public:
    plain_link() {
        const torvinet::unique_fd listener(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener.get(), 1) != 0 ||
            getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            torvinet::raise_transport_error();
        }
        sender_ = torvinet::unique_fd(::socket(AF_INET, SOCK_STREAM, 0));
        if (::connect(sender_.get(), reinterpret_cast<sockaddr*>(&address), size) != 0) {
            torvinet::raise_transport_error();
        }
        receiver_ = torvinet::unique_fd(::accept(listener.get(), nullptr, nullptr));
        torvinet::enable_option(sender_.get(), IPPROTO_TCP, TCP_NODELAY);
        reader_ = std::thread([this] {
            std::vector<std::uint8_t> buffer(64 * 1024);
            ssize_t got = 0;
            while ((got = ::recv(receiver_.get(), buffer.data(), buffer.size(), 0)) > 0) {
                received_.fetch_add(static_cast<std::uint64_t>(got), std::memory_order_release);
            }
        });
    }
    ~plain_link() {
        ::shutdown(sender_.get(), SHUT_WR);
        reader_.join();
    }
    void send(const std::vector<std::uint8_t>& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(sender_.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) torvinet::raise_transport_error();
            sent += static_cast<std::size_t>(n);
        }
    }
    const std::atomic<std::uint64_t>& received() const { return received_; }

private:
    torvinet::unique_fd sender_, receiver_;
    std::atomic<std::uint64_t> received_{0};
    std::thread reader_;
};

void BM_torvinet(benchmark::State& state) {
    const auto payload = static_cast<std::size_t>(state.range(0));
    const std::size_t batch = batch_size(payload);
    encrypted_link link;
    torvinet::packet p;
    p.id = torvinet::first_application_id;
    p.bytes.assign(payload, 0xA5);
    std::uint64_t sent = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) {
            if (link.client().send(p) != torvinet::step_done) state.SkipWithError("send failed");
        }
        sent += batch;
        wait_for(link.received(), sent);
    }
    count_batches(state, payload);
}

void BM_plain_tcp(benchmark::State& state) {
    const auto payload = static_cast<std::size_t>(state.range(0));
    const std::size_t batch = batch_size(payload);
    plain_link link;
    const std::vector<std::uint8_t> bytes(payload, 0xA5);
    std::uint64_t sent = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) link.send(bytes);
        sent += batch * payload;
        wait_for(link.received(), sent);
    }
    count_batches(state, payload);
}

void BM_aes_128_ctr(benchmark::State& state) {
    const auto payload = static_cast<std::size_t>(state.range(0));
    const std::size_t batch = batch_size(payload);
    const torvinet::cipher_ctx ctx(EVP_CIPHER_CTX_new());
    torvinet::cipher_init(true, ctx.get(), std::vector<std::uint8_t>(16, 1), std::vector<std::uint8_t>(16, 2));
    const std::vector<std::uint8_t> in(payload, 0xA5);
    std::vector<std::uint8_t> out(payload);
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) torvinet::cipher_run(ctx.get(), in.data(), payload, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    count_batches(state, payload);
}

// Medians of several runs, since loopback rates swing with the machine's other work.
constexpr int kRepetitions = 5;
BENCHMARK(BM_torvinet)->Arg(32)->Arg(1024)->Arg(64 * 1024)->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_plain_tcp)->Arg(32)->Arg(1024)->Arg(64 * 1024)->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_aes_128_ctr)->Arg(32)->Arg(1024)->Arg(64 * 1024)->Repetitions(kRepetitions)->ReportAggregatesOnly();

// Prints the usual table, then the encrypted transport's rates as fractions of the other two.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            // Names read "BM_kind/payload" with an optional "/real_time" after them.
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            const std::string payload = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            rates_[std::stoul(payload)][name.substr(0, slash)] = run.counters.at("items_per_second").value;
        }
    }
    void print_ratios() const {
        std::printf("\n%-8s %14s %14s %14s %12s %12s\n", "payload", "torvinet pk/s", "plain TCP /s", "AES-CTR /s",
                    "vs plain", "vs AES");
        for (const auto& [payload, by_name] : rates_) {
            const auto rate = [&by_name](const char* name) {
                const auto found = by_name.find(name);
                return found == by_name.end() ? 0.0 : found->second;
            };
            const double ours = rate("BM_torvinet"), plain = rate("BM_plain_tcp"), aes = rate("BM_aes_128_ctr");
            std::printf("%-8zu %14.0f %14.0f %14.0f %11.0f%% %11.0f%%\n", payload, ours, plain, aes,
                        plain > 0 ? 100 * ours / plain : 0, aes > 0 ? 100 * ours / aes : 0);
        }
    }

private:
    std::map<std::size_t, std::map<std::string, double>> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
