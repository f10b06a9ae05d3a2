#pragma once

#include "engine/stable_list.hpp"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// Timed callbacks keyed by target (any object's address).
// Each frame runs every callback due, in priority order (lower first; equal priorities in the
// order they were scheduled). Node updates and keyed callbacks run at priority 0, so a
// per-frame callback at a negative priority (the game's session uses -1) runs before them.
// Callbacks may schedule and unschedule anything; what they add first runs next frame.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;
    static constexpr int kDefaultPriority = 0;

    // Every frame with the frame's delta time. One per target; scheduling again replaces it.
    void scheduleUpdate(const void* target, int priority, bool paused, SchedulerFunc callback);
    void unscheduleUpdate(const void* target);

    // After `delay`, then every `interval` seconds (0: every frame), `repeat` more times after the
    // first call (kRepeatForever: until unscheduled). The callback gets the real time since its
    // previous call (or since it was scheduled). It fires at most once per frame. Scheduling a
    // key again on the same target replaces the old callback.
    void schedule(SchedulerFunc callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc callback, const void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(SchedulerFunc callback, const void* target, float delay, bool paused, const std::string& key);

    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    bool isUpdateScheduled(const void* target) const;

    // Paused callbacks neither run nor count time.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(double dt);

private:
    struct Entry {
        const void* target = nullptr;
        std::string key;
        bool isUpdate = false;
        int priority = kDefaultPriority;
        SchedulerFunc callback;
        double interval = 0;
        double delay = 0;
        unsigned callsLeft = 0;  // kRepeatForever: endless
        double sinceLastCall = 0;
        bool paused = false;
        bool removed = false;
    };

    void add(Entry entry);
    static void tick(Entry& entry, double dt);

    StableList<Entry> entries_;
};

}  // namespace engine
