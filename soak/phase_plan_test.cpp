/*
 * Checks the shape of randomly drawn plans for three seeds, then looks up moments in a small plan
 * written by hand, where the answers are known.
 */
#include "soak/phase_plan.hpp"

#include <gtest/gtest.h>

namespace soak {
namespace {

using std::chrono::milliseconds;

TEST(PhasePlan, AlternatesFromBusyAndCoversTheWholeRun) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        std::mt19937_64 random(seed);
        // No phase is longer than 6 s, so a run of this length must contain several.
        const milliseconds length{45'500};
        const std::vector<Phase> plan = planPhases(length, random);
        ASSERT_GE(plan.size(), 2u);
        EXPECT_TRUE(plan.front().busy);
        EXPECT_EQ(plan.front().start, milliseconds(0));
        EXPECT_EQ(plan.back().end, length);
        for (std::size_t i = 0; i < plan.size(); ++i) {
            // Holds for the shortened last phase too, since a phase is added only while its start
            // is before the end of the run.
            EXPECT_LT(plan[i].start, plan[i].end);
            if (i == 0) continue;
            EXPECT_EQ(plan[i].start, plan[i - 1].end);
            EXPECT_NE(plan[i].busy, plan[i - 1].busy);
        }
    }
}

TEST(PhasePlan, TellsBusyFromQuietAndNothingOutsideThePlan) {
    const std::vector<Phase> plan = {{milliseconds(0), milliseconds(100), true},
                                     {milliseconds(100), milliseconds(300), false},
                                     {milliseconds(300), milliseconds(400), true}};
    // Tries both sides of each border: a phase owns its start but not its end, so 99 is busy and
    // 100 is quiet.
    const std::pair<int, bool> expected[] = {{0, true},    {99, true},  {100, false}, {299, false},
                                             {300, true},  {399, true}, {400, false}, {-1, false}};
    for (const auto& [at, busy] : expected) EXPECT_EQ(busyAt(plan, milliseconds(at)), busy) << at;
}

}  // namespace
}  // namespace soak
