/*
 * Builds actions out of other actions: in order, together, a fixed number of times or without end.
 * The finite composites drive their children through startWithTarget, update and stop and not
 * through step, so the composite's own clock sets the progress of its children. The endless one
 * steps its child instead, because it needs the child's leftover time. A child's update may stop
 * the composite that is running it, which clears target_, so target_ is tested again after such
 * calls.
 */
#include "engine/actions.hpp"

#include <algorithm>
#include <new>
#include <vector>

namespace engine {

namespace {

using Parts = std::vector<RefPtr<FiniteAction>>;

// Null when any part is missing, so a failed factory shows up as a failed composite.
bool collect(std::initializer_list<FiniteAction*> actions, Parts& parts) {
    for (FiniteAction* action : actions) {
        if (!action) return false;
        parts.emplace_back(action);
    }
    return true;
}

// Adds up the durations as getDuration() reports them, in float, so a stage's end in
// Sequence::update is built from the same values as the total.
double totalDuration(const Parts& parts) {
    double total = 0;
    for (const auto& part : parts) total += part->getDuration();
    return total;
}

double longestDuration(const Parts& parts) {
    double longest = 0;
    for (const auto& part : parts) longest = std::max(longest, double(part->getDuration()));
    return longest;
}

// Runs one stage at a time. current_ is the stage in hand, currentBegin_ the time at which it
// began, and currentStarted_ tells whether it has been started and so needs a stop().
class Sequence final : public FiniteAction {
public:
    // The base is initialised before stages_, so the durations are read before the vector is moved
    // from.
    explicit Sequence(Parts stages) : FiniteAction(totalDuration(stages)), stages_(std::move(stages)) {}

    void startWithTarget(Node* target) override {
        FiniteAction::startWithTarget(target);
        current_ = 0;
        currentStarted_ = false;
        currentBegin_ = 0;
    }

    void stop() override {
        // Earlier stages were stopped by update() as they ended, and later ones were not started,
        // so at most one stage needs stopping.
        if (current_ < stages_.size() && currentStarted_) stages_[current_]->stop();
        FiniteAction::stop();
    }

    void update(float progress) override {
        const double now = progress * double(getDuration());
        while (target_ && current_ < stages_.size()) {
            FiniteAction& stage = *stages_[current_];
            if (!currentStarted_) {
                // A stage starts only when it is reached, so it reads the node's values as the
                // stages before it left them.
                stage.startWithTarget(target_);
                currentStarted_ = true;
            }
            const double end = currentBegin_ + stage.getDuration();
            // With stages of 2 and 3 seconds and progress 0.6, now is 3: the first stage ends at 2
            // and completes, the second runs from 2 to 5 and gets (3 - 2) / 3. A stage without
            // duration has its end at its beginning, so it completes when reached. At progress 1
            // the times are not compared, so rounding can't leave a last stage unfinished.
            if (progress < 1 && now < end) {
                stage.update(float((now - currentBegin_) / stage.getDuration()));
                return;
            }
            stage.update(1);
            // The stage may have stopped this sequence (a stage that removes the node).
            if (!target_) return;
            stage.stop();
            currentBegin_ = end;
            currentStarted_ = false;
            ++current_;
        }
    }

private:
    Parts stages_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    double currentBegin_ = 0;
};

class Spawn final : public FiniteAction {
public:
    // parts_ is declared before ended_, so it already holds the parts when ended_ takes its size.
    explicit Spawn(Parts parts) : FiniteAction(longestDuration(parts)), parts_(std::move(parts)), ended_(parts_.size()) {}

    void startWithTarget(Node* target) override {
        FiniteAction::startWithTarget(target);
        std::fill(ended_.begin(), ended_.end(), false);
        for (const auto& part : parts_) part->startWithTarget(target);
    }

    void stop() override {
        // Parts that ended early were stopped in update(). The rest, including those as long as
        // the spawn, are stopped here.
        for (std::size_t i = 0; i < parts_.size(); ++i)
            if (!ended_[i]) parts_[i]->stop();
        FiniteAction::stop();
    }

