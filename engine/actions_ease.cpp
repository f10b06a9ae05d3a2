/*
 * Wraps an action so that its progress follows a curve instead of running evenly. The wrapper has
 * the duration of the inner action and keeps the time itself, handing on only start, stop and the
 * curved progress, so the inner action's own step is not used.
 */
#include "engine/actions.hpp"

#include <cmath>
#include <new>
#include <numbers>

namespace engine {

namespace {

using Curve = float (*)(float);

float sineIn(float t) {
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

float sineOut(float t) {
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

// Passes 1 before coming back to it: at t = 0.5 the shifted t is -0.5 and the result is about
// 1.088.
float backOut(float t) {
    constexpr float kOvershoot = 1.70158f;
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

// Fast at first, then slow: t = 0.5 already gives 0.96875.
float quinticOut(float t) {
    t -= 1;
    return t * t * t * t * t + 1;
}

class EaseAction final : public FiniteAction {
public:
    EaseAction(FiniteAction* inner, Curve curve) : FiniteAction(inner->getDuration()), inner_(inner), curve_(curve) {}

    void startWithTarget(Node* target) override {
        FiniteAction::startWithTarget(target);
        inner_->startWithTarget(target);
    }

    void stop() override {
        inner_->stop();
        FiniteAction::stop();
    }

    void update(float progress) override {
        // The ends are exact whatever the curve's rounding, so stages and instants complete.
        inner_->update(progress >= 1 ? 1.0f : curve_(progress));
    }

private:
    RefPtr<FiniteAction> inner_;
    Curve curve_;
};

FiniteAction* ease(FiniteAction* inner, Curve curve) {
    return inner ? autoreleased(new (std::nothrow) EaseAction(inner, curve)) : nullptr;
}

}  // namespace

FiniteAction* easeSineIn(FiniteAction* action) {
    return ease(action, sineIn);
}

FiniteAction* easeSineOut(FiniteAction* action) {
    return ease(action, sineOut);
}

FiniteAction* easeBackOut(FiniteAction* action) {
    return ease(action, backOut);
}

FiniteAction* easeQuinticOut(FiniteAction* action) {
    return ease(action, quinticOut);
}

}  // namespace engine
