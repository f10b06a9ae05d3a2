#pragma once

#include "engine/clock.hpp"
#include "engine/director.hpp"
#include "engine/event.hpp"
#include "engine/geometry.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace engine::test {

// A fresh engine for one test: installs a manual clock, resets the director (and with it the
// scheduler, actions and listeners) and gives it a view with the 1080 x 1920 show-all design
// resolution. Puts the system clock back and resets the director again when it goes.
class EngineHarness {
public:
    static constexpr Size kDesignSize{1080, 1920};

    explicit EngineHarness(const Size& frameSize = kDesignSize);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    ManualClock& clock() { return *clock_; }
    Director& director() { return *Director::getInstance(); }

    // Runs a new scene holding the node (when given) as the first scene.
    Scene* runScene(Node* content = nullptr);

    // One frame per call: the clock moves one frame interval, then the director's main loop runs.
    void stepFrames(int count = 1);
    // Moves the clock by `seconds` in frame-sized steps (the last one shorter), one frame each.
    void advance(double seconds);

    // Touches at design coordinates.
    void touchBegan(const Vec2& at, int touchId = 0);
    void touchMoved(const Vec2& to, int touchId = 0);
    void touchEnded(const Vec2& at, int touchId = 0);
    void touchCancelled(const Vec2& at, int touchId = 0);
    // Began and ended at the same point.
    void tap(const Vec2& at, int touchId = 0);
    void keyReleased(KeyCode key);
    void pressBack() { keyReleased(KeyCode::Back); }

    // By name anywhere in the running scene (the scene itself first), or null.
    Node* find(const std::string& name) const;

private:
    void runFrame(std::int64_t nanos);
    void touch(EventTouch::Phase phase, const Vec2& at, int touchId);

    std::shared_ptr<ManualClock> clock_;
};

// For tests that want the harness as their fixture.
class EngineTest : public ::testing::Test {
protected:
    EngineHarness engine;
};

}  // namespace engine::test
