/*
 * Creates the game's log on first use and hands out that one logger. makeRotatingLog builds a
 * logger on a rotating file, or on stderr if the file cannot be opened, and gameLog keeps the
 * result in a static.
 */
#include "foundation/log.hpp"

#include <atomic>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "foundation/util_log_file.hpp"

namespace {

constexpr const char* kLoggerName = "log";
constexpr const char* kPattern = "%Y-%m-%d %T:%f %L %v";
constexpr std::size_t kLogFileMaxBytes = 2'000'000;
constexpr std::size_t kRotatedFilesKept = 1;

std::atomic<bool> created{false};

std::shared_ptr<spdlog::logger> createGameLog() {
    auto logger = makeRotatingLog(kLoggerName, Util::getLogFileBasename());
    spdlog::register_logger(logger);
    spdlog::set_pattern(kPattern);
    // Set after the other steps, so logready() turns true only once the log is set up.
    created = true;
    return logger;
}

}  // namespace

std::shared_ptr<spdlog::logger> makeRotatingLog(const std::string& name, const std::string& basename) {
    const std::string filename = basename + ".txt";
    std::shared_ptr<spdlog::logger> logger;
    std::string openError;
    try {
        logger = std::make_shared<spdlog::logger>(
            name, std::make_shared<spdlog::sinks::rotating_file_sink_mt>(filename, kLogFileMaxBytes, kRotatedFilesKept));
    } catch (const spdlog::spdlog_ex& e) {
        openError = e.what();
        logger = std::make_shared<spdlog::logger>(name, std::make_shared<spdlog::sinks::stderr_sink_mt>());
    }
    logger->set_pattern(kPattern);
    logger->set_level(spdlog::level::info);
    // Info is also the lowest level let through, so no logged line is left waiting in a buffer.
    logger->flush_on(spdlog::level::info);
    // Goes through the new logger because gameLog() may still be initialising its static here and
    // must not be entered again.
    if (!openError.empty()) logger->error("Unable to open the log file {}: {}", filename, openError);
    return logger;
}

spdlog::logger& gameLog() {
    static const std::shared_ptr<spdlog::logger> logger = createGameLog();
    return *logger;
}

// Answers without creating the log, which a call of gameLog() would do.
bool logready() { return created; }
