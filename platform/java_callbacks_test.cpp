/*
 * Calls the functions that Java answers go through and checks the callbacks, Google fields,
 * texture cache and log they change. This state is global, so the fixture clears the callbacks and
 * the Google outcome before each test; the texture cache is not part of that reset.
 */
#include "platform/java_callbacks.hpp"

#include <gtest/gtest.h>

#include "engine/services/texture_cache.hpp"
#include "platform/facebook_helper.hpp"
#include "platform/google_sign_in.hpp"
#include "platform/testing/captured_log.hpp"

namespace {

class JavaCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        cb_login = nullptr;
        cb_fetchFriends = nullptr;
        platform::resetGoogleSignIn();
    }
};

TEST_F(JavaCallbacksTest, LoginReachesTheStoredCallbackOnly) {
    platform::onLogin(true);  // nothing stored: nothing happens

    std::vector<bool> outcomes;
    // Stays in cb_login after the test ends, when the local it refers to is gone; the next SetUp
    // drops it without calling it.
    cb_login = [&](bool ok) { outcomes.push_back(ok); };
    platform::onLogin(true);
    platform::onLogin(false);
    // An answer does not use the callback up, so the second onLogin reaches it too.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

TEST_F(JavaCallbacksTest, CallbackMayReplaceItselfWhileRunning) {
    std::vector<std::string> calls;
    // The tag is owned by the closure. If onLogin ran the stored callback in place, the assignment
    // inside would destroy the tag before it is read.
    cb_login = [&calls, tag = std::string("first")](bool) {
        cb_login = [&calls](bool) { calls.push_back("second"); };
        calls.push_back(tag);  // the closure must still be alive here
    };
    platform::onLogin(true);
    platform::onLogin(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(JavaCallbacksTest, FriendsArriveInOrder) {
    platform::onFetchFriends(true, {1});  // nothing stored: nothing happens

    std::vector<std::pair<bool, std::vector<std::uint64_t>>> deliveries;
    cb_fetchFriends = [&](bool ok, const std::vector<std::uint64_t>& ids) { deliveries.push_back({ok, ids}); };
    // 20 before 10 shows that nothing is sorted, and the largest 64-bit value shows that no id is
    // narrowed.
    platform::onFetchFriends(true, {20, 10, 18446744073709551615u});
    platform::onFetchFriends(false, {});
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0], (std::pair<bool, std::vector<std::uint64_t>>{true, {20, 10, 18446744073709551615u}}));
    EXPECT_EQ(deliveries[1], (std::pair<bool, std::vector<std::uint64_t>>{false, {}}));
}

TEST_F(JavaCallbacksTest, GoogleOutcomeIsStoredAndReset) {
    EXPECT_EQ(GoogleSignInInterface::state, 0);
    platform::setGoogleSignInResult(false);
    EXPECT_EQ(GoogleSignInInterface::state, 1);
    // A success replaces the earlier failure without a reset in between.
    platform::setGoogleSignInResult(true);
    EXPECT_EQ(GoogleSignInInterface::state, 2);
    platform::setGoogleSignInToken("g-token");
    platform::setGoogleSignInStatus("status text");
    EXPECT_EQ(GoogleSignInInterface::token, "g-token");
    EXPECT_EQ(GoogleSignInInterface::status, "status text");

    platform::resetGoogleSignIn();
    EXPECT_EQ(GoogleSignInInterface::state, 0);
    EXPECT_EQ(GoogleSignInInterface::token, "");
    EXPECT_EQ(GoogleSignInInterface::status, "");
}

TEST_F(JavaCallbacksTest, ReleaseMemoryWarnsAndEmptiesTheTextureCache) {
    auto& cache = engine::TextureCache::instance();
    cache.addImage("release/a", engine::Image(4, 4));
    cache.addImage("release/b", engine::Image(8, 8));
    // At least two, not exactly two, since the cache is shared and may already hold other
    // textures.
    ASSERT_GE(cache.textureCount(), 2u);

    platform::testing::CapturedLog log;
    platform::releaseMemory(15);
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"warning Request to release memory at level 15!"}));
}

}  // namespace
