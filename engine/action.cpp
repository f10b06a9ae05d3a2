#include "engine/action.hpp"

#include "engine/clock.hpp"

#include <cmath>

namespace engine {

FiniteAction::FiniteAction(double duration) : duration_(std::isfinite(duration) && duration > 0 ? duration : 0.0) {}

void FiniteAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void FiniteAction::step(double dt) {
    if (std::isfinite(dt) && dt > 0) elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) elapsed_ = std::fmax(elapsed_, duration_);
    // A step past the end still reports progress 1; the rest is the leftover.
    update(duration_ > 0 ? float(std::fmin(1.0, elapsed_ / duration_)) : 1.0f);
}

}  // namespace engine
