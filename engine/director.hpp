#pragma once

#include "engine/action_manager.hpp"
#include "engine/event_dispatcher.hpp"
#include "engine/geometry.hpp"
#include "engine/ref.hpp"
#include "engine/scheduler.hpp"
#include "engine/view.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Scene;

// Runs the frames and owns the scene stack, the scheduler, the action manager and the event
// dispatcher. Main thread only.
//
// One frame (stepFrame), always in this order:
//   1. the scene change asked for since the last frame takes effect;
//   2. the main-thread queue is drained (work posted by worker threads);
//   3. scheduler callbacks, by priority;
//   4. actions;
//   5. the autorelease pool is drained.
//
// Scene changes (replace, push, pop) change the stack at once but switch the running scene at
// the start of the next frame, so the scene that asked is still running, and alive, until its
// callback has returned; of several changes in one frame the stack as last left wins.
// The scene left by a replace or pop exits, is cleaned up and released; the scene left by a
// push exits (its callbacks, actions and listeners pause) and resumes when it is on top again.
class Director {
public:
    static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;

    static Director* getInstance();
    // The current instance without making one; null once reset.
    static Director* peekInstance();
    // Ends every scene and drops the instance with its scheduler, actions and listeners; the next
    // getInstance() starts afresh.
    static void reset();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    // Retains the view; the visible area and the touch conversion follow it.
    void setView(View* view);
    View* getView() const;
    // The design size, or zero without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Picture pixels per design unit of the chosen asset set.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const;
    // Seconds between frames the host aims for; non-positive values are refused.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;

    // The first scene; runs at once. Refused when a scene already runs.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Refused (logged) when no scene lies below the top one.
    void popScene();
    // Scenes on the stack, the one on top included; it changes at once, the running scene at
    // the next frame.
    std::size_t getSceneStackDepth() const { return sceneStack_.size(); }
    Scene* getRunningScene() const;

    // While stopped, mainLoop runs no frames; the first frame after a start has a zero delta.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;
    // Ends every scene on the next mainLoop; the host then stops calling it.
    void end();
    bool hasEnded() const;

    // Called by the host as often as it likes: runs one frame with the time since the previous
    // one on the installed clock, unless animation is stopped.
    void mainLoop();
    // Runs one frame with the given delta time, in the order described above.
    void stepFrame(double dt);

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }

private:
    Director();
    void applySceneChange();
    void purge();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    RefPtr<View> view_;
    float contentScaleFactor_ = 1;
    double animationInterval_ = kDefaultAnimationInterval;
    std::vector<RefPtr<Scene>> sceneStack_;
    RefPtr<Scene> runningScene_;
    bool animating_ = true;
    bool zeroNextDelta_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    std::int64_t lastFrameNanos_;
};

}  // namespace engine
