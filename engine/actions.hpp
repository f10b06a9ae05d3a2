#pragma once

#include "engine/action.hpp"
#include "engine/geometry.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace engine {

// Factories of the built-in actions. Each returns an autoreleased action to hand to
// Node::runAction or to a composite; a composite given a null action yields null.
// "To" actions go from the value the node has when the action starts; "By" actions add to it
// (scale multiplies). Durations are seconds; zero or negative durations end on the first step.

FiniteAction* moveTo(float duration, const Vec2& position);
FiniteAction* moveBy(float duration, const Vec2& delta);
FiniteAction* scaleTo(float duration, float scale);
FiniteAction* scaleTo(float duration, float scaleX, float scaleY);
FiniteAction* scaleBy(float duration, float scale);
FiniteAction* scaleBy(float duration, float scaleX, float scaleY);
// Turns the short way round to the angle (degrees, clockwise).
FiniteAction* rotateTo(float duration, float degrees);
FiniteAction* rotateBy(float duration, float degrees);
FiniteAction* fadeIn(float duration);
FiniteAction* fadeOut(float duration);
FiniteAction* fadeTo(float duration, std::uint8_t opacity);
FiniteAction* tintTo(float duration, const Color3B& color);
// Calls back with a value running from `from` to `to`.
FiniteAction* floatTween(float from, float to, float duration, std::function<void(float)> callback);
FiniteAction* delayTime(float duration);

// Instant actions.
FiniteAction* show();
FiniteAction* hide();
FiniteAction* callFunc(std::function<void()> callback);
// Removes the node from its parent, with cleanup.
FiniteAction* removeSelf();

// One stage after another. A step that ends a stage passes what is left of it to the next, so
// one long step runs every remaining stage, each once and in order.
FiniteAction* sequence(std::initializer_list<FiniteAction*> stages);
// All at once; lasts as long as the longest.
FiniteAction* spawn(std::initializer_list<FiniteAction*> actions);
FiniteAction* repeat(FiniteAction* action, unsigned times);
// Restarts the action whenever it ends, carrying the time left over into the next round; an
// action without duration runs once per frame.
Action* repeatForever(FiniteAction* action);

// Easing of an action's progress. A sequence under an ease only moves forward, so an
// overshooting curve stops it at its end.
FiniteAction* easeSineIn(FiniteAction* action);
FiniteAction* easeSineOut(FiniteAction* action);
FiniteAction* easeBackOut(FiniteAction* action);
FiniteAction* easeQuinticOut(FiniteAction* action);

}  // namespace engine
