/*
 * Checks the log set-up through its output: the file sizes around a rotation, the line pattern,
 * the fallback to stderr and the single creation of the shared logger. The first three tests each
 * build a logger of their own in a temporary folder and read back what it wrote. The last one uses
 * the process-wide gameLog(), which stays alive after the test.
 */
#include "foundation/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <sstream>
#include <set>
#include <thread>
#include <vector>

#include <spdlog/sinks/rotating_file_sink.h>

#include "engine/services/temp_dir_test_support.hpp"
#include "foundation/util_log_file.hpp"

namespace {

namespace fs = std::filesystem;

// "2024-05-01 13:45:07:123456 I text": date, time with microseconds, level letter, message.
bool isGameLine(const std::string& line, char level, const std::string& message) {
    // A d stands for one digit, any other character for itself. The length check below must come
    // first, as it keeps line[i] inside the line; its 2 counts the level letter and the blank
    // behind it.
    const std::string shape = "dddd-dd-dd dd:dd:dd:dddddd ";
    if (line.size() != shape.size() + 2 + message.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // std::isdigit is undefined for a negative char, hence the cast.
        const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (shape[i] == 'd' ? !digit : line[i] != shape[i]) return false;
    }
    return line.compare(shape.size(), std::string::npos, std::string(1, level) + " " + message) == 0;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(GameLog, RotatesAtTwoMillionBytesKeepingOneOlderFile) {
    engine::testing::TempDir folder;
    auto log = makeRotatingLog("rotation", (folder / "log").string());
    const std::string line(999, 'x');  // with the prefix and newline, well over 1000 bytes a line
    // A line takes 27 bytes of time, 2 of level, 999 of text and the newline, 1029 in all. 1900 of
    // them make about 1.96 million bytes, just short of a rotation.
    for (int i = 0; i < 1900; ++i) log->info("{}", line);
    ASSERT_EQ(filesIn(folder.path()), (std::set<std::string>{"log.txt"}));
    ASSERT_LT(fs::file_size(folder / "log.txt"), 2'000'000u);

    // 6900 lines come to about 7.1 million bytes, so the file rotates several times and the older
    // file has to be replaced, not joined by a second one.
    for (int i = 0; i < 5000; ++i) log->info("{}", line);
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"log.txt", "log.1.txt"}));
    EXPECT_LE(fs::file_size(folder / "log.1.txt"), 2'000'000u);
    // A file is rotated when the next line no longer fits, so the older one lacks less than one
    // line of the limit.
    EXPECT_GT(fs::file_size(folder / "log.1.txt"), 2'000'000u - 2'000u);
    EXPECT_LE(fs::file_size(folder / "log.txt"), 2'000'000u);
}

TEST(GameLog, WritesInfoAndAboveAtOnceInTheGamePattern) {
    engine::testing::TempDir folder;
    auto log = makeRotatingLog("pattern", (folder / "log").string());
    log->debug("not kept");
    log->info("Connecting to {}", "127.0.0.1");
    log->warn("Request to release memory at level {}!", 15);
    log->error("torvinet error: {}", "reset");

    // Read without closing the logger: info and above must already be on disk.
    const auto lines = linesOf(engine::testing::readText(folder / "log.txt"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(isGameLine(lines[0], 'I', "Connecting to 127.0.0.1")) << lines[0];
    EXPECT_TRUE(isGameLine(lines[1], 'W', "Request to release memory at level 15!")) << lines[1];
    EXPECT_TRUE(isGameLine(lines[2], 'E', "torvinet error: reset")) << lines[2];
}

TEST(GameLog, UnopenableFileFallsBackToStderr) {
    engine::testing::TempDir folder;
    engine::FileUtils::writeFile(folder / "plain-file", std::string("x"));
    ::testing::internal::CaptureStderr();
    // A path below a regular file cannot be opened or created as a folder. stderr is already being
    // captured, so a complaint made during the set-up is seen too.
    auto log = makeRotatingLog("fallback", (folder / "plain-file" / "log").string());
    log->info("still logged");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("E Unable to open the log file"), std::string::npos) << err;
    EXPECT_NE(err.find("I still logged"), std::string::npos) << err;
}

TEST(GameLog, IsCreatedOnceFromEitherThreadInTheWritableFolder) {
    // Sized up front and not resized later, so the reference each thread holds to its own slot
    // stays valid. The slots are read after the joins.
    std::vector<spdlog::logger*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = &gameLog(); });
    for (auto& t : threads) t.join();
    for (auto* logger : seen) EXPECT_EQ(logger, &gameLog());
    EXPECT_TRUE(logready());
    EXPECT_EQ(spdlog::get("log").get(), &gameLog());

    // The file sink is looked for at the front because a LogCapture adds its sink at the back.
    auto* file = dynamic_cast<spdlog::sinks::rotating_file_sink_mt*>(gameLog().sinks().front().get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->filename(), Util::getLogFilename());
}

}  // namespace
