/*
 * Keeps every timed callback in one list sorted by priority and walks it once per update. The
 * schedule methods differ only in how they fill an Entry; add then replaces any entry with the
 * same identity and inserts the new one. tick collects time for each unpaused entry and calls it
 * once enough has passed.
 */
#include "engine/scheduler.hpp"

#include "engine/clock.hpp"

#include <cmath>
#include <memory>

namespace engine {

namespace {

// Negative, infinite and NaN times become 0, which means no waiting.
double nonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? double(seconds) : 0.0;
}

}  // namespace

void Scheduler::add(Entry entry) {
    // Copied out first because the entry is moved into the list below. Target, isUpdate and key
    // together form the identity, so a target's per-frame update and its keyed callbacks don't
    // replace one another.
    const void* target = entry.target;
    const bool isUpdate = entry.isUpdate;
    const std::string key = entry.key;
    entries_.removeIf([&](const Entry& e) { return e.target == target && e.isUpdate == isUpdate && e.key == key; });
    entries_.insertSorted(std::make_shared<Entry>(std::move(entry)),
                          [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, SchedulerFunc callback) {
    Entry entry;
    entry.target = target;
    entry.isUpdate = true;
    entry.priority = priority;
    entry.callback = std::move(callback);
    entry.callsLeft = kRepeatForever;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    entries_.removeIf([&](const Entry& e) { return e.target == target && e.isUpdate; });
}

void Scheduler::schedule(SchedulerFunc callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    Entry entry;
    entry.target = target;
    entry.key = key;
    entry.callback = std::move(callback);
    entry.interval = nonNegative(interval);
    entry.delay = nonNegative(delay);
    // repeat counts the calls after the first, so 2 gives three calls. kRepeatForever is passed
    // through as it is, since adding 1 to UINT_MAX would wrap to 0.
    entry.callsLeft = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::schedule(SchedulerFunc callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc callback, const void* target, float delay, bool paused,
                             const std::string& key) {
    schedule(std::move(callback), target, 0, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    entries_.removeIf([&](const Entry& e) { return e.target == target && !e.isUpdate && e.key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    entries_.removeIf([&](const Entry& e) { return e.target == target; });
}

void Scheduler::unscheduleAll() {
    entries_.removeIf([](const Entry&) { return true; });
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return entries_.find([&](const Entry& e) { return e.target == target && !e.isUpdate && e.key == key; });
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return entries_.find([&](const Entry& e) { return e.target == target && e.isUpdate; });
}


void Scheduler::pauseTarget(const void* target) {
    setPausedForTarget(entries_, target, true);
}

void Scheduler::resumeTarget(const void* target) {
    setPausedForTarget(entries_, target, false);
}

void Scheduler::update(double dt) {
    entries_.forEach([dt](Entry& e) {
        if (!e.paused) tick(e, dt);
    });
}

void Scheduler::tick(Entry& entry, double dt) {
    entry.sinceLastCall += dt;
    // A pending delay stands in for the interval on the first call only; it is cleared below once
    // it has been served.
    const double due = entry.delay > 0 ? entry.delay : entry.interval;
    // The tolerance keeps rounding in the summed frame times from pushing a call to the next
    // frame.
    if (entry.sinceLastCall + kTimeEpsilon < due) return;

    const auto elapsed = float(entry.sinceLastCall);
    // Reset to zero rather than reduced by the interval, so overshoot is not carried over: with an
    // interval of 1 s and frames of 0.4 s the call comes at 1.2 s and the next wait starts from 0.
    entry.sinceLastCall = 0;
    entry.delay = 0;
    // All bookkeeping is finished before the callback runs, because the callback may change the
    // schedule.
    if (entry.callsLeft != kRepeatForever && --entry.callsLeft == 0) entry.removed = true;
    // The walk keeps the entry alive, so the callback may unschedule or replace itself.
    entry.callback(elapsed);
}

}  // namespace engine
