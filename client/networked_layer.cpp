/*
 * Gives screens their common set-up and unhooks a destroyed screen from the session. The listener
 * made in setUp sends key releases to handleBackKey, which passes the session's current screen,
 * not necessarily the receiving one, to the quit dialog route. The destructor drops the screen's
 * callback and the Global pointers that still refer to it, so the session can't follow them into
 * freed memory.
 */
#include "client/networked_layer.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "client/global.hpp"
#include "engine/director.hpp"
#include "engine/event_listener.hpp"
#include "foundation/log.hpp"

namespace {

std::string readableName(const std::type_info& type) {
    const char* mangled = type.name();
    if (*mangled == '*') ++mangled;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter; if it fails, the
    // mangled name is returned.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

std::string screenClassName(const NetworkedLayer& screen) { return readableName(typeid(screen)); }

bool NetworkedLayer::init() { return setUp(); }

NetworkedLayer::~NetworkedLayer() {
    Global::notifMgr.forget(this);
    // Compared first, since another screen may already hold the place.
    if (Global::networkedLayer == this) Global::networkedLayer = nullptr;
    if (Global::previousLayer == this) Global::previousLayer = nullptr;
}

bool NetworkedLayer::setUp() {
    if (!engine::Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { handleBackKey(key, event); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Names the derived class only because set-up runs after construction; inside NetworkedLayer's
    // own constructor typeid would yield the base.
    gameLog().info("{}", screenClassName(*this));
    return true;
}

void NetworkedLayer::handleBackKey(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    NetworkedLayer* current = Global::getNetworkedLayer();
    if (!current) {
        gameLog().info("Back button without active networked layer");
        return;
    }
    // The dialog is a widget, which the layers above install.
    if (!Global::routes.quitDialog) {
        gameLog().error("No dialog box to ask whether to quit");
        return;
    }
    Global::routes.quitDialog(*current);
}
