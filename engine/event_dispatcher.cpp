/*
 * Routes touches and key releases to listeners attached to nodes of the running scene. For a new
 * touch or a key, the scene tree is walked to rank its nodes and the matching registrations are
 * sorted by that rank. Later phases of a touch skip the walk and go straight to the listeners that
 * claimed it. Registrations are shared, so one dropped by a handler stays valid in the list being
 * walked and is passed over when its turn comes.
 */
#include "engine/event_dispatcher.hpp"

#include "engine/director.hpp"
#include "engine/scene.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Reverse drawing order: what is drawn last is in front.
void collectFrontToBack(const Node* node, std::vector<const Node*>& out) {
    // Relies on the children being sorted by z-order, negative ones first.
    const std::vector<Node*>& children = node->getChildren();
    // Splits the children into those behind the node and those in front. With z-orders -1, 0 and 5
    // the output is the subtree of 5, that of 0, the node itself, then the subtree of -1.
    const auto firstInFront = std::find_if(children.begin(), children.end(),
                                           [](const Node* child) { return child->getLocalZOrder() >= 0; });
    for (auto it = children.end(); it != firstInFront;) collectFrontToBack(*--it, out);
    out.push_back(node);
    for (auto it = firstInFront; it != children.begin();) collectFrontToBack(*--it, out);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        spdlog::error("Event listener or node missing");
        return;
    }
    // A listener holds at most one registration, so it cannot serve two nodes at once.
    if (registrations_.find([&](const Registration& r) { return r.listener.get() == listener; })) {
        spdlog::error("Event listener is already registered");
        return;
    }
    auto registration = std::make_shared<Registration>();
    registration->listener = listener;
    registration->target = node;
    // A node that is not running yet starts out paused and hears nothing until
    // resumeEventListenersForTarget is called for it.
    registration->paused = !node->isRunning();
    registrations_.append(std::move(registration));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    registrations_.removeIf([&](const Registration& r) { return r.listener.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    registrations_.removeIf([&](const Registration& r) { return r.target == node; });
}

void EventDispatcher::removeAllEventListeners() {
    registrations_.removeIf([](const Registration&) { return true; });
    // Touches that are down are forgotten without a cancel, and their later phases are then
    // ignored.
    touches_.clear();
}


void EventDispatcher::pauseEventListenersForTarget(const Node* node) {
    setPausedForTarget(registrations_, node, true);
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node) {
    setPausedForTarget(registrations_, node, false);
}

std::vector<EventDispatcher::RegistrationPtr> EventDispatcher::inPriorityOrder(EventListener::Kind kind) const {
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return {};
    std::vector<const Node*> nodes;
    collectFrontToBack(scene, nodes);
    std::unordered_map<const Node*, std::size_t> rank;
    for (std::size_t i = 0; i < nodes.size(); ++i) rank.emplace(nodes[i], i);

    std::vector<RegistrationPtr> ordered;
    for (RegistrationPtr& r : registrations_.snapshot())
        if (r->listener->getKind() == kind && rank.contains(r->target)) ordered.push_back(std::move(r));
    // Listeners on the same node share a rank, so the sort must be stable to keep them in the
    // order of the snapshot.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const RegistrationPtr& a, const RegistrationPtr& b) { return rank[a->target] < rank[b->target]; });
    return ordered;
}

void EventDispatcher::beginTouch(int touchId, const Vec2& location) {
    if (touches_.contains(touchId)) {
        spdlog::error("Touch {} began while already down", touchId);
        return;
    }
    auto active = std::make_shared<ActiveTouch>(ActiveTouch{Touch(touchId, location), {}});
    EventTouch event(EventTouch::Phase::Began);
    for (const RegistrationPtr& r : inPriorityOrder(EventListener::Kind::TouchOneByOne)) {
        // Tested at its turn and not while sorting, because an earlier handler may have removed,
        // paused or disabled this listener.
        if (!r->isActive()) continue;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*r->listener);
        // Called through a copy, so a handler may replace or clear its listener's callback without
        // destroying the function that is running.
        const auto began = listener.onTouchBegan;
        if (!began || !began(&active->touch, &event)) continue;
        active->claimers.push_back(r);
        // Swallowing works only together with a claim: a listener that returned false lets the
        // touch go on to the nodes behind.
        if (listener.isSwallowTouches()) break;
    }
    // A touch that nobody claimed is not stored, so its later phases find no entry and end there.
    if (!active->claimers.empty()) touches_.emplace(touchId, std::move(active));
}

void EventDispatcher::dispatchTouch(EventTouch::Phase phase, int touchId, const Vec2& location) {
    if (phase == EventTouch::Phase::Began) {
        beginTouch(touchId, location);
        return;
    }
    const auto found = touches_.find(touchId);
    if (found == touches_.end()) return;
    // Held here, so handlers may start or end other touches meanwhile.
    const std::shared_ptr<ActiveTouch> active = found->second;
    // The id is freed before the handlers run, so one of them may begin a new touch with the same
    // id.
    if (phase != EventTouch::Phase::Moved) touches_.erase(found);
    // Moved once before the loop; moving it per claimer would make the previous location equal the
    // current one from the second claimer on.
    active->touch.moveTo(location);
    EventTouch event(phase);
    for (const RegistrationPtr& r : active->claimers) {
        if (!r->isActive()) continue;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*r->listener);
        const auto handler = phase == EventTouch::Phase::Moved   ? listener.onTouchMoved
                             : phase == EventTouch::Phase::Ended ? listener.onTouchEnded
                                                                 : listener.onTouchCancelled;
        if (handler) handler(&active->touch, &event);
    }
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    EventKeyboard event(key);
    // A key has no claim or swallowing, so a handler's only way to keep it from listeners behind
    // is to remove, pause or disable them.
    for (const RegistrationPtr& r : inPriorityOrder(EventListener::Kind::Keyboard)) {
        if (!r->isActive()) continue;
        const auto handler = static_cast<EventListenerKeyboard&>(*r->listener).onKeyReleased;
        if (handler) handler(key, &event);
    }
}

}  // namespace engine
