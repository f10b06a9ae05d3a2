/*
 * Points the shared FileUtils instance at a temporary folder and checks both log names against it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/file_utils.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "foundation/util_log_file.hpp"

namespace {

TEST(UtilLogFile, NamesTheLogInTheWritableFolder) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string saved = files.writablePath();
    const engine::testing::TempDir folder;
    files.setWritablePath(folder.path());
    // Read back from the engine, since the names are built from the path it holds, not from
    // folder.path().
    const std::string expectedFolder = files.writablePath();
    EXPECT_EQ(Util::getLogFileBasename(), expectedFolder + "log");
    EXPECT_EQ(Util::getLogFilename(), expectedFolder + "log.txt");
    EXPECT_EQ(expectedFolder.back(), '/');
    // The instance outlives this test, so the earlier folder is put back.
    files.setWritablePath(saved);
}

}  // namespace
