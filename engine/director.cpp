/*
 * Drives the game frame by frame and carries out scene changes. The scene calls edit the stack,
 * and applySceneChange compares its top with the running scene and makes the exit, cleanup and
 * enter calls. mainLoop measures time on the installed clock and hands it to stepFrame, which does
 * the work of one frame. Teardown through reset, end or the destructor goes through purge, which
 * may therefore run more than once.
 */
#include "engine/director.hpp"

#include "engine/clock.hpp"
#include "engine/scene.hpp"
#include "engine/services/main_thread_queue.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Never destroyed at exit: nodes that outlive main() may still look for it.
Director*& instanceSlot() {
    static Director* instance = nullptr;
    return instance;
}

}  // namespace

Director* Director::getInstance() {
    Director*& instance = instanceSlot();
    if (!instance) instance = new Director();
    return instance;
}

Director* Director::peekInstance() {
    return instanceSlot();
}

void Director::reset() {
    Director*& instance = instanceSlot();
    if (!instance) return;
    // Scenes die while the instance can still be found, so their nodes unregister cleanly.
    instance->purge();
    // The slot is emptied before the destructor runs, so peekInstance gives null from here on; the
    // destructor then repeats the purge on an already emptied stack.
    delete std::exchange(instance, nullptr);
}

Director::Director() : lastFrameNanos_(Clock::installed()->steadyNanos()) {}

Director::~Director() {
    purge();
}

void Director::setView(View* view) {
    view_ = view;
}

View* Director::getView() const {
    return view_.get();
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

void Director::setContentScaleFactor(float scale) {
    // NaN would slip through the second test, since it compares false with everything, so
    // finiteness is tested as well.
    if (!std::isfinite(scale) || scale <= 0) {
        spdlog::error("Content scale factor {} refused", scale);
        return;
    }
    contentScaleFactor_ = scale;
}

float Director::getContentScaleFactor() const {
    return contentScaleFactor_;
}

void Director::setAnimationInterval(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        spdlog::error("Animation interval {} refused", seconds);
        return;
    }
    animationInterval_ = seconds;
}

double Director::getAnimationInterval() const {
    return animationInterval_;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        spdlog::error("runWithScene: scene is null");
        return;
    }
    // The stack is tested and not the running scene, so a scene that was pushed and still waits
    // for its first frame also counts.
    if (!sceneStack_.empty()) {
        spdlog::error("runWithScene: a scene already runs");
        return;
    }
    sceneStack_.emplace_back(scene);
    applySceneChange();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        spdlog::error("replaceScene: scene is null");
        return;
    }
    // With an empty stack this acts like a push, and the scene enters at the next frame.
    if (sceneStack_.empty())
        sceneStack_.emplace_back(scene);
    else
        sceneStack_.back() = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        spdlog::error("pushScene: scene is null");
        return;
    }
    sceneStack_.emplace_back(scene);
}

void Director::popScene() {
    if (sceneStack_.size() < 2) {
        spdlog::error("popScene: no scene below to return to");
        return;
    }
    sceneStack_.pop_back();
}

Scene* Director::getRunningScene() const {
    return runningScene_.get();
}

void Director::applySceneChange() {
    Scene* top = sceneStack_.empty() ? nullptr : sceneStack_.back().get();
    // Also covers a push undone by a pop before the next frame: the running scene is on top again
    // and neither exits nor enters.
    if (top == runningScene_.get()) return;
    // This reference keeps the old scene alive through onExit and cleanup even if the stack has
    // let go of it. The member is switched first, so getRunningScene called from onExit already
    // gives the new scene.
    const RefPtr<Scene> outgoing = std::exchange(runningScene_, top);
    if (outgoing) {
        outgoing->onExit();
        // A scene still on the stack was covered by a push and will enter again, so it must not
        // lose its callbacks and actions to cleanup.
        const bool keptBelow = std::any_of(sceneStack_.begin(), sceneStack_.end(),
                                           [&](const RefPtr<Scene>& s) { return s.get() == outgoing.get(); });
        if (!keptBelow) outgoing->cleanup();
    }
    if (top) top->onEnter();
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    // Only a real restart zeroes the next delta; a call while already animating costs no frame its
    // time.
    if (!animating_) zeroNextDelta_ = true;
    animating_ = true;
}

bool Director::isAnimating() const {
    return animating_;
}

void Director::end() {
    endRequested_ = true;
}

bool Director::hasEnded() const {
    return ended_;
}

void Director::mainLoop() {
    if (ended_) return;
    if (endRequested_) {
        purge();
        ended_ = true;
        return;
    }
    const std::int64_t now = Clock::installed()->steadyNanos();
    double dt = double(now - lastFrameNanos_) / 1e9;
    // Updated even while stopped, so the time of a pause does not pile up. zeroNextDelta_ covers a
    // host that did not call mainLoop during the pause.
    lastFrameNanos_ = now;
    if (!animating_) return;
    // The difference can be negative after another clock is installed, as each has its own
    // monotonic origin.
    if (zeroNextDelta_ || dt < 0) dt = 0;
    zeroNextDelta_ = false;
    stepFrame(dt);
}

void Director::stepFrame(double dt) {
    if (ended_) return;
    applySceneChange();
    MainThreadQueue::instance().drain();
    scheduler_.update(dt);
    actionManager_.update(dt);
    AutoreleasePool::instance().drain();
}

void Director::purge() {
    if (const RefPtr<Scene> running = std::exchange(runningScene_, nullptr)) {
        running->onExit();
        running->cleanup();
    }
    // Reaches covered scenes and those pushed but not yet entered. The running scene is normally
    // on the stack too, so its cleanup must bear a second call.
    for (const RefPtr<Scene>& scene : sceneStack_) scene->cleanup();
    sceneStack_.clear();
    AutoreleasePool::instance().drain();
    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();
    eventDispatcher_.removeAllEventListeners();
}

}  // namespace engine