    // Parts as long as the spawn follow its progress unclamped (eases may overshoot); shorter
    // ones end, once, when their own time is up.
    void update(float progress) override {
        const double now = progress * double(getDuration());
        for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
            if (ended_[i]) continue;
            FiniteAction& part = *parts_[i];
            const bool shorter = part.getDuration() < getDuration();
            if (!shorter) {
                part.update(progress);
                continue;
            }
            // In a spawn of 2 seconds at progress 0.25, now is 0.5: a part of 1 second gets 0.5,
            // and one without duration is done at once, which also avoids dividing by zero.
            const bool done = progress >= 1 || now >= part.getDuration();
            part.update(done ? 1.0f : float(now / part.getDuration()));
            // If the part's update stopped the spawn, stop() has already stopped this part, and a
            // second stop must not follow.
            if (!done || !target_) continue;
            part.stop();
            ended_[i] = true;
        }
    }

private:
    Parts parts_;
    std::vector<bool> ended_;
};

class Repeat final : public FiniteAction {
public:
    Repeat(FiniteAction* inner, unsigned times)
        : FiniteAction(double(inner->getDuration()) * times), inner_(inner), times_(times) {}

    void startWithTarget(Node* target) override {
        FiniteAction::startWithTarget(target);
        done_ = 0;
        // With zero times no round is started, and stop() and update() then leave the inner action
        // alone.
        if (times_ > 0) inner_->startWithTarget(target);
    }

    void stop() override {
        if (done_ < times_) inner_->stop();
        FiniteAction::stop();
    }

    void update(float progress) override {
        const double rounds = progress >= 1 ? double(times_) : progress * double(times_);
        // Four times at progress 0.6 gives 2.4 rounds: two are completed here and the third gets
        // 0.4 below. Each round starts the inner action anew, so a "by" action adds to where the
        // last round ended.
        while (target_ && done_ < times_ && rounds >= done_ + 1) {
            inner_->update(1);
            if (!target_) return;
            inner_->stop();
            if (++done_ < times_) inner_->startWithTarget(target_);
        }
        if (target_ && done_ < times_) inner_->update(float(rounds - done_));
    }

private:
    RefPtr<FiniteAction> inner_;
    unsigned times_;
    unsigned done_ = 0;
};

// Not a FiniteAction, as it has no duration, so it can't be passed to the composites or eases.
class RepeatForever final : public Action {
public:
    explicit RepeatForever(FiniteAction* inner) : inner_(inner) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        inner_->startWithTarget(target);
    }

    void stop() override {
        inner_->stop();
        Action::stop();
    }

    void step(double dt) override {
        inner_->step(dt);
        while (target_ && inner_->isDone()) {
            // Must be read before the restart, which sets the inner action's elapsed time back to
            // 0.
            const double leftover = inner_->getLeftover();
            inner_->stop();
            inner_->startWithTarget(target_);
            // Each round takes time or waits for the next frame, so this loop always ends.
            if (leftover <= 0 || inner_->getDuration() <= 0) return;
            inner_->step(leftover);
        }
    }

    bool isDone() const override { return false; }

private:
    RefPtr<FiniteAction> inner_;
};

// The composite holds a reference to each part. An empty list is not a failure: it gives an action
// of zero duration.
template <class Composite>
FiniteAction* compose(std::initializer_list<FiniteAction*> actions) {
    Parts parts;
    if (!collect(actions, parts)) return nullptr;
    return autoreleased(new (std::nothrow) Composite(std::move(parts)));
}

}  // namespace

FiniteAction* sequence(std::initializer_list<FiniteAction*> stages) {
    return compose<Sequence>(stages);
}

FiniteAction* spawn(std::initializer_list<FiniteAction*> actions) {
    return compose<Spawn>(actions);
}

FiniteAction* repeat(FiniteAction* action, unsigned times) {
    return action ? autoreleased(new (std::nothrow) Repeat(action, times)) : nullptr;
}

Action* repeatForever(FiniteAction* action) {
    return action ? autoreleased(new (std::nothrow) RepeatForever(action)) : nullptr;
}

}  // namespace engine
