/*
 * Exercises the token store against real files in a temporary folder made for each test. Tokens go
 * in through setToken or are planted directly on disk, then come back through getToken, with the
 * folder listing and the captured log as further evidence. A credential folder must be set before
 * a store can succeed, and a platform reset forgets that folder but leaves its files on disk.
 */
#include "platform/credential_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "platform/desktop/desktop_platform.hpp"
#include "platform/testing/captured_log.hpp"

namespace {

namespace fs = std::filesystem;

// The folder setting is process-wide, so it is cleared both before and after each test; otherwise
// one test's folder would leak into the next.
class CredentialStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::desktop::reset();
        std::string pattern = (fs::temp_directory_path() / "vantry-credentials-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // mkdtemp replaces the X's inside pattern itself, so the real folder name can only be
        // taken after the call.
        folder_ = pattern;
        platform::desktop::setCredentialFolder(folder_);
    }
    void TearDown() override {
        platform::desktop::reset();
        fs::remove_all(folder_);
    }

    // Directory order is unspecified, so a test expecting several names must sort them first.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder_;
};

TEST_F(CredentialStorageTest, NothingStoredReadsEmpty) { EXPECT_EQ(CredentialStorage::getToken(), ""); }

TEST_F(CredentialStorageTest, TokensComeBackByteForByte) {
    // The explicit length 10 keeps the text behind the embedded nul (3 + 1 + 6 bytes). The last
    // token is 4093 + 3 = 4096 bytes, exactly the largest size accepted.
    const std::string tokens[] = {"a1b2c3", "", "with space\nand newline", std::string("nul\0inside", 10),
                                  std::string(4093, 't') + "end"};
    for (const auto& token : tokens) {
        ASSERT_TRUE(CredentialStorage::setToken(token));
        EXPECT_EQ(CredentialStorage::getToken(), token);
    }
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"token"})) << "no temporary file is left behind";
}

TEST_F(CredentialStorageTest, FileIsTheOwnersAloneWhateverTheUmask) {
    // A umask of 0 strips no permission bits, so the 0600 found below must come from the store
    // itself. The second store covers replacing an existing file.
    mode_t previous = ::umask(0);
    bool stored = CredentialStorage::setToken("first");
    // The call stands left of && so that it runs even when the first store failed.
    stored = CredentialStorage::setToken("second") && stored;
    ::umask(previous);
    ASSERT_TRUE(stored);

    struct stat info {};
    ASSERT_EQ(::stat(platform::desktop::credentialFile().c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(0600));
}

TEST_F(CredentialStorageTest, TokenSurvivesANewProcess) {
    ASSERT_TRUE(CredentialStorage::setToken("kept-token"));
    // This stands in for a restart: the folder held in memory is gone, while the token file stays
    // on disk.
    platform::desktop::reset();
    EXPECT_EQ(CredentialStorage::getToken(), "") << "no folder, no token";
    platform::desktop::setCredentialFolder(folder_);
    EXPECT_EQ(CredentialStorage::getToken(), "kept-token");
}

TEST_F(CredentialStorageTest, FailedWritesReportFalseAndLeaveNoTemporaryFile) {
    // The temporary file is created beside the target, so a missing folder fails the store at its
    // first step.
    platform::desktop::setCredentialFolder(folder_ / "missing");
    EXPECT_FALSE(CredentialStorage::setToken("t"));

    platform::desktop::setCredentialFolder(folder_);
    // A file cannot be renamed over a directory, so this store fails only after its temporary file
    // is written, which makes the cleanup run.
    fs::create_directory(folder_ / "token");  // the name is taken by something else
    EXPECT_FALSE(CredentialStorage::setToken("t"));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"token"}));

    platform::desktop::reset();
    EXPECT_FALSE(CredentialStorage::setToken("t"));
}

