#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that worker threads hand to the main thread; the director drains it once per frame,
// so callbacks (HTTP replies and the like) always run on the main thread.
class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    void post(std::function<void()> task);
    // Runs every task posted so far, oldest first; tasks posted while draining wait for the next call.
    void drain();
    // Tasks posted and not yet run.
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
