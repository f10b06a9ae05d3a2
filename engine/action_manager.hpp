#pragma once

#include "engine/action.hpp"
#include "engine/stable_list.hpp"

#include <cstddef>

namespace engine {

// Steps every running action once per frame, in the order they were started, and drops the
// finished ones. Actions of a paused target wait.
class ActionManager {
public:
    // Starts the action on the target (capturing its start values now) and keeps a reference.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(double dt);

private:
    struct Slot {
        RefPtr<Action> action;
        const Node* target = nullptr;
        bool paused = false;
        bool removed = false;
    };

    template <class Pred>
    void removeWhere(Pred pred);

    StableList<Slot> slots_;
};

}  // namespace engine
