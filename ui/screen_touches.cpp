#include "ui/screen_touches.hpp"

#include <utility>

#include "engine/director.hpp"
#include "engine/event_dispatcher.hpp"
#include "engine/event_listener.hpp"

namespace ui {

void onEveryTouch(engine::Node& node, std::function<void()> onTouch) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [onTouch = std::move(onTouch)](engine::Touch*, engine::Event*) {
        onTouch();
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, &node);
}

}  // namespace ui
