/*
 * Creates the two concrete listeners on the heap; the nothrow new hands autoreleased a null when
 * memory runs out.
 */
#include "engine/event_listener.hpp"

#include <new>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new (std::nothrow) EventListenerTouchOneByOne());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new (std::nothrow) EventListenerKeyboard());
}

}  // namespace engine