TEST_F(CredentialStorageTest, TokenNeverReachesTheLog) {
    const std::string secret = "s3cr3t-token-5e1f";
    platform::testing::CapturedLog log;
    // A successful store and read log nothing, so the two lines counted below come from the
    // missing folder and the unset folder.
    ASSERT_TRUE(CredentialStorage::setToken(secret));
    EXPECT_EQ(CredentialStorage::getToken(), secret);
    platform::desktop::setCredentialFolder(folder_ / "missing");
    EXPECT_FALSE(CredentialStorage::setToken(secret));
    platform::desktop::reset();
    EXPECT_FALSE(CredentialStorage::setToken(secret));

    auto lines = log.lines();
    EXPECT_EQ(lines.size(), 2u) << "both failures are logged";
    for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(CredentialStorageTest, ATokenOverFourKiBIsNotStored) {
    ASSERT_TRUE(CredentialStorage::setToken("kept"));
    platform::testing::CapturedLog log;
    // One byte over the limit is turned down before any file is touched, which is why the earlier
    // token survives.
    EXPECT_FALSE(CredentialStorage::setToken(std::string(4097, 't')));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(CredentialStorage::getToken(), "kept");
}

// Whatever is found in the token's place that the game did not write reads as no token, at
// once and logged without its content.
TEST_F(CredentialStorageTest, AnythingButTheUsersSmallRegularFileReadsAsNoToken) {
    const std::string secret = "s3cr3t-token-5e1f";
    auto write = [](const fs::path& path, const std::string& content) { std::ofstream(path) << content; };
    struct Case {
        const char* name;
        std::function<void(const fs::path& token, const fs::path& folder)> plant;
    };
    // The cases stop at different checks. Both symlinks fail at open because links are not
    // followed; the FIFO and the directory open but are not regular files; the two large files
    // exceed the size that fstat reports.
    const Case cases[] = {
        {"symlink to a token file",
         [&](const fs::path& token, const fs::path& folder) {
             write(folder / "elsewhere", secret);
             fs::create_symlink(folder / "elsewhere", token);
         }},
        {"FIFO", [](const fs::path& token, const fs::path&) { ASSERT_EQ(::mkfifo(token.c_str(), 0600), 0); }},
        {"symlink to /dev/zero", [](const fs::path& token, const fs::path&) { fs::create_symlink("/dev/zero", token); }},
        {"5 MiB file", [&](const fs::path& token, const fs::path&) { write(token, secret + std::string(5 << 20, 'x')); }},
        {"4097 bytes", [&](const fs::path& token, const fs::path&) { write(token, std::string(4097, 'x')); }},
        {"directory", [](const fs::path& token, const fs::path&) { fs::create_directory(token); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path token = platform::desktop::credentialFile();
        c.plant(token, folder_);
        platform::testing::CapturedLog log;
        // The read runs on its own thread so that one that blocks, as a plain open of a FIFO
        // without a writer would, shows up as a timeout.
        auto read = std::async(std::launch::async, [] { return CredentialStorage::getToken(); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Give the blocked reader its writer, so that the test ends with the failure.
            ::close(::open(token.c_str(), O_WRONLY | O_NONBLOCK));
            // FAIL returns from the test, and the destructor of a future from std::async waits for
            // its task, so the reader has to be released first.
            FAIL() << "reading the token blocked";
        }
        EXPECT_EQ(read.get(), "");
        auto lines = log.lines();
        EXPECT_EQ(lines.size(), 1u) << "the refusal is logged";
        for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        // Clears the place for the next case. For a symlink only the link goes, so its target is
        // removed separately.
        fs::remove_all(token);
        fs::remove(folder_ / "elsewhere");
    }
}

TEST_F(CredentialStorageTest, AStaleTemporaryFileIsRemovedAtStartAndReadsAsNoToken) {
    // Only this name is swept: "token" plus a seven-character suffix starting with a dot, 12
    // characters in all. "token.txt" has 9, "tokens.Ab3dE9" has 13, and "token.Dir123" fits but is
    // a directory.
    std::ofstream(folder_ / "token.Ab3dE9") << "live-token-of-a-crashed-store";
    std::ofstream(folder_ / "token.txt") << "not ours";
    std::ofstream(folder_ / "tokens.Ab3dE9") << "not ours";
    fs::create_directory(folder_ / "token.Dir123");
    platform::desktop::reset();

    // Setting the folder is what triggers the sweep; the reset before it touches no files.
    platform::desktop::setCredentialFolder(folder_);
    auto entries = folderEntries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"token.Dir123", "token.txt", "tokens.Ab3dE9"}));
    EXPECT_EQ(CredentialStorage::getToken(), "");
}

}  // namespace
