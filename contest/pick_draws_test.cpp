/*
 * Checks which generator the draws come from by comparing sequences: the same seed must give the
 * same numbers, a fixed source must replace them, and a new system seed must change them.
 */
#include "contest/pick_draws.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "contest/fixed_draws_test_support.hpp"

namespace {

std::vector<long> firstDraws(int count) {
    std::vector<long> draws;
    for (int i = 0; i < count; ++i) draws.push_back(pick_draws::next());
    return draws;
}

}  // namespace

TEST(PickDraws, FollowTheCLibrarysGeneratorUnlessASourceIsSet) {
    srand48(5);
    const std::vector<long> seeded = firstDraws(3);
    srand48(5);
    // A braced list is evaluated left to right, so the three calls give the numbers in drawing
    // order.
    EXPECT_EQ(seeded, (std::vector<long>{lrand48(), lrand48(), lrand48()}));
    {
        // The block ends the fixed source's life, which brings lrand48 back for the check below.
        FixedDraws fixed({3, 8});
        EXPECT_EQ(firstDraws(4), (std::vector<long>{3, 8, 8, 8})) << "the last value repeats";
    }
    srand48(5);
    EXPECT_EQ(firstDraws(3), seeded) << "back to lrand48";
}

// Seeded by a fixed value, every launch would play the same first game.
TEST(PickDraws, SeedingFromTheSystemStartsANewSequence) {
    pick_draws::seedFromSystem();
    const std::vector<long> first = firstDraws(4);
    pick_draws::seedFromSystem();
    EXPECT_NE(firstDraws(4), first);
}
