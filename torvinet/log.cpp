/*
 * Keeps one process-wide log hook behind a mutex and passes events to it.
 */
#include "torvinet/log.hpp"

#include <mutex>

namespace torvinet {

namespace {

std::mutex& hook_mutex() {
    static std::mutex mutex;
    return mutex;
}

log_hook& current_hook() {
    static log_hook hook;
    return hook;
}

}  // namespace

void set_log_hook(log_hook hook) {
    const std::lock_guard lock(hook_mutex());
    current_hook() = std::move(hook);
}

void log_event(log_level level, const std::string& text) {
    log_hook hook;
    {
        const std::lock_guard lock(hook_mutex());
        // Calling a copy after unlocking lets the hook log or replace itself without deadlock.
        hook = current_hook();
    }
    if (hook) hook(level, text);
}

}  // namespace torvinet
