/*
 * Draws numbers from one process-wide source that can be swapped; while it is empty, lrand48
 * answers and srand48 sets the sequence.
 */
#include "contest/pick_draws.hpp"

#include <cstdlib>
#include <random>
#include <utility>

namespace pick_draws {
namespace {

Source& current() {
    static Source source;
    return source;
}

}  // namespace

long next() { return current() ? current()() : lrand48(); }

void setSource(Source source) { current() = std::move(source); }

void seedFromSystem() {
    std::random_device device;
    srand48(static_cast<long>(device()));
}

}  // namespace pick_draws
