// Client-to-server throughput of encrypted packets over loopback, beside a plain loopback TCP
// socket, the same socket with AES-128-CTR run over the bytes on both sides (the floor of any
// encrypted stream), and raw AES-128-CTR on the same buffers. Each iteration sends a batch and
// waits until the receiving side has taken all of it, so the times include delivery. Then
// ping-pong medians of the three kinds, and the peak memory of the encrypted transport's and
// plain TCP's 64 KiB runs, each in a process of its own.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <map>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A connected client and server; a second thread drains the server and counts packets, or
// echoes each one back.
class encrypted_link {
public:
    explicit encrypted_link(bool echo = false)
        : server_(0, keys().public_path(), keys().private_path(), kHour, kHour, "", "127.0.0.1"),
          client_("127.0.0.1", server_.port(), 0, server_.public_key_pin()) {
        bool server_connected = false;
        while (!server_connected || client_.connection->state != torvinet::state_connected) {
            for (const auto& p : server_.process(true)) server_connected |= p.id == torvinet::id_connection;
            client_.process();
        }
        drain_ = std::thread([this, echo] {
            // Sleeping until data arrives keeps the drain from contending for the socket.
            while (!stop_.load(std::memory_order_relaxed)) {
                std::vector<pollfd> watched = server_.watch_list();
                if (!server_.has_pending_work() && ::poll(watched.data(), watched.size(), 10) <= 0) continue;
                for (auto& p : server_.process(false)) {
                    if (!torvinet::is_application_id(p.id)) continue;
                    if (echo) {
                        const int socket = p.fd;
                        server_.send(socket, std::move(p));
                    } else {
                        received_.fetch_add(1, std::memory_order_release);
                    }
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
    // Sends one packet and waits for its echo.
    void round_trip(const torvinet::packet& p) {
        client_.send(p);
        pollfd readable{client_.fd, POLLIN, 0};
        for (;;) {
            ::poll(&readable, 1, 100);
            for (const auto& got : client_.process()) {
                if (torvinet::is_application_id(got.id)) return;
            }
        }
    }

private:
    torvinet::server server_;
    torvinet::client client_;
    std::atomic<std::uint64_t> received_{0};
    std::atomic<bool> stop_{false};
    std::thread drain_;
};

// One direction of an AES-128-CTR stream under a fixed key.
class aes_stream {
public:
    explicit aes_stream(bool encrypt) : ctx_(EVP_CIPHER_CTX_new()) {
        if (!torvinet::cipher_init(encrypt, ctx_.get(), std::vector<std::uint8_t>(torvinet::cipher_key_size, 1),
                                   std::vector<std::uint8_t>(torvinet::cipher_iv_size, 2))) {
            throw std::runtime_error("cipher set-up failed");
        }
    }
    void run(const std::uint8_t* in, std::size_t count, std::uint8_t* out) {
        if (!torvinet::cipher_run(ctx_.get(), in, count, out)) throw std::runtime_error("cipher failed");
    }
    void run(std::uint8_t* bytes, std::size_t count) { run(bytes, count, bytes); }

private:
    torvinet::cipher_ctx ctx_;
};

// What the plain receiver does to each piece it reads before counting or echoing it.
using piece_work = std::function<void(std::uint8_t*, std::size_t)>;

void send_all(int socket, const std::uint8_t* bytes, std::size_t count) {
    std::size_t sent = 0;
    while (sent < count) {
        const ssize_t n = ::send(socket, bytes + sent, count - sent, MSG_NOSIGNAL);
        if (n <= 0) torvinet::raise_transport_error();
        sent += static_cast<std::size_t>(n);
    }
}

// A plain loopback TCP connection; a second thread reads and counts bytes, or echoes them.
class plain_link {
public:
    explicit plain_link(bool echo = false, piece_work on_piece = {}) {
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
        torvinet::enable_option(receiver_.get(), IPPROTO_TCP, TCP_NODELAY);
        reader_ = std::thread([this, echo, on_piece] {
            std::vector<std::uint8_t> buffer(64 * 1024);
            ssize_t got = 0;
            while ((got = ::recv(receiver_.get(), buffer.data(), buffer.size(), 0)) > 0) {
                if (on_piece) on_piece(buffer.data(), static_cast<std::size_t>(got));
                if (echo) send_all(receiver_.get(), buffer.data(), static_cast<std::size_t>(got));
                received_.fetch_add(static_cast<std::uint64_t>(got), std::memory_order_release);
            }
        });
    }
    ~plain_link() {
        ::shutdown(sender_.get(), SHUT_WR);
        reader_.join();
    }
    void send(const std::vector<std::uint8_t>& bytes) { send_all(sender_.get(), bytes.data(), bytes.size()); }
    // Sends the bytes and waits until all of them came back, handing each returned piece to
    // `on_piece`.
    void round_trip(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& back,
                    const piece_work& on_piece = {}) {
        send(bytes);
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::recv(sender_.get(), back.data(), back.size(), 0);
            if (n <= 0) torvinet::raise_transport_error();
            if (on_piece) on_piece(back.data(), static_cast<std::size_t>(n));
            got += static_cast<std::size_t>(n);
        }
    }
    const std::atomic<std::uint64_t>& received() const { return received_; }

private:
    torvinet::unique_fd sender_, receiver_;
    std::atomic<std::uint64_t> received_{0};
    std::thread reader_;
};

// Plain TCP carrying an AES-128-CTR stream: the sender encrypts each message straight into a
// reused buffer, the receiver decrypts each piece in place, and an echo decrypts and re-encrypts it.
class plain_aes_link {
public:
    explicit plain_aes_link(bool echo = false)
        : link_(echo, [this, echo](std::uint8_t* bytes, std::size_t count) {
              far_decrypt_.run(bytes, count);
              if (echo) far_encrypt_.run(bytes, count);
          }) {}
    void send(const std::vector<std::uint8_t>& bytes) { link_.send(seal(bytes)); }
    void round_trip(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& back) {
        link_.round_trip(seal(bytes), back, [this](std::uint8_t* piece, std::size_t count) { decrypt_.run(piece, count); });
    }
    const std::atomic<std::uint64_t>& received() const { return link_.received(); }

private:
    const std::vector<std::uint8_t>& seal(const std::vector<std::uint8_t>& bytes) {
        sealed_.resize(bytes.size());
        encrypt_.run(bytes.data(), bytes.size(), sealed_.data());
        return sealed_;
    }

    aes_stream encrypt_{true}, decrypt_{false}, far_decrypt_{false}, far_encrypt_{true};
    std::vector<std::uint8_t> sealed_;
    plain_link link_;
};

torvinet::packet application_packet(std::size_t payload) {
    torvinet::packet p;
    p.id = torvinet::first_application_id;
    p.bytes.assign(payload, 0xA5);
    return p;
}

// Sends one batch and waits until the far side has taken all of it.
void send_batch(encrypted_link& link, const torvinet::packet& p, std::size_t batch, std::uint64_t& sent) {
    for (std::size_t i = 0; i < batch; ++i) {
        if (link.client().send(p) != torvinet::step_done) throw std::runtime_error("send failed");
    }
    sent += batch;
    // What the socket could not take yet waits in the connection until the socket has room,
    // as a polling owner would flush it.
    torvinet::client& c = link.client();
    while (link.received().load(std::memory_order_acquire) < sent) {
        if (c.connection->has_unsent()) {
            pollfd writable{c.fd, POLLOUT, 0};
            ::poll(&writable, 1, 10);
            c.flush(c.fd, *c.connection);
        } else {
            std::this_thread::yield();
        }
    }
}

template <typename Link>
void send_batch(Link& link, const std::vector<std::uint8_t>& bytes, std::size_t batch, std::uint64_t& sent) {
    for (std::size_t i = 0; i < batch; ++i) link.send(bytes);
    sent += batch * bytes.size();
    wait_for(link.received(), sent);
}

void BM_torvinet(benchmark::State& state) {
    const auto payload = static_cast<std::size_t>(state.range(0));
    encrypted_link link;
    const torvinet::packet p = application_packet(payload);
    std::uint64_t sent = 0;
    for (auto _ : state) send_batch(link, p, batch_size(payload), sent);
    count_batches(state, payload);
}

template <typename Link>
void BM_plain(benchmark::State& state) {
    const auto payload = static_cast<std::size_t>(state.range(0));
    Link link;
    const std::vector<std::uint8_t> bytes(payload, 0xA5);
    std::uint64_t sent = 0;
    for (auto _ : state) send_batch(link, bytes, batch_size(payload), sent);
    count_batches(state, payload);
}

void BM_plain_tcp(benchmark::State& state) { BM_plain<plain_link>(state); }
void BM_plain_aes(benchmark::State& state) { BM_plain<plain_aes_link>(state); }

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
constexpr int kRepetitions = 9;
BENCHMARK(BM_torvinet)->Arg(32)->Arg(1024)->Arg(64 * 1024)->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_plain_tcp)->Arg(32)->Arg(1024)->Arg(64 * 1024)->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_plain_aes)->Arg(32)->Arg(1024)->Arg(64 * 1024)->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_aes_128_ctr)->Arg(32)->Arg(1024)->Arg(64 * 1024)->Repetitions(kRepetitions)->ReportAggregatesOnly();

// Prints the usual table, then the encrypted transport's rates as fractions of the others.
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
        std::printf("\n%-8s %14s %14s %14s %14s %10s %10s %10s\n", "payload", "torvinet pk/s", "plain TCP /s",
                    "TCP+AES /s", "AES-CTR /s", "vs plain", "vs TCP+AES", "vs AES");
        for (const auto& [payload, by_name] : rates_) {
            const auto rate = [&by_name](const char* name) {
                const auto found = by_name.find(name);
                return found == by_name.end() ? 0.0 : found->second;
            };
            const double ours = rate("BM_torvinet"), plain = rate("BM_plain_tcp"), floor = rate("BM_plain_aes"),
                         aes = rate("BM_aes_128_ctr");
            const auto percent = [ours](double other) { return other > 0 ? 100 * ours / other : 0; };
            std::printf("%-8zu %14.0f %14.0f %14.0f %14.0f %9.0f%% %9.0f%% %9.0f%%\n", payload, ours, plain, floor, aes,
                        percent(plain), percent(floor), percent(aes));
        }
    }

