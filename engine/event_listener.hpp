#pragma once

#include "engine/event.hpp"
#include "engine/ref.hpp"

#include <functional>

namespace engine {

class Node;

// Registered with the event dispatcher on a node; active while the node runs and enabled.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
    bool enabled_ = true;
};

// Follows one touch at a time: the listener whose began handler returns true claims the touch
// and then gets its moved, ended or cancelled events. A swallowing claimer keeps the touch from
// every listener behind it. Without a began handler the listener claims nothing.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

    bool swallowTouches_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace engine
