/*
 * Defines the values that the dispatcher hands to listener callbacks. One Touch object serves a
 * whole gesture and is updated between phases, while a new event object is made for each dispatch
 * to say what happened. A handler that wants to keep a location has to copy it, as the touch moves
 * on.
 */
#pragma once

#include "engine/geometry.hpp"

namespace engine {

class EventDispatcher;

// Key codes as the platform reports them.
enum class KeyCode : int {
    None = 0,
    Back = 6,
};

// One finger on the screen, in design coordinates.
class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

private:
    friend class EventDispatcher;
    // All three locations start out equal, so the delta is zero until the first move.
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}
    // The start stays fixed. A move from (150, 250) to (160, 270) gives a delta of (10, 20).
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

class Event {
public:
    // Tells a handler that holds a plain Event which derived class to static_cast to; without
    // virtual functions, dynamic_cast cannot do it.
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    explicit EventTouch(Phase phase) : Event(Type::Touch), phase_(phase) {}
    Phase getPhase() const { return phase_; }

private:
    Phase phase_;
};

class EventKeyboard : public Event {
public:
    explicit EventKeyboard(KeyCode key) : Event(Type::Keyboard), key_(key) {}
    KeyCode getKeyCode() const { return key_; }

private:
    KeyCode key_;
};

}  // namespace engine
