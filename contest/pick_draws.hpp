#pragma once

#include <functional>

// Where the pick game's chance comes from (the toss, the house's picks, the pick of a user who
// lets the time run out): the C library's 48-bit generator unless a test puts in its own.
namespace pick_draws {

using Source = std::function<long()>;

// A non-negative number from the current source.
long next();
// An empty source goes back to lrand48.
void setSource(Source source);
// Seeds lrand48 once from the system's random source, so that games differ between launches.
void seedFromSystem();

}  // namespace pick_draws
