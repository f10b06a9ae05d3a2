#include "platform/credential_storage.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/desktop/desktop_platform.hpp"
#include "platform/testing/captured_log.hpp"

namespace {

namespace fs = std::filesystem;

class CredentialStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::desktop::reset();
        std::string pattern = (fs::temp_directory_path() / "vantry-credentials-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        platform::desktop::setCredentialFolder(folder_);
    }
    void TearDown() override {
        platform::desktop::reset();
        fs::remove_all(folder_);
    }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder_;
};

TEST_F(CredentialStorageTest, NothingStoredReadsEmpty) { EXPECT_EQ(CredentialStorage::getToken(), ""); }

TEST_F(CredentialStorageTest, TokensComeBackByteForByte) {
    const std::string tokens[] = {"a1b2c3", "", "with space\nand newline", std::string("nul\0inside", 10),
                                  std::string(10000, 't') + "end"};
    for (const auto& token : tokens) {
        ASSERT_TRUE(CredentialStorage::setToken(token));
        EXPECT_EQ(CredentialStorage::getToken(), token);
    }
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"token"})) << "no temporary file is left behind";
}

TEST_F(CredentialStorageTest, FileIsTheOwnersAloneWhateverTheUmask) {
    mode_t previous = ::umask(0);
    bool stored = CredentialStorage::setToken("first");
    stored = CredentialStorage::setToken("second") && stored;
    ::umask(previous);
    ASSERT_TRUE(stored);

    struct stat info {};
    ASSERT_EQ(::stat(platform::desktop::credentialFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(0600));
}

TEST_F(CredentialStorageTest, TokenSurvivesANewProcess) {
    ASSERT_TRUE(CredentialStorage::setToken("kept-token"));
    platform::desktop::reset();
    EXPECT_EQ(CredentialStorage::getToken(), "") << "no folder, no token";
    platform::desktop::setCredentialFolder(folder_);
    EXPECT_EQ(CredentialStorage::getToken(), "kept-token");
}

TEST_F(CredentialStorageTest, FailedWritesReportFalseAndLeaveNoTemporaryFile) {
    platform::desktop::setCredentialFolder(folder_ / "missing");
    EXPECT_FALSE(CredentialStorage::setToken("t"));

    platform::desktop::setCredentialFolder(folder_);
    fs::create_directory(folder_ / "token");  // the name is taken by something else
    EXPECT_FALSE(CredentialStorage::setToken("t"));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"token"}));

    platform::desktop::reset();
    EXPECT_FALSE(CredentialStorage::setToken("t"));
}

TEST_F(CredentialStorageTest, TokenNeverReachesTheLog) {
    const std::string secret = "s3cr3t-token-5e1f";
    platform::testing::CapturedLog log;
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

}  // namespace
