/*
 * Runs a whole soak in one process: a server on its own thread, a relay that the clients connect
 * to in its place, and the clients, stepped in turn by the calling thread. The schedule derives
 * the end of faults, sends and run from one start time, drive loops until all clients have settled
 * or the deadline passes, and collect adds up the counters that decide the result. Clock, log
 * folder and network address are shared by all clients, so they are set before the first one is
 * made.
 */
#include "soak/soak_run.hpp"

#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "client/network.hpp"
#include "engine/clock.hpp"
#include "engine/services/file_utils.hpp"
#include "soak/accelerated_clock.hpp"
#include "soak/phase_plan.hpp"
#include "soak/relay.hpp"
#include "soak/report.hpp"
#include "soak/server_pump.hpp"
#include "soak/soak_client.hpp"
#include "soak/timing.hpp"
#include "torvinet/keys.hpp"

namespace soak {

namespace {

using std::chrono::seconds;

// Gives the relay a seed that differs from the one behind the phases and the clients' bursts, yet
// still follows from the printed seed.
constexpr std::uint64_t kRelaySeedSalt = 0x9E3779B97F4A7C15ULL;
// An offset from the start of the run. At one client start per 10 ms, about a hundred clients can
// be made in that second.
constexpr seconds kFaultsFrom{1};
constexpr seconds kProgressEvery{60};
constexpr milliseconds kStepPause{1};
// Sockets per client: its own, the relay's two and the server's.
constexpr rlim_t kSocketsPerClient = 4;
constexpr rlim_t kSpareFiles = 64;

// Faults stop well before the sends, so every stall is over and every client back before the
// last requests go out; a quiet tail with heartbeats alone ends the run.
struct Schedule {
    TimePoint start;
    TimePoint faultsUntil;
    TimePoint sendsUntil;
    TimePoint planned;
    TimePoint deadline;
};

Schedule makeSchedule(TimePoint start, int length) {
    const auto at = [start, length](double share) {
        // Worked out in fractional seconds and only then cast to clock ticks, so short runs keep
        // their proportions: 0.7 of 5 s is 3.5 s.
        return start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(length * share));
    };
    // A run of 100 s ends its faults at 70 s, its sends at 85 s and its plan at 100 s; the
    // deadline is at 120 s.
    return {start, at(0.7), at(0.85), at(1.0), at(1.0) + kSettleGrace};
}

// Raises the soft limit on open files, at most to the hard limit, which an ordinary process cannot
// exceed. When a call fails the limit stays as it was and the run goes on.
void allowFiles(int clients) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // 20 clients ask for 4 * 20 + 64 = 144 files.
    const rlim_t wanted = kSocketsPerClient * static_cast<rlim_t>(clients) + kSpareFiles;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// The game log goes to a folder of its own, kept only when the run fails.
std::filesystem::path makeLogFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantry-soak-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so pattern is the real path afterwards.
    // On failure the path is empty, which runSoak tests before each use of the folder.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// Starts from zero on each call, so it serves the progress lines as well as the end. The server's
// errors are not in it; runSoak adds them.
SoakTotals collect(const std::vector<std::unique_ptr<SoakClient>>& clients, const std::vector<Phase>& phases) {
    SoakTotals totals;
    for (const auto& client : clients) {
        totals.ledger += client->ledger().counts();
        totals.clients += client->counts();
        totals.inFlightAtEnd += client->ledger().inFlight();
        if (!client->settled()) ++totals.unsettledClients;
    }
    // Counts the whole plan, including phases that have not begun when a progress line asks.
    for (const Phase& phase : phases) ++(phase.busy ? totals.busyPhases : totals.quietPhases);
    return totals;
}

bool allSettled(const std::vector<std::unique_ptr<SoakClient>>& clients) {
    for (const auto& client : clients) {
        if (!client->settled()) return false;
    }
    return true;
}

void printProgress(std::ostream& out, TimePoint start, TimePoint now, const SoakTotals& totals, const Relay& relay) {
    out << "[" << std::chrono::duration_cast<seconds>(now - start).count() << " s] sent " << totals.ledger.sent
        << ", echoed " << totals.ledger.echoed << ", lost with event " << totals.ledger.lostWithEvent
        << ", faults " << relay.counts().fatal() << ", recovered " << totals.clients.recoveries
        << ", transport faults " << totals.ledger.transportFaults() + totals.clients.transportFaults() << std::endl;
}

// Starts the clients one by one and steps them all until the plan is over and every one has
// settled, or the deadline.
std::vector<std::unique_ptr<SoakClient>> drive(int count, const Schedule& schedule, const std::vector<Phase>& phases,
                                               const Relay& relay, std::mt19937_64& random, std::ostream& out) {
    std::vector<std::unique_ptr<SoakClient>> clients;
    TimePoint nextProgress = schedule.start + kProgressEvery;
    // The time is read once per round, so every client and every check in that round sees the same
    // moment.
    for (TimePoint now = schedule.start; now < schedule.deadline; now = SteadyClock::now()) {
        // A loop, since several clients may be due after a slow round. Client n is due n * 10 ms
        // after the start, and its place in the list is its id.
        while (clients.size() < static_cast<std::size_t>(count) &&
               now >= schedule.start + kClientStartGap * static_cast<int>(clients.size())) {
            clients.push_back(std::make_unique<SoakClient>(static_cast<std::uint32_t>(clients.size())));
        }
        const bool sending = busyAt(phases, std::chrono::duration_cast<milliseconds>(now - schedule.start));
        // Clients are stepped in quiet phases too, because they take their packets and reconnect
        // only in here.
        for (const auto& client : clients) client->step(now, sending, random);
        // Clients can also be settled in the middle of a quiet phase, so this counts only once the
        // planned time is over.
        if (now >= schedule.planned && allSettled(clients)) break;
        if (now >= nextProgress) {
            printProgress(out, schedule.start, now, collect(clients, phases), relay);
            // Added to the time that was due rather than to now, so late rounds do not shift the
            // later lines.
            nextProgress += kProgressEvery;
        }
        std::this_thread::sleep_for(kStepPause);
    }
    return clients;
}

}  // namespace

