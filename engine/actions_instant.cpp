/*
 * Turns a function on a node into an action of zero duration. The base class reports progress 1 on
 * the first step, update() then applies the function to the target, and the action is done.
 */
#include "engine/actions.hpp"
#include "engine/node.hpp"

#include <new>

namespace engine {

namespace {

// Does its work once, on its first step or when a composite reaches it.
class InstantAction final : public FiniteAction {
public:
    explicit InstantAction(std::function<void(Node&)> effect) : FiniteAction(0), effect_(std::move(effect)) {}

    void update(float) override {
        if (target_ && effect_) effect_(*target_);
    }

private:
    std::function<void(Node&)> effect_;
};

FiniteAction* instant(std::function<void(Node&)> effect) {
    return autoreleased(new (std::nothrow) InstantAction(std::move(effect)));
}

}  // namespace

FiniteAction* show() {
    return instant([](Node& node) { node.setVisible(true); });
}

FiniteAction* hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

FiniteAction* callFunc(std::function<void()> callback) {
    return instant([callback = std::move(callback)](Node&) {
        if (callback) callback();
    });
}

// The removal can stop the composite that is running this action, which is why composites test
// their target after each update.
FiniteAction* removeSelf() {
    return instant([](Node& node) { node.removeFromParent(true); });
}

}  // namespace engine
