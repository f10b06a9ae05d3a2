/*
 * Checks what the client reports about its device and when it may ask for a rating or for push
 * notifications. The first test reads real packets back from a loopback server; the others write
 * settings and ask the eligibility functions directly. The fixture's manual clock stands still
 * between storing a time and the check, which is what lets the tables test limits to the exact
 * second.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "client/global_test_support.hpp"
#include "engine/clock.hpp"
#include "platform/plugins/push_notifications.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"

namespace {

struct UserDetails {
    std::string timeZone;
    std::string countryCode;
    std::uint8_t code = 0;
    std::string pushId;
};

// The packet is taken by value, so reading works on a copy. The same serializer function writes
// with true and reads with false, which keeps the field order identical in both directions.
UserDetails readUserDetails(torvinet::packet p) {
    UserDetails d;
    Serializer::userDetails(false, p, d.timeZone, d.countryCode, d.code, d.pushId);
    return d;
}

using DeviceTest = SessionTest;

TEST_F(DeviceTest, UserDetailsCarryTheDeviceAndThePushIdAsSoonAsItArrives) {
    platform::desktop::deviceFacts().timezone = "Europe/Oslo";
    platform::desktop::deviceFacts().countryCode = "NO";
    platform::plugins::desktop::pushScript().userId = "push-user-9";
    LoopbackSession server(engine);
    ASSERT_TRUE(server.connect());

    Global::sendUserDetails();
    Global::initPushNotifs();
    EXPECT_EQ(PushNotifications::getListener(), Global::getInstance());
    // Two packets are expected: one from the direct call, and one that onIdsAvailable sends once
    // the scripted id arrives.
    ASSERT_TRUE(server.pumpUntil([&] { return server.fromClient.size() == 2; }));

    EXPECT_EQ(Global::push_notif_id, "push-user-9");
    const std::vector<std::string> pushIds = {"", "push-user-9"};
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(server.fromClient[i].id, ID_USER_DETAILS);
        const UserDetails sent = readUserDetails(server.fromClient[i]);
        EXPECT_EQ(sent.timeZone, "Europe/Oslo");
        EXPECT_EQ(sent.countryCode, "NO");
        EXPECT_EQ(sent.code, 2);
        EXPECT_EQ(sent.pushId, pushIds[i]);
    }
}

double secondsAgo(double seconds) { return engine::Clock::wallSeconds() - seconds; }

TEST_F(DeviceTest, RatingRequestNeedsProTrophiesAnUnratedVersionTenRunsAndTheWait) {
    struct Case {
        std::optional<std::int32_t> trophies;
        bool rated;
        std::int32_t runs;
        std::optional<double> askedSecondsAgo;
        std::int32_t wait;
        bool eligible;
    };
    // The first two rows put the trophy threshold at 400, and a missing trophy entry fails like a
    // low one. A request never made is stored as 0, so with a wait of 0 it passes. The 3599 and
    // 3600 rows show that the wait is over at exactly its full length.
    const std::vector<Case> cases = {
        {400, false, 10, std::nullopt, 0, true},
        {399, false, 10, std::nullopt, 0, false},
        {std::nullopt, false, 10, std::nullopt, 0, false},
        {400, true, 10, std::nullopt, 0, false},
        {400, false, 9, std::nullopt, 0, false},
        {5000, false, 10, 3599, 3600, false},
        {5000, false, 10, 3600, 3600, true},
        {399, false, 50, 100000, 0, false},
    };
    for (const auto& c : cases) {
        Global::rws.clear();
        if (c.trophies) Global::rws[RewardType::TROPHIES] = *c.trophies;
        Setting::setThisVersionRated(c.rated);
        Setting::setTimesThisVersionRun(c.runs);
        Setting::set(Setting::kLastRatingRequestTime, c.askedSecondsAgo ? secondsAgo(*c.askedSecondsAgo) : 0.0);
        Setting::set(Setting::kRatingRequestWaitPeriod, c.wait);
        EXPECT_EQ(Global::eligibleForRatingPopup(), c.eligible)
            << "trophies " << c.trophies.value_or(-1) << " rated " << c.rated << " runs " << c.runs << " asked "
            << c.askedSecondsAgo.value_or(-1) << " wait " << c.wait;
    }
}

TEST_F(DeviceTest, PushRequestWaitsLongerEachTimeItIsPutOffUntilAccepted) {
    struct Case {
        std::int32_t allow;
        std::int32_t putOff;
        std::optional<double> lastSecondsAgo;
        bool eligible;
    };
    // Any allow value of 0 or more rules the popup out, whatever the wait; both -1 and -2 leave it
    // open. Three refusals wait 3 × 84'600 = 253'800 seconds, while nine are capped at 7 × 84'600
    // = 592'200.
    const std::vector<Case> cases = {
        {-1, 0, std::nullopt, true},  {1, 0, std::nullopt, false},   {0, 0, std::nullopt, false},
        {5, 9, std::nullopt, false},  {-1, 3, 253'799, false},       {-1, 3, 253'800, true},
        {-1, 6, 507'599, false},      {-1, 6, 507'600, true},        {-1, 7, 592'199, false},
        {-1, 9, 592'199, false},      {-1, 9, 592'200, true},        {-2, 1, 84'600, true},
    };
    for (const auto& c : cases) {
        Setting::set(Setting::kAllowPushNotifs, c.allow);
        Setting::set(Setting::kPushRequestTimes, c.putOff);
        Setting::set(Setting::kLastPushRequestTime, c.lastSecondsAgo ? secondsAgo(*c.lastSecondsAgo) : 0.0);
        EXPECT_EQ(Global::eligibleForPushPopup(), c.eligible)
            << "allow " << c.allow << " put off " << c.putOff << " ago " << c.lastSecondsAgo.value_or(-1);
    }
}

TEST_F(DeviceTest, DamagedStoredTimeIsReadWithoutOverflow) {
    // NaN is read as 0, a time long past. The permission and the put-off count are not set here,
    // so this step relies on their defaults in a fresh store.
    Setting::set(Setting::kLastPushRequestTime, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(Global::eligibleForPushPopup());
    // 1e300 is clamped to 1e15, so the elapsed time is negative and stays below the 84'600 seconds
    // that one refusal requires.
    Setting::set(Setting::kLastPushRequestTime, 1e300);
    Setting::set(Setting::kPushRequestTimes, 1);
    EXPECT_FALSE(Global::eligibleForPushPopup());
}

}  // namespace
