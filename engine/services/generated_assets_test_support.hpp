#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/file_utils.hpp"

namespace engine::testing {

// Points the file utilities at the generated assets of one resolution for the test's span.
class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override { use("res/HD"); }
    void TearDown() override {
        FileUtils::instance().setResourceRoot(savedRoot_);
        FileUtils::instance().setSearchPaths(savedPaths_);
    }
    void use(const std::string& resolution) {
        FileUtils::instance().setResourceRoot(VANTRY_ASSET_ROOT);
        FileUtils::instance().setSearchPaths({resolution});
    }

private:
    std::filesystem::path savedRoot_ = FileUtils::instance().resourceRoot();
    std::vector<std::string> savedPaths_ = FileUtils::instance().searchPaths();
};

}  // namespace engine::testing
