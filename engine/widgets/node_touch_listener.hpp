#pragma once

#include "engine/event_listener.hpp"
#include "engine/ref.hpp"

namespace engine {

class Node;

// A node's own one-touch listener, registered at scene-graph priority whenever the node enters
// a running scene. A node's cleanup drops its listeners, and a node may be added to a tree again
// afterwards, so the owner calls attach() from onEnter() and forget() from cleanup().
class NodeTouchListener {
public:
    NodeTouchListener();

    // The owner installs its handlers here.
    EventListenerTouchOneByOne& get() { return *listener_; }
    const EventListenerTouchOneByOne& get() const { return *listener_; }
    void attach(Node& node);
    void forget() { attached_ = false; }
    // Unregisters it (touches switched off).
    void detach();
    bool isAttached() const { return attached_; }

private:
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool attached_ = false;
};

}  // namespace engine