private:
    std::map<std::size_t, std::map<std::string, double>> rates_;
};

}  // namespace

constexpr std::size_t kLargePayload = 64 * 1024;
constexpr int kPeakBatches = 100;

// Peak resident size of this process in KiB.
long resident_peak_kib() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    }
    std::fclose(status);
    return kib;
}

// The 64 KiB transfer of one kind, run alone in a fresh process so that its peak resident
// size is its own; prints that peak.
int peak_run(const std::string& kind) {
    const std::size_t batch = batch_size(kLargePayload);
    std::uint64_t sent = 0;
    if (kind == "torvinet") {
        encrypted_link link;
        const torvinet::packet p = application_packet(kLargePayload);
        for (int i = 0; i < kPeakBatches; ++i) send_batch(link, p, batch, sent);
    } else {
        plain_link link;
        const std::vector<std::uint8_t> bytes(kLargePayload, 0xA5);
        for (int i = 0; i < kPeakBatches; ++i) send_batch(link, bytes, batch, sent);
    }
    std::printf("%ld\n", resident_peak_kib());
    return 0;
}

// Peak resident size in KiB of this program run with --peak-run and the kind.
long peak_kib(const char* kind) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
    const std::string command = std::string("'") + self + "' --peak-run " + kind;
    std::FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return -1;
    long kib = -1;
    if (std::fscanf(child, "%ld", &kib) != 1) kib = -1;
    return pclose(child) == 0 ? kib : -1;
}

