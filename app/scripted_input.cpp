/*
 * Feeds due inputs to the engine's event dispatcher. next_ moves forward only, so an input is
 * delivered once, and the loop stops at the first one still in the future, which relies on the
 * list being in time order.
 */
#include "app/scripted_input.hpp"

#include "engine/director.hpp"

namespace {

struct Deliver {
    engine::EventDispatcher& events;

    void operator()(const ScriptedTap& tap) const {
        events.dispatchTouch(engine::EventTouch::Phase::Began, 0, tap.at);
        events.dispatchTouch(engine::EventTouch::Phase::Ended, 0, tap.at);
    }
    void operator()(const ScriptedKey& key) const { events.dispatchKeyReleased(key.key); }
};

}  // namespace

ScriptedInputs::ScriptedInputs(std::vector<ScriptedInput> inputs) : inputs_(std::move(inputs)) {}

void ScriptedInputs::deliverDue(double secondsSinceStart) {
    const Deliver deliver{*engine::Director::getInstance()->getEventDispatcher()};
    for (; next_ < inputs_.size() && inputs_[next_].atSeconds <= secondsSinceStart; ++next_)
        std::visit(deliver, inputs_[next_].input);
}
