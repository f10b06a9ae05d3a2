#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/file_utils.hpp"
#include "foundation/util_log_file.hpp"

namespace {

TEST(UtilLogFile, NamesTheLogInTheWritableFolder) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string saved = files.writablePath();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vantry-log-name-test";
    files.setWritablePath(folder);
    const std::string expectedFolder = files.writablePath();
    EXPECT_EQ(Util::getLogFileBasename(), expectedFolder + "log");
    EXPECT_EQ(Util::getLogFilename(), expectedFolder + "log.txt");
    EXPECT_EQ(expectedFolder.back(), '/');
    files.setWritablePath(saved);
    std::filesystem::remove_all(folder);
}

}  // namespace
