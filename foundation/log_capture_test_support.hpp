/*
 * Adds an in-memory sink to the shared game log while a LogCapture lives, so a test can read back
 * the logged lines. spdlog does not guard the sink list, so no other thread may log while a
 * capture starts or ends.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>

#include "foundation/log.hpp"

// Collects what the game log receives while it lives, as "level message" lines.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_)) {
        sink_->set_pattern("%l %v");
        gameLog().sinks().push_back(sink_);
    }
    ~LogCapture() {
        auto& sinks = gameLog().sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    // A copy's sink would still write into the first object's stream.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return stream_.str(); }

private:
    // Declared before sink_, which holds a reference to it: built first and destroyed last.
    std::ostringstream stream_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};
