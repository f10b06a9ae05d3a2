/*
 * Keeps a list of slots, one for each action started on a node, and drives them from update().
 * addAction registers the slot before starting the action, update() steps the slots that are not
 * paused and retires those that are done, and the remove methods choose slots with a predicate
 * through one shared helper. Both ways out mark the slot before calling the action's stop(), since
 * stop() can lead back into the manager.
 */
#include "engine/action_manager.hpp"

#include <spdlog/spdlog.h>

#include <memory>

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        spdlog::error("Action or target missing when starting an action");
        return;
    }
    // A set target means the action is in use, and its progress state belongs to that one run.
    // Starting it again would reset it midway.
    if (action->getTarget()) {
        spdlog::error("Action is already running on a node");
        return;
    }
    auto slot = std::make_shared<Slot>();
    slot->action = action;
    slot->target = target;
    slot->paused = paused;
    slots_.append(slot);
    action->startWithTarget(target);
}

template <class Pred>
void ActionManager::removeWhere(Pred pred) {
    // Stopping may run user code that starts or stops other actions, so stop after marking.
    std::vector<RefPtr<Action>> stopped;
    slots_.removeIf([&](const Slot& s) {
        if (!pred(s)) return false;
        // This extra reference keeps the action alive until its stop() below has returned, even if
        // its slot held the last one.
        stopped.push_back(s.action);
        return true;
    });
    for (const RefPtr<Action>& action : stopped) action->stop();
}

void ActionManager::removeAction(Action* action) {
    removeWhere([&](const Slot& s) { return s.action.get() == action; });
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere([&](const Slot& s) { return s.target == target; });
}

// Ends one match at most. Other actions with the same tag on this target keep running.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    Action* first = getActionByTag(tag, target);
    if (first) removeAction(first);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    removeWhere([&](const Slot& s) { return s.target == target && s.action->getTag() == tag; });
}

void ActionManager::removeAllActions() {
    removeWhere([](const Slot&) { return true; });
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Slot* slot = slots_.find([&](const Slot& s) { return s.target == target && s.action->getTag() == tag; });
    return slot ? slot->action.get() : nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return slots_.count([&](const Slot& s) { return s.target == target; });
}


void ActionManager::pauseTarget(const Node* target) {
    setPausedForTarget(slots_, target, true);
}

void ActionManager::resumeTarget(const Node* target) {
    setPausedForTarget(slots_, target, false);
}

void ActionManager::update(double dt) {
    slots_.forEach([dt](Slot& s) {
        if (s.paused) return;
        s.action->step(dt);
        // The step may have stopped this action (its target removed itself, say).
        if (s.removed || !s.action->isDone()) return;
        s.removed = true;
        s.action->stop();
    });
}

}  // namespace engine
