/*
 * Touch blocking hung on a node: a scene graph listener asks a condition whether to take each new
 * touch, and the other two functions only supply that condition.
 */
#include "ui/screen_touches.hpp"

#include <utility>

#include "engine/director.hpp"
#include "engine/event_dispatcher.hpp"
#include "engine/event_listener.hpp"
#include "engine/node.hpp"

namespace ui {

void swallowTouchesWhile(engine::Node& node, std::function<bool()> blocking) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // True claims the touch and, with swallowing on, stops its delivery; false lets it travel on.
    listener->onTouchBegan = [blocking = std::move(blocking)](engine::Touch*, engine::Event*) { return blocking(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, &node);
}

void onEveryTouch(engine::Node& node, std::function<void()> onTouch) {
    swallowTouchesWhile(node, [onTouch = std::move(onTouch)] {
        onTouch();
        return true;
    });
}

void swallowTouchesWhileVisible(engine::Node& node) {
    // Visibility is read at each touch, so hiding the node takes effect at once.
    swallowTouchesWhile(node, [&node] { return node.isVisible(); });
}

}  // namespace ui
