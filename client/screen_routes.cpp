/*
 * Forwards the route templates' scene changes to Global and logs unregistered screens, keeping
 * client/global.hpp out of the routes header.
 */
#include "client/screen_routes.hpp"

#include "client/global.hpp"
#include "foundation/log.hpp"

namespace routing {

void logUnregistered(std::string_view screen) {
    gameLog().error("No {} registered to open; the current screen stays", screen);
}

void replaceScene(NetworkedLayer* next) { Global::replaceScene(next); }
void pushScene(NetworkedLayer* next) { Global::pushScene(next); }

}  // namespace routing
