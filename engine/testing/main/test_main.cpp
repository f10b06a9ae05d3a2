// The main of every test binary. Each test process writes (log, settings, downloads) into a
// folder of its own under the temporary directory, so test binaries run side by side never
// share a file, and the folder goes with the process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/file_utils.hpp"

namespace {

std::filesystem::path processFolder;
pid_t folderOwner = 0;

void removeProcessFolder() {
    // A forked child (a death test) shares its parent's folder and must leave it alone.
    if (::getpid() != folderOwner) return;
    std::error_code ec;
    std::filesystem::remove_all(processFolder, ec);
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "vantry-tests-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("test main: no temporary folder");
        return 1;
    }
    processFolder = pattern;
    folderOwner = ::getpid();
    // Also when a test ends the process with exit().
    std::atexit(removeProcessFolder);
    engine::FileUtils::instance().setWritablePath(processFolder);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
