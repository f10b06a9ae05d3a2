#pragma once

#include "engine/ref.hpp"

namespace engine {

class Node;

// Something that changes a node over time. An action runs on one node at a time: the node's
// runAction starts it, the action manager steps it once per frame, and stop() detaches it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Also runs while the target is being destroyed, so implementations must not touch it.
    virtual void stop() { target_ = nullptr; }
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a duration; subclasses say what it does at a progress from 0 to 1.
// A step that reaches the duration ends it with progress exactly 1; a zero duration ends on
// the first step.
class FiniteAction : public Action {
public:
    float getDuration() const { return float(duration_); }
    // Time a step ran past the end, for whoever runs the next stage.
    double getLeftover() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0.0; }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }

    // Progress 0 at the start, 1 at the end; eased actions may pass values outside.
    virtual void update(float progress) = 0;

protected:
    explicit FiniteAction(double duration);

private:
    double duration_;
    double elapsed_ = 0;
};

}  // namespace engine
