/*
 * Exercises name lookup, the writable path and atomic writing on real files in a temporary folder.
 * FileUtils is one object for the whole process, so the fixture saves its root, search paths and
 * writable path before each test and restores them afterwards. The user data folder is tested
 * without the fixture, since that function depends on its arguments alone.
 */
#include "engine/services/file_utils.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/temp_dir_test_support.hpp"

namespace engine {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    // Restoring the root and search paths also empties the cache of found names, so no path into
    // this test's folder reaches the next test.
    void TearDown() override {
        files_.setResourceRoot(savedRoot_);
        files_.setSearchPaths(savedPaths_);
        files_.setWritablePath(savedWritable_);
    }

    FileUtils& files_ = FileUtils::instance();
    // Members are initialised in order, so files_ has to be declared before the values saved from
    // it.
    std::filesystem::path savedRoot_ = files_.resourceRoot();
    std::vector<std::string> savedPaths_ = files_.searchPaths();
    std::string savedWritable_ = files_.writablePath();
    testing::TempDir dir_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderRelativeToTheResourceRoot) {
    // The same name holds different contents in each folder, so what is read tells which folder
    // won.
    ASSERT_TRUE(FileUtils::writeFile(dir_ / "res/HD/fonts/a.fnt", std::string("hd")));
    ASSERT_TRUE(FileUtils::writeFile(dir_ / "res/qHD/fonts/a.fnt", std::string("qhd")));
    ASSERT_TRUE(FileUtils::writeFile(dir_ / "res/qHD/only.png", std::string("q")));
    files_.setResourceRoot(dir_.path());

    files_.setSearchPaths({"res/HD"});
    EXPECT_EQ(files_.fullPathForFilename("fonts/a.fnt"), (dir_ / "res/HD/fonts/a.fnt").string());
    // The file exists, but only under res/qHD, which is not searched yet.
    EXPECT_FALSE(files_.isFileExist("only.png"));

    // fonts/a.fnt was already resolved to res/HD above, so reading "qhd" shows both the new order
    // and that the kept path was dropped.
    files_.setSearchPaths({"res/qHD", "res/HD"});
    auto data = files_.readFile("fonts/a.fnt");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "qhd");

    files_.setSearchPaths({"res/HD"});
    files_.addSearchPath((dir_ / "res/qHD").string());  // absolute paths are taken as they are
    EXPECT_TRUE(files_.isFileExist("only.png"));
    EXPECT_TRUE(files_.isFileExist((dir_ / "res/qHD/only.png").string()));
    EXPECT_FALSE(files_.isFileExist("fonts"));  // folders are no files
    EXPECT_FALSE(files_.isFileExist(""));
    EXPECT_FALSE(files_.readFile("missing.png"));
}

// Found names are kept, missing ones are not: a file that appears later is found.
TEST_F(FileUtilsTest, AFileThatAppearsLaterIsFoundAndChangedPathsLookAgain) {
    files_.setResourceRoot(dir_.path());
    files_.setSearchPaths({"res/qHD", "res/HD"});
    // If this miss were remembered, the lookup after the write would still fail.
    EXPECT_FALSE(files_.isFileExist("later.png"));
    ASSERT_TRUE(FileUtils::writeFile(dir_ / "res/HD/later.png", std::string("hd")));
    EXPECT_EQ(files_.fullPathForFilename("later.png"), (dir_ / "res/HD/later.png").string());
    // The second lookup is answered from the cache and must agree with the first.
    EXPECT_EQ(files_.fullPathForFilename("later.png"), (dir_ / "res/HD/later.png").string());

    // Writing a file does not touch the cache; it is the change of root that makes the name
    // resolve anew.
    ASSERT_TRUE(FileUtils::writeFile(dir_ / "other/res/HD/later.png", std::string("other")));
    files_.setResourceRoot(dir_ / "other");
    EXPECT_EQ(files_.fullPathForFilename("later.png"), (dir_ / "other/res/HD/later.png").string());
    files_.setResourceRoot(dir_.path());
    // The added folder comes last, so the copy under res/HD still wins although both exist.
    files_.addSearchPath((dir_ / "other/res/HD").string());
    EXPECT_EQ(files_.fullPathForFilename("later.png"), (dir_ / "res/HD/later.png").string());
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlashAndExists) {
    files_.setWritablePath(dir_ / "private");
    // Asking for the path creates the folder; setting it does not.
    std::string path = files_.writablePath();
    EXPECT_EQ(path, (dir_ / "private").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(FileUtilsUserData, FollowsTheXdgDataHomeElseTheHomeFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An absolute XDG folder wins even without a home, and its trailing slash makes no difference.
    // Unset, empty and relative values all fall back to the home folder.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/vantry"},
        {"/data/xdg/", nullptr, "/data/xdg/vantry"},
        {nullptr, "/home/ann", "/home/ann/.local/share/vantry"},
        {"", "/home/ann", "/home/ann/.local/share/vantry"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/vantry"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUtils::userDataFolder(c.xdgDataHome, c.home), std::filesystem::path(c.expected))
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST_F(FileUtilsTest, WriteFileReplacesWholeFilesWithBinaryData) {
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    const std::string binary("\0\x01\xfe\xff", 4);
    // The first version has 27 bytes and the second 4, so leftovers of the old contents would
    // show.
    ASSERT_TRUE(FileUtils::writeFile(dir_ / "deep/er/pic.jpg", std::string("a much longer first version")));
    ASSERT_TRUE(FileUtils::writeFile(dir_ / "deep/er/pic.jpg", binary));
    EXPECT_EQ(testing::readText(dir_ / "deep/er/pic.jpg"), binary);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "deep/er/pic.jpg.tmp"));
    // The temp file itself can be written; it is the rename onto a folder that fails.
    EXPECT_FALSE(FileUtils::writeFile(dir_.path(), binary)) << "a folder cannot be replaced by a file";
}

TEST_F(FileUtilsTest, WritersRacingOnOneFileAllSucceedAndLeaveOneWholeVersion) {
    const std::filesystem::path file = dir_ / "shared.png";
    std::vector<std::string> versions;
    // Each version is 64 KiB of a single letter, so a file mixed from two writers would equal none
    // of them.
    for (char fill : {'a', 'b', 'c', 'd'}) versions.emplace_back(64 * 1024, fill);
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    // versions is complete before the first thread starts, so the captured references stay valid.
    for (const std::string& version : versions)
        writers.emplace_back([&file, &failures, &version] {
            // Four writers with 20 rounds each make 80 replacements of one file, all through the
            // same temp name.
            for (int i = 0; i < 20; ++i)
                if (!FileUtils::writeFile(file, version)) ++failures;
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(versions, ::testing::Contains(testing::readText(file)));
    // Only shared.png may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1) << "a temp file was left";
}

}  // namespace
}  // namespace engine
