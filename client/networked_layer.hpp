#pragma once

#include <string>

#include "engine/event.hpp"
#include "engine/geometry.hpp"
#include "engine/scene.hpp"
#include "torvinet/packet.hpp"

// The base of every screen: the layer that the session makes current, hands the received
// packets to, and asks whether a challenge invite may interrupt it. Main thread only.
class NetworkedLayer : public engine::Layer {
public:
    // The base set-up alone, for a screen without content of its own.
    bool init() override;

    virtual void handleBackKey(engine::KeyCode key, engine::Event* event);
    // Called on the outgoing screen by Global::replaceScene.
    virtual void deinit() {}
    // Each screen tests the id first and ignores what it does not expect.
    virtual void processNetwork(torvinet::packet& packet) = 0;
    // True on the lobby-type screens, where challenge invites are offered instead of declined.
    virtual bool acceptGlobalMessages() { return false; }

    const engine::Size& getVisibleSize() const { return visibleSize; }

protected:
    // The session must never reach a screen that is gone.
    ~NetworkedLayer() override;

    // The start of every screen's set-up: the layer's own, the visible size, the back key and
    // a log line naming the screen.
    bool setUp();

    engine::Size visibleSize;
};

// The screen's class name as written in the source ("MainMenu").
std::string screenClassName(const NetworkedLayer& screen);
