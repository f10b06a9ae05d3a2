#include "foundation/log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>

namespace {

constexpr std::size_t kLogFileMaxBytes = 2'000'000;
constexpr std::size_t kLogFilesKept = 1;

std::shared_ptr<spdlog::logger> createLogger() {
    if (auto existing = spdlog::get("log")) return existing;
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>("log.txt", kLogFileMaxBytes, kLogFilesKept);
    auto logger = std::make_shared<spdlog::logger>("log", std::move(sink));
    spdlog::register_logger(logger);
    spdlog::set_pattern("%Y-%m-%d %T:%f %L %v");
    logger->flush_on(spdlog::level::info);
    return logger;
}

}  // namespace

spdlog::logger& gameLog() {
    static const std::shared_ptr<spdlog::logger> logger = createLogger();
    return *logger;
}
