/*
 * Reports the device to the server and decides whether the player may be asked for a rating or for
 * push notifications. initPushNotifs registers the Global instance as listener; when an id
 * arrives, onIdsAvailable stores it in push_notif_id and sends the details again, so the server
 * gets them with the id even if an earlier report went out without one. The two eligibility checks
 * work from stored settings and record nothing themselves.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/global.hpp"
#include "engine/clock.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/setting.hpp"
#include "platform/platform_helper.hpp"
#include "platform/plugins/push_notifications.hpp"
#include "protocol/serializer_messages_account.hpp"

namespace {

// The server is told 2; the client never says what it stands for.
constexpr std::uint8_t kUserDetailsCode = 2;

constexpr std::int32_t kRatingMinRuns = 10;
constexpr std::int64_t kPushWaitStep = 84'600;
constexpr std::int32_t kPushWaitMaxSteps = 7;
constexpr std::int32_t kPushWaitGrowingUpTo = 6;

// Stored times are compared in whole seconds. A damaged store must not make the conversion
// overflow: a value that is no number counts as never, a huge one as far ahead.
std::int64_t secondsSince(double storedTime) {
    constexpr double kLimit = 1e15;
    // Finiteness is tested first because clamping a NaN returns NaN, whose conversion to an
    // integer is undefined. Infinity also becomes 0 here.
    const double stored = std::isfinite(storedTime) ? std::clamp(storedTime, -kLimit, kLimit) : 0.0;
    const auto now = static_cast<std::int64_t>(engine::Clock::wallSeconds());
    return now - static_cast<std::int64_t>(stored);
}

}  // namespace

void Global::sendUserDetails() {
    std::string timezone = PlatformHelper::getTimezone();
    std::string country = PlatformHelper::getCountryCode();
    std::uint8_t code = kUserDetailsCode;
    std::string pushId = push_notif_id;
    torvinet::packet packet;
    Serializer::userDetails(true, packet, timezone, country, code, pushId);
    send(packet);
}

void Global::initPushNotifs() {
    PushNotifications::init();
    // The listener is in place before the ids are requested, so an immediate answer finds it.
    PushNotifications::setListener(getInstance());
    PushNotifications::requestIds();
}

void Global::onIdsAvailable(const std::string& userId, const std::string&) {
    push_notif_id = userId;
    sendUserDetails();
}

bool Global::eligibleForRatingPopup() {
    return amountOf(rws, RewardType::TROPHIES) >= kTrophyThresholds.at(UserRank::PRO) &&
           !Setting::getThisVersionRated() && Setting::getTimesThisVersionRun() >= kRatingMinRuns &&
           secondsSince(Setting::get(Setting::kLastRatingRequestTime)) >= Setting::get(Setting::kRatingRequestWaitPeriod);
}

bool Global::eligibleForPushPopup() {
    const std::int32_t putOff = Setting::get(Setting::kPushRequestTimes);
    // Put off 3 times gives 253'800 seconds and 6 times 507'600; from 7 on it stays at 592'200.
    // With 0 there is no wait.
    const std::int64_t wait = kPushWaitStep * (putOff <= kPushWaitGrowingUpTo ? putOff : kPushWaitMaxSteps);
    if (Setting::get(Setting::kAllowPushNotifs) >= 0) return false;
    return secondsSince(Setting::get(Setting::kLastPushRequestTime)) >= wait;
}
