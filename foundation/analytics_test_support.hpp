#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/clock.hpp"
#include "engine/services/key_value_store.hpp"
#include "engine/services/loopback_http_server_test_support.hpp"
#include "engine/services/main_thread_queue.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "foundation/analytics.hpp"

// A signed-in session on a fixed clock with a fresh store, and a loopback listener to catch
// what the events post.
class AnalyticsTest : public ::testing::Test {
protected:
    // 1,700,000,000.123 s: every event stamps 1700000000123.
    static constexpr double kNowSeconds = 1'700'000'000.123456;

    void SetUp() override {
        engine::MainThreadQueue::instance().drain();
        engine::Clock::install(std::make_shared<engine::ManualClock>(kNowSeconds));
        engine::KeyValueStore::instance().open(dir_ / "store.kv");
        Analytics::setContext({
            [this] { return userId; },
            [this] { return wallet; },
            [this] { return sport; },
            [] { return std::string("TestPhone 3"); },
            [] { return std::string("2.4.1"); },
        });
    }

    void TearDown() override {
        Analytics::setContext({});
        Analytics::setEndpointOverride("");
        engine::Clock::install(nullptr);
    }

    // Runs fire against a fresh listener and returns the first request that reaches it, once the
    // client has handed its outcome back and the main thread has drained it.
    static std::string firstRequest(const std::function<void()>& fire) {
        engine::testing::LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        Analytics::setEndpointOverride(server.url("/v3/testkey/track"));
        fire();
        EXPECT_TRUE(engine::testing::pollUntil([&] { return server.done(); })) << "nothing was posted";
        EXPECT_TRUE(engine::testing::pollUntil([] { return engine::MainThreadQueue::instance().pendingCount() > 0; }));
        engine::MainThreadQueue::instance().drain();
        return server.done() ? server.request() : std::string();
    }

    static std::string bodyOf(const std::string& request) {
        auto end = request.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : request.substr(end + 4);
    }

    static std::string golden(const std::string& name) {
        auto path = std::filesystem::path(__FILE__).parent_path() / "testdata" / "analytics" / name;
        std::string text = engine::testing::readText(path);
        EXPECT_FALSE(text.empty()) << "missing golden " << path;
        if (text.ends_with('\n')) text.pop_back();
        return text;
    }

    std::int32_t userId = 12345;
    Rewards wallet{{RewardType::TROPHIES, 250}, {RewardType::COINS, 1200}, {RewardType::STACKS, 35}};
    Sport sport = Sport::NBA;

private:
    engine::testing::TempDir dir_;
};
