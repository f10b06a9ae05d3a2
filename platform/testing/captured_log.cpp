/*
 * Hooks a collecting sink into the game logger while a CapturedLog lives, so that logged lines can
 * be read, searched or taken out.
 */
#include "platform/testing/captured_log.hpp"

#include <algorithm>
#include <mutex>
#include <utility>

#include <spdlog/sinks/base_sink.h>

#include "foundation/log.hpp"

namespace platform::testing {

class LineSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

protected:
    // The base class already holds mutex_ here, so locking it again would deadlock. The raw
    // payload is stored, without the logger's own pattern.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        auto level = spdlog::level::to_string_view(msg.level);
        lines_.push_back(std::string(level.data(), level.size()) + " " +
                         std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

private:
    std::vector<std::string> lines_;
};

CapturedLog::CapturedLog() : sink_(std::make_shared<LineSink>()) { gameLog().sinks().push_back(sink_); }

CapturedLog::~CapturedLog() {
    auto& sinks = gameLog().sinks();
    // Matches by pointer, so the logger's other sinks, including another live capture's, stay in
    // place.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> CapturedLog::lines() const { return sink_->lines(); }

std::string CapturedLog::take() {
    std::string text;
    for (const auto& line : sink_->take()) text += line + "\n";
    return text;
}

bool CapturedLog::contains(const std::string& text) const {
    auto all = lines();
    // Each line is searched by itself, so text spanning two entries is not found.
    return std::any_of(all.begin(), all.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace platform::testing
