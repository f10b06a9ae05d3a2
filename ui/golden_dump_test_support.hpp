#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <source_location>
#include <sstream>
#include <string>

#include "engine/testing/tree_dump.hpp"

// The node tree under root against the golden dump testdata/<name> beside the calling test;
// with VANTRY_UPDATE_GOLDEN=1 in the environment the file is rewritten instead.
inline void expectGoldenDump(const engine::Node* root, const std::string& name,
                             const std::source_location caller = std::source_location::current()) {
    const std::string actual = engine::test::dumpTree(root);
    const std::filesystem::path path = std::filesystem::path(caller.file_name()).parent_path() / "testdata" / name;
    if (std::getenv("VANTRY_UPDATE_GOLDEN")) {
        std::ofstream(path) << actual;
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << name;
}
