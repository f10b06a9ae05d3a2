#pragma once

#include "engine/event_listener.hpp"
#include "engine/stable_list.hpp"

#include <map>
#include <memory>
#include <vector>

namespace engine {

// Delivers touches and key releases to the listeners of the running scene, front-most node
// first: later siblings and higher z-orders before earlier ones, children before their parent,
// children of negative z-order after it; several listeners on one node in the order they were
// added. Visibility is not tested here (widgets test it themselves). Listeners of nodes that
// are not running, and disabled listeners, are skipped. Handlers may add and remove listeners
// and nodes freely.
class EventDispatcher {
public:
    // Keeps a reference to the listener until it is removed or its node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);

    // Locations in design coordinates. A began for a touch id already down, or a later phase
    // for an id that is not down, is ignored.
    void dispatchTouch(EventTouch::Phase phase, int touchId, const Vec2& location);
    void dispatchKeyReleased(KeyCode key);

private:
    struct Registration {
        RefPtr<EventListener> listener;
        const Node* target = nullptr;
        bool paused = false;
        bool removed = false;

        bool isActive() const { return !removed && !paused && listener->isEnabled(); }
    };
    using RegistrationPtr = std::shared_ptr<Registration>;

    struct ActiveTouch {
        Touch touch;
        std::vector<RegistrationPtr> claimers;
    };

    std::vector<RegistrationPtr> inPriorityOrder(EventListener::Kind kind) const;
    void beginTouch(int touchId, const Vec2& location);

    StableList<Registration> registrations_;
    std::map<int, std::shared_ptr<ActiveTouch>> touches_;
};

}  // namespace engine
