/*
 * Registers a single touch listener with the director's dispatcher, with attached_ making a
 * repeated attach() or detach() do nothing.
 */
#include "engine/widgets/node_touch_listener.hpp"

#include "engine/director.hpp"
#include "engine/event_dispatcher.hpp"

namespace engine {

NodeTouchListener::NodeTouchListener() : listener_(EventListenerTouchOneByOne::create()) {}

void NodeTouchListener::attach(Node& node) {
    if (attached_) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), &node);
    attached_ = true;
}

void NodeTouchListener::detach() {
    if (!attached_) return;
    // listener_ still holds the listener afterwards, so a later attach() registers the same
    // handlers.
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    attached_ = false;
}

}  // namespace engine
