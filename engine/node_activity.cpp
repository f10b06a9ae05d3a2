/*
 * Ties a node to the director's scheduler, action manager and event dispatcher, which file its
 * callbacks, actions and listeners under the node as target. Entering resumes all three, exiting
 * pauses them and cleanup drops what they hold; each step then passes down to the children. Work
 * added while the node is not running is handed over as paused. Drawing descends the same tree,
 * multiplying transforms on the way.
 */
#include "engine/action_manager.hpp"
#include "engine/director.hpp"
#include "engine/event_dispatcher.hpp"
#include "engine/node.hpp"

#include <spdlog/spdlog.h>

namespace engine {

namespace {

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}

EventDispatcher& events() {
    return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

bool Node::isRunning() const {
    return running_;
}

void Node::setRunning(bool running) {
    // The schedule methods and runAction read this flag to decide whether new work starts paused,
    // so it changes together with the three services.
    running_ = running;
    if (running) {
        scheduler().resumeTarget(this);
        actions().resumeTarget(this);
        events().resumeEventListenersForTarget(this);
    } else {
        scheduler().pauseTarget(this);
        actions().pauseTarget(this);
        events().pauseEventListenersForTarget(this);
    }
}

void Node::onEnter() {
    setRunning(true);
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    // The flag drops before the children exit, so a child added by one of their handlers is not
    // entered.
    setRunning(false);
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this && child->running_) child->onExit();
}

// Leaves the tree and the running flag as they are. detachChild therefore calls onExit first, and
// a subtree added again later comes back without its old callbacks, actions and listeners.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    events().removeEventListenersForTarget(this);
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) child->cleanup();
}

void Node::update(float) {}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(Scheduler::kDefaultPriority);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to the node, which is why the destructor must unschedule it.
    // Calling update through it reaches the subclass override.
    scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(SchedulerFunc callback, const std::string& key) {
    schedule(std::move(callback), 0, key);
}

void Node::schedule(SchedulerFunc callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(SchedulerFunc callback, float delay, const std::string& key) {
    scheduler().scheduleOnce(std::move(callback), this, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

Action* Node::runAction(Action* action) {
    if (!action) {
        spdlog::error("runAction: action is null");
        return nullptr;
    }
    // A target marks an action as taken, whether by this node or another.
    if (action->getTarget()) {
        spdlog::error("runAction: action is already running");
        return nullptr;
    }
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    // An action running on another node is ignored, not stopped.
    if (action && action->getTarget() == this) actions().removeAction(action);
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actions().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::visit(RenderContext& context, const Transform& parentToWorld) {
    if (!visible_) return;
    const Transform nodeToWorld = parentToWorld * getNodeToParentTransform();
    // The copy is already sorted, so one iterator can serve both loops: with z-orders -1, 0 and 2,
    // the first loop stops at 0, the node draws itself, and the second loop goes on from there.
    const std::vector<RefPtr<Node>> children = childrenSnapshot();
    auto child = children.begin();
    for (; child != children.end() && (*child)->localZOrder_ < 0; ++child) (*child)->visit(context, nodeToWorld);
    draw(context, nodeToWorld);
    for (; child != children.end(); ++child) (*child)->visit(context, nodeToWorld);
}

void Node::draw(RenderContext&, const Transform&) {}

}  // namespace engine
