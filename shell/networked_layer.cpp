/*
 * Prepares what screens built on this layer share: the visible size, a back-key listener and a log
 * line naming the concrete class. A released back key reaches handleBackKey, which puts the quit
 * dialog on the globally current layer, whichever layer's listener fired. The destructor takes the
 * layer out of the notification manager and the global pointers, so none of them outlives it.
 */
#include "shell/networked_layer.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>

#include "client/global.hpp"
#include "engine/director.hpp"
#include "engine/event_listener.hpp"
#include "foundation/log.hpp"
#include "foundation/util_node.hpp"
#include "shell/cust_dialog_box.hpp"

namespace {

constexpr const char* kQuitDialogName = "exit_android";

// Falls back to the mangled name when demangling fails. The demangler allocates its result with
// malloc, hence free as the deleter.
std::string typeName(const std::type_info& type) {
    const char* mangled = type.name();
    // A leading '*' is not part of the mangled name and would make the demangler reject it.
    if (*mangled == '*') ++mangled;
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

bool NetworkedLayer::init() { return setUp(); }

NetworkedLayer::~NetworkedLayer() {
    Global::notifMgr.forget(this);
    // Compared first, because a newer screen may already hold the slot and must stay there.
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
    // Dereferencing this gives the derived type, since init runs after construction.
    gameLog().info("{}", typeName(typeid(*this)));
    return true;
}

void NetworkedLayer::handleBackKey(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    NetworkedLayer* current = Global::getNetworkedLayer();
    if (!current) {
        gameLog().info("Back button without active networked layer");
        return;
    }
    // One dialog however often back is pressed: a shown or cancelled one is shown again.
    engine::Scene* shown = engine::Director::getInstance()->getRunningScene();
    engine::Node* dialog = Util::getChildByNameRecursive(shown, kQuitDialogName);
    if (!dialog) {
        CustDialogBox* quit = CustDialogBox::create();
        if (!quit) {
            gameLog().error("No dialog box to ask whether to quit");
            return;
        }
        quit->setName(kQuitDialogName);
        quit->setDialogBox("Quit Vantry?", "", "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
        quit->secondCallback = [] { Global::quit(); };
        // The highest z-order keeps the dialog above its siblings.
        current->addChild(quit, std::numeric_limits<int>::max());
        quit->setVisibleDialogBox(true);
        dialog = quit;
    }
    dialog->setVisible(true);
}