void print_peak_memory() {
    const long ours = peak_kib("torvinet"), plain = peak_kib("plain");
    std::printf("\npeak memory of the 64 KiB run: torvinet %ld KiB, plain TCP %ld KiB, %.2fx\n", ours, plain,
                plain > 0 ? static_cast<double>(ours) / plain : 0);
}

template <typename Step>
double median_us(std::vector<double>& samples, Step step, int count) {
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2),
                     samples.end());
    return samples[samples.size() / 2];
}

// Ping-pong medians, the three kinds interleaved in rounds so that the machine's load hits all.
void print_round_trips() {
    constexpr int kRounds = 10;
    std::printf("\n%-8s %16s %16s %16s %10s %12s\n", "payload", "torvinet p50 us", "plain TCP p50 us",
                "TCP+AES p50 us", "vs plain", "vs TCP+AES");
    for (const std::size_t payload : {std::size_t{32}, std::size_t{1024}, kLargePayload}) {
        const int per_round = payload == kLargePayload ? 100 : 400;
        encrypted_link ours(true);
        plain_link plain(true);
        plain_aes_link floor(true);
        const torvinet::packet p = application_packet(payload);
        const std::vector<std::uint8_t> bytes(payload, 0xA5);
        std::vector<std::uint8_t> back(payload);
        std::vector<double> our_samples, plain_samples, floor_samples;
        double our_p50 = 0, plain_p50 = 0, floor_p50 = 0;
        for (int round = 0; round < kRounds; ++round) {
            our_p50 = median_us(our_samples, [&] { ours.round_trip(p); }, per_round);
            plain_p50 = median_us(plain_samples, [&] { plain.round_trip(bytes, back); }, per_round);
            floor_p50 = median_us(floor_samples, [&] { floor.round_trip(bytes, back); }, per_round);
        }
        std::printf("%-8zu %16.1f %16.1f %16.1f %9.2fx %11.2fx\n", payload, our_p50, plain_p50, floor_p50,
                    our_p50 / plain_p50, our_p50 / floor_p50);
    }
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak-run") return peak_run(argv[2]);
    // Repetitions of the kinds run interleaved, so that a change in the machine's load hits all
    // of them rather than whichever ran at the time; a flag given on the command line wins.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    print_round_trips();
    print_peak_memory();
    benchmark::Shutdown();
    return 0;
}
