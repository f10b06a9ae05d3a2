/*
 * Appends timestamped lines to one file shared by the whole process. A trace_session opens the
 * file and raises the flag, trace() writes while the flag is up, and the destructor lowers the
 * flag and closes the file. The mutex guards the file handle.
 */
#include "torvinet/trace.hpp"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace torvinet {

namespace {

std::mutex trace_mutex;
std::FILE* flog = nullptr;
// Checked before taking the lock, so untraced packets cost one load.
std::atomic<bool> tracing{false};

}  // namespace

void trace(const char* format, ...) {
    if (!tracing.load(std::memory_order_relaxed)) return;
    const std::lock_guard lock(trace_mutex);
    // The flag was read without the lock, so the session may have closed the file in between.
    if (flog == nullptr) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(flog, "%lld ",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    va_list args;
    va_start(args, format);
    std::vfprintf(flog, format, args);
    va_end(args);
    std::fputc('\n', flog);
    std::fflush(flog);
}

trace_session::trace_session(const std::string& path) {
    if (path.empty()) return;
    std::FILE* file = std::fopen(path.c_str(), "w");
    // Thrown before any shared state is touched, so a failed open leaves a running trace as it
    // was.
    if (file == nullptr) throw std::runtime_error("Unable to open log file " + path);
    const std::lock_guard lock(trace_mutex);
    if (flog != nullptr) std::fclose(flog);
    flog = file;
    opened_ = true;
    tracing = true;
}

trace_session::~trace_session() {
    // A session with an empty path opened nothing and must not close a file that another session
    // opened.
    if (!opened_) return;
    const std::lock_guard lock(trace_mutex);
    tracing = false;
    if (flog != nullptr) std::fclose(flog);
    flog = nullptr;
}

}  // namespace torvinet