bool runSoak(const Options& options, std::ostream& out) {
    // A drawn seed is printed like a given one, so that the same random choices can be asked for
    // again.
    const std::uint64_t seed = options.seedGiven ? options.seed : std::random_device()();
    out << "vantry-soak: seed " << seed << ", " << options.clients << " clients, " << options.seconds
        << " s; client clock x" << kClientClockFactor << " (silence time-out " << kClientSilenceReal.count()
        << " ms real), stalls " << kStallMin.count() << "-" << kStallMax.count() << " ms" << std::endl;
    allowFiles(options.clients);
    const std::filesystem::path logFolder = makeLogFolder();
    if (!logFolder.empty()) engine::FileUtils::instance().setWritablePath(logFolder);
    engine::Clock::install(std::make_shared<AcceleratedClock>(kClientClockFactor));

    const torvinet::key_files keys;
    torvinet::tools::script_settings serverSettings;
    serverSettings.heartbeat_interval = kServerHeartbeat.count();
    serverSettings.timeout = kServerTimeout.count();
    // Declared before the relay and so destroyed after it: the relay never outlives the server it
    // connects to.
    const ServerPump server(keys, serverSettings);

    std::mt19937_64 random(seed);
    // Taken once the keys and the server are ready, so that their set-up does not use up the run.
    const Schedule schedule = makeSchedule(SteadyClock::now(), options.seconds);
    // Busy and quiet phases until the sends stop.
    const std::vector<Phase> phases =
        planPhases(std::chrono::duration_cast<milliseconds>(schedule.sendsUntil - schedule.start), random);
    const Relay relay({server.port(), seed ^ kRelaySeedSalt, schedule.start + kFaultsFrom, schedule.faultsUntil});
    Network::kConnStr = "127.0.0.1";
    // The port is the relay's, but the pin below comes from the key files the server was given.
    Network::kServerPort = relay.port();
    Network::kServerPin = keys.pin();

    std::vector<std::unique_ptr<SoakClient>> clients = drive(options.clients, schedule, phases, relay, random, out);
    SoakTotals totals = collect(clients, phases);
    totals.serverErrors = server.errors();
    const auto ran = std::chrono::duration<double>(SteadyClock::now() - schedule.start);
    // The clients go while relay, server and accelerated clock are all still in place.
    clients.clear();
    const std::string failed = failures(totals, relay.counts());
    out << "ran " << ran.count() << " s\n";
    printFigures(out, totals, relay.counts());
    engine::Clock::install(nullptr);
    if (failed.empty()) {
        if (!logFolder.empty()) std::filesystem::remove_all(logFolder);
        out << "result: PASS" << std::endl;
        return true;
    }
    out << failed << "game log kept in " << logFolder.string() << "\nresult: FAIL" << std::endl;
    return false;
}

}  // namespace soak
