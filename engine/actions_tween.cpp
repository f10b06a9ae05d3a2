/*
 * Holds the actions that change a value over time: node properties, a float passed to a callback,
 * and a plain wait. One class serves all node properties through a table of getters and setters,
 * and the factories at the end only choose the table entry, the mode and the numbers. The start
 * value is read when the action starts, and each update sets a value between start and end, so
 * what happened in earlier frames does not matter.
 */
#include "engine/actions.hpp"
#include "engine/node.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <new>

namespace engine {

namespace {

using Values = std::array<float, 3>;

// The order is that of kAccess, which is indexed with these values.
enum class Property { Position, Scale, Rotation, Opacity, Color };
enum class Mode { To, By };

// Three floats are enough for each property here. Unused places are filled with 0 by the getters
// and ignored by the setters.
struct PropertyAccess {
    Values (*get)(const Node&);
    void (*set)(Node&, const Values&);
    bool multipliesBy;  // a "By" of this property scales the start value instead of adding to it
};

// Clamps before rounding, as an overshooting ease can lead past either end: 262 becomes 255
// instead of wrapping round to a small value. 155.5 becomes 156.
std::uint8_t toByte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

constexpr PropertyAccess kAccess[] = {
    {[](const Node& n) { return Values{n.getPositionX(), n.getPositionY(), 0}; },
     [](Node& n, const Values& v) { n.setPosition(v[0], v[1]); }, false},
    {[](const Node& n) { return Values{n.getScaleX(), n.getScaleY(), 0}; },
     [](Node& n, const Values& v) {
         n.setScaleX(v[0]);
         n.setScaleY(v[1]);
     },
     true},
    {[](const Node& n) { return Values{n.getRotation(), 0, 0}; },
     [](Node& n, const Values& v) { n.setRotation(v[0]); }, false},
    {[](const Node& n) { return Values{float(n.getOpacity()), 0, 0}; },
     [](Node& n, const Values& v) { n.setOpacity(toByte(v[0])); }, false},
    {[](const Node& n) {
         const Color3B c = n.getColor();
         return Values{float(c.r), float(c.g), float(c.b)};
     },
     [](Node& n, const Values& v) { n.setColor(Color3B{toByte(v[0]), toByte(v[1]), toByte(v[2])}); }, false},
};
static_assert(std::size(kAccess) == std::size_t(Property::Color) + 1, "one entry per property, in enum order");

// Runs a node property from its value at the start towards a target or by an amount.
class PropertyTween final : public FiniteAction {
public:
    PropertyTween(Property property, Mode mode, float duration, const Values& value)
        : FiniteAction(duration), access_(kAccess[int(property)]), property_(property), mode_(mode), value_(value) {}

    // Works out both ends for this run. Under a repeat it is called for each round, so a "by"
    // action goes on from the node's current value.
    void startWithTarget(Node* target) override {
        FiniteAction::startWithTarget(target);
        from_ = access_.get(*target);
        for (std::size_t i = 0; i < from_.size(); ++i) {
            if (mode_ == Mode::To)
                end_[i] = value_[i];
            else
                end_[i] = access_.multipliesBy ? from_[i] * value_[i] : from_[i] + value_[i];
        }
        // The start is first reduced to less than one turn, then the turn is shortened. From 370
        // to 350 the start becomes 10, the difference 340 becomes -20 and the end is -10, which is
        // the same direction as 350.
        if (property_ == Property::Rotation && mode_ == Mode::To) {
            from_[0] = std::fmod(from_[0], 360.0f);
            float turn = value_[0] - from_[0];
            if (turn > 180) turn -= 360;
            if (turn < -180) turn += 360;
            end_[0] = from_[0] + turn;
        }
    }

    // lerp is exact at both ends, so a finished tween lands on its target value.
    void update(float progress) override {
        if (!target_) return;
        Values now;
        // Progress is not limited to 1: from 100 to 200, a progress of 1.1 gives 210, which is how
        // an overshoot becomes visible.
        for (std::size_t i = 0; i < now.size(); ++i) now[i] = std::lerp(from_[i], end_[i], progress);
        access_.set(*target_, now);
    }

private:
    // A reference is enough, as the table is a constant that lives as long as the program.
    const PropertyAccess& access_;
    Property property_;
    Mode mode_;
    Values value_;
    Values from_{};
    Values end_{};
};

FiniteAction* tween(Property property, Mode mode, float duration, const Values& value) {
    return autoreleased(new (std::nothrow) PropertyTween(property, mode, duration, value));
}

// Doesn't use the node at all. The callback gets the value on each update, and an empty callback
// is skipped.
class FloatTween final : public FiniteAction {
public:
    FloatTween(float from, float to, float duration, std::function<void(float)> callback)
        : FiniteAction(duration), from_(from), to_(to), callback_(std::move(callback)) {}

    void update(float progress) override {
        if (callback_) callback_(std::lerp(from_, to_, progress));
    }

private:
    float from_;
    float to_;
    std::function<void(float)> callback_;
};

// Only the duration matters: in a sequence it moves the start of the next stage, in a spawn it
// sets a minimum length.
class DelayTime final : public FiniteAction {
public:
    explicit DelayTime(float duration) : FiniteAction(duration) {}
    void update(float) override {}
};

}  // namespace

FiniteAction* moveTo(float duration, const Vec2& position) {
    return tween(Property::Position, Mode::To, duration, {position.x, position.y, 0});
}

FiniteAction* moveBy(float duration, const Vec2& delta) {
    return tween(Property::Position, Mode::By, duration, {delta.x, delta.y, 0});
}

FiniteAction* scaleTo(float duration, float scale) {
    return scaleTo(duration, scale, scale);
}

FiniteAction* scaleTo(float duration, float scaleX, float scaleY) {
    return tween(Property::Scale, Mode::To, duration, {scaleX, scaleY, 0});
}

FiniteAction* scaleBy(float duration, float scale) {
    return scaleBy(duration, scale, scale);
}

FiniteAction* scaleBy(float duration, float scaleX, float scaleY) {
    return tween(Property::Scale, Mode::By, duration, {scaleX, scaleY, 0});
}

FiniteAction* rotateTo(float duration, float degrees) {
    return tween(Property::Rotation, Mode::To, duration, {degrees, 0, 0});
}

// Not shortened, unlike rotateTo: 720 makes two full turns.
FiniteAction* rotateBy(float duration, float degrees) {
    return tween(Property::Rotation, Mode::By, duration, {degrees, 0, 0});
}

// Starts from the node's current opacity, so a node that should fade in from nothing must have its
// opacity set to 0 before.
FiniteAction* fadeIn(float duration) {
    return fadeTo(duration, 255);
}

FiniteAction* fadeOut(float duration) {
    return fadeTo(duration, 0);
}

FiniteAction* fadeTo(float duration, std::uint8_t opacity) {
    return tween(Property::Opacity, Mode::To, duration, {float(opacity), 0, 0});
}

FiniteAction* tintTo(float duration, const Color3B& color) {
    return tween(Property::Color, Mode::To, duration, {float(color.r), float(color.g), float(color.b)});
}

FiniteAction* floatTween(float from, float to, float duration, std::function<void(float)> callback) {
    return autoreleased(new (std::nothrow) FloatTween(from, to, duration, std::move(callback)));
}

FiniteAction* delayTime(float duration) {
    return autoreleased(new (std::nothrow) DelayTime(duration));
}

}  // namespace engine
