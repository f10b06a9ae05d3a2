/*
 * Divides a run into busy and quiet stretches of random length and tells which kind a given moment
 * falls in.
 */
#include "soak/phase_plan.hpp"

#include <algorithm>

namespace soak {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kBusyMin{2000};
constexpr milliseconds kBusyMax{6000};
constexpr milliseconds kQuietMin{1000};
constexpr milliseconds kQuietMax{3000};

milliseconds draw(milliseconds low, milliseconds high, std::mt19937_64& random) {
    return milliseconds(std::uniform_int_distribution<milliseconds::rep>(low.count(), high.count())(random));
}

}  // namespace

std::vector<Phase> planPhases(milliseconds length, std::mt19937_64& random) {
    std::vector<Phase> plan;
    bool busy = true;
    for (milliseconds start{0}; start < length; busy = !busy) {
        const milliseconds span = busy ? draw(kBusyMin, kBusyMax, random) : draw(kQuietMin, kQuietMax, random);
        // Cuts the last phase to fit, even below its usual minimum: if 4000 of 5000 ms are planned
        // and 2500 are drawn, it ends at 5000.
        const milliseconds end = std::min(length, start + span);
        plan.push_back({start, end, busy});
        start = end;
    }
    return plan;
}

bool busyAt(const std::vector<Phase>& plan, milliseconds elapsed) {
    // Phases are in order and without gaps, so the first one ending after `elapsed` is the only
    // candidate; the start check then rejects times before the plan.
    const auto found = std::find_if(plan.begin(), plan.end(),
                                    [elapsed](const Phase& phase) { return elapsed < phase.end; });
    return found != plan.end() && found->start <= elapsed && found->busy;
}

}  // namespace soak
