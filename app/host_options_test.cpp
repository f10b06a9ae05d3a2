/*
 * Checks parseHostOptions from argument lists to the fields or the error it returns, with config
 * files written to a temporary folder. Lists that should parse go through parsed(), which reports
 * the parser's own message on failure. Lists that should be refused call parseHostOptions
 * directly, so that the error can be examined.
 */
#include "app/host_options.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/temp_dir_test_support.hpp"
#include "torvinet/key_pin.hpp"

namespace {

// The parentheses matter: with braces this would be the two characters '@' and 'a'.
const std::string kPinHex(64, 'a');
const ServerAddress kDefaults{"default.host", 1111, {}};

HostOptions parsed(const std::vector<std::string>& arguments) {
    ParsedOptions result = parseHostOptions(arguments, kDefaults);
    EXPECT_TRUE(result.options) << result.error;
    // EXPECT_TRUE does not stop the test, so a failed parse continues with empty options instead
    // of reading a missing value.
    return result.options.value_or(HostOptions{});
}

TEST(HostOptions, ServerComesFromTheOptionsOverTheDefaults) {
    const HostOptions none = parsed({});
    EXPECT_EQ(none.server.host, "default.host");
    EXPECT_EQ(none.server.port, 1111);
    EXPECT_FALSE(none.frames);
    EXPECT_FALSE(none.seconds);

    const HostOptions given = parsed({"--server", "10.0.0.2", "--port", "4242", "--pin", kPinHex});
    EXPECT_EQ(given.server.host, "10.0.0.2");
    EXPECT_EQ(given.server.port, 4242);
    EXPECT_EQ(given.server.pin, torvinet::parse_pin(kPinHex));
}

TEST(HostOptions, ConfigFileSetsTheServerAndLaterOptionsWin) {
    engine::testing::TempDir dir;
    // The temporary stream closes at the end of the statement, before the parser opens the file.
    std::ofstream(dir / "host.cfg") << "# the test server\n\nserver=192.168.1.9\nport=2020\npin=" << kPinHex << "\n";
    const HostOptions options = parsed({"--config", (dir / "host.cfg").string(), "--port", "3030"});
    EXPECT_EQ(options.server.host, "192.168.1.9");
    EXPECT_EQ(options.server.port, 3030);
    EXPECT_EQ(options.server.pin, torvinet::parse_pin(kPinHex));

    std::ofstream(dir / "bad.cfg") << "server=a\ncolour=red\n";
    const ParsedOptions bad = parseHostOptions({"--config", (dir / "bad.cfg").string()}, kDefaults);
    EXPECT_FALSE(bad.options);
    EXPECT_NE(bad.error.find("line 2"), std::string::npos) << bad.error;
    EXPECT_FALSE(parseHostOptions({"--config", (dir / "missing.cfg").string()}, kDefaults).options);
}

TEST(HostOptions, InputsAreTimedAndSortedByTime) {
    // Given in the order 2.5, 1 and 0 seconds, the last by leaving its time out, and expected back
    // as 0, 1, 2.5.
    const HostOptions options =
        parsed({"--tap", "2.5:540,960", "--key", "1:back", "--tap", "100,200", "--frames", "30", "--seconds", "4"});
    // ASSERT rather than EXPECT, since the indexing below needs three elements.
    ASSERT_EQ(options.inputs.size(), 3u);
    EXPECT_EQ(options.inputs[0].atSeconds, 0);
    EXPECT_EQ(std::get<ScriptedTap>(options.inputs[0].input).at, engine::Vec2(100, 200));
    EXPECT_EQ(options.inputs[1].atSeconds, 1);
    EXPECT_EQ(std::get<ScriptedKey>(options.inputs[1].input).key, engine::KeyCode::Back);
    EXPECT_EQ(options.inputs[2].atSeconds, 2.5);
    EXPECT_EQ(std::get<ScriptedTap>(options.inputs[2].input).at, engine::Vec2(540, 960));
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.seconds, 4.0);
}

TEST(HostOptions, BadArgumentsAreRefusedWithTheReason) {
    const std::vector<std::vector<std::string>> refused = {
        {"--port"},
        {"--port", "0"},
        {"--port", "65536"},
        {"--port", "12ab"},
        {"--pin", "abc"},
        {"--server", ""},
        {"--frames", "-3"},
        {"--seconds", "nan"},
        {"--seconds", "0"},
        {"--tap", "540"},
        {"--tap", "x:1,2"},
        {"--tap", "-1:1,2"},
        {"--key", "home"},
        {"--fullscreen", "yes"},
    };
    for (const auto& arguments : refused) {
        const ParsedOptions result = parseHostOptions(arguments, kDefaults);
        // The lone "--port" has no second element to print.
        EXPECT_FALSE(result.options) << arguments.front() << " " << (arguments.size() > 1 ? arguments[1] : "");
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
