/*
 * Runs Setting against the engine's key-value store, opened on a file in a temporary directory,
 * and a fake platform made of the fixture's members. Tables give each listed key its name, default
 * and a second value; three template helpers check the defaults, write the second values and read
 * them back. Further tests cover stored types, times kept as text, per-version keys, the token and
 * the card key.
 */
#include "foundation/setting.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/temp_dir_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

class SettingTest : public ::testing::Test {
protected:
    // The store is one shared instance, so each test points it at its own file before reading
    // anything; otherwise values from an earlier test could show through.
    void SetUp() override {
        Setting::ud().open(storeFile());
        // The callbacks capture this and use the members at call time, so a test can change
        // bundleVersion or inspect protectedToken midway. Their order must match Platform's
        // fields: read token, write token, version name.
        Setting::setPlatform({
            [this] { return protectedToken.value_or(""); },
            [this](const std::string& token) {
                protectedToken = token;
                return true;
            },
            [this] { return bundleVersion; },
        });
    }
    // The installed callbacks point into this fixture, which is about to be destroyed; emptying
    // them keeps the static platform from calling into a dead object.
    void TearDown() override { Setting::setPlatform({}); }

    std::filesystem::path storeFile() const { return dir_ / "store.kv"; }
    // What another run of the application would read.
    void restart() const { Setting::ud().open(storeFile()); }

    std::optional<std::string> protectedToken;
    std::string bundleVersion = "2.4.1";

private:
    engine::testing::TempDir dir_;
};

template <class T>
struct KeyRow {
    SettingKey<T> key;
    // Spelled out again beside the key, so that renaming a key fails here instead of silently
    // losing the values already stored under the old name.
    std::string name;
    T freshValue;
    T otherValue;
};

// Every row of the stored-key table: its name, what a fresh install reads, and a value that
// differs from it for the round trip.
const std::vector<KeyRow<bool>> kBoolKeys = {
    {Setting::kSound, "sound", true, false},
    {Setting::kSoundFX, "soundFX", true, false},
    {Setting::kChatNotification, "chat_notification", false, true},
    {Setting::kIsFTU, "isFTU", true, false},
    {Setting::kShowTutorial, "ShowTutorial", false, true},
    {Setting::kShowAuctionTutorial, "ShowAuctionTutorial", false, true},
    {Setting::kShowUpdateUsername, "ShowUpdateUsername", false, true},
    {Setting::kShowDeckTut, "ShowDeckTut", false, true},
    {Setting::kShowTrainingTut, "ShowTrainingTut", false, true},
    {Setting::kShowBonusPackTut, "ShowBonusPackTut", false, true},
    {Setting::kShowLvlUpTutorial, "ShowLvlUpTutorial", false, true},
    {Setting::kShowCardPack, "ShowCardPack", false, true},
    {Setting::kTournamentEligible, "tournamentEligible", false, true},
    {Setting::kAssistedDisplay, "assistedDisplay", false, true},
    {Setting::kLastDeckSort, "lastDeckSort", false, true},
};
const std::vector<KeyRow<std::int32_t>> kIntKeys = {
    {Setting::kUserID, "userID", 0, 901234},
    {Setting::kTrophies, "trophies", 0, 1500},
    {Setting::kCoins, "coins", 0, INT_MAX},
    {Setting::kCash, "cash", 0, 35},
    {Setting::kRatingRequestWaitPeriod, "ratingRequestWaitPeriod", 0, 2500000},
    {Setting::kAllowPushNotifs, "AllowPushNotifs", -1, 1},
    {Setting::kPushRequestTimes, "pushRequestTimes", 0, 3},
    {Setting::kTrophyProgress, "trophyProgress", 0, 10},
    {Setting::kLastChallenge, "lastChallenge", 0, 4},
    {Setting::kLastDeckPosSort, "lastDeckPosSort", 1, 0},
};
const std::vector<KeyRow<double>> kDoubleKeys = {
    {Setting::kLastRatingRequestTime, "lastRatingRequestTime", 0.0, 1700000000.0},
    {Setting::kLastPushRequestTime, "lastPushRequestTime", 0.0, 1700000123.0},
};
const std::vector<KeyRow<std::string>> kTextKeys = {
    {Setting::kPushNotifID, "push_notif_id", "", "fcm:abc"},
    {Setting::kLastGiveaway, "lastGiveaway", "", "2017-03-05"},
};
// A negative time is included because the text form has to carry the sign.
const std::vector<KeyRow<long>> kTimeKeys = {
    {Setting::kMusicLastPlayed, "musicLastPlayed", 0, 1700000000L},
    {Setting::kNextFreePlay, "nextFreePlay", 0, -7200L},
};

template <class T>
void expectFreshInstall(const std::vector<KeyRow<T>>& rows) {
    for (const auto& row : rows) {
        EXPECT_EQ(row.key.name, row.name);
        EXPECT_EQ(Setting::get(row.key), row.freshValue) << row.name;
    }
}

template <class T>
void writeOther(const std::vector<KeyRow<T>>& rows) {
    for (const auto& row : rows) Setting::set(row.key, row.otherValue);
}

template <class T>
void expectOther(const std::vector<KeyRow<T>>& rows) {
    for (const auto& row : rows) EXPECT_EQ(Setting::get(row.key), row.otherValue) << row.name;
}

TEST_F(SettingTest, FreshInstallReadsTheTableDefaults) {
    expectFreshInstall(kBoolKeys);
    expectFreshInstall(kIntKeys);
    expectFreshInstall(kDoubleKeys);
    expectFreshInstall(kTextKeys);
    expectFreshInstall(kTimeKeys);
    EXPECT_EQ(Setting::getToken(), "");
    EXPECT_EQ(Setting::getTimesThisVersionRun(), 0);
    EXPECT_FALSE(Setting::getThisVersionRated());
    EXPECT_FALSE(std::filesystem::exists(storeFile())) << "reading writes nothing";
}

TEST_F(SettingTest, EveryKeySurvivesARestart) {
    writeOther(kBoolKeys);
    writeOther(kIntKeys);
    writeOther(kDoubleKeys);
    writeOther(kTextKeys);
    writeOther(kTimeKeys);
    // All five groups are written before the reopen and none after it, so the values read back
    // must have survived it.
    restart();
    expectOther(kBoolKeys);
    expectOther(kIntKeys);
    expectOther(kDoubleKeys);
    expectOther(kTextKeys);
    expectOther(kTimeKeys);
}

TEST_F(SettingTest, KeysAreStoredUnderTheirTypeForScreensThatUseTheStoreDirectly) {
    // Written through Setting and read back by raw name: int32_t must land in getInt, bool in
    // getBool and double in getDouble. The fallbacks passed to these reads differ from the values
    // written, so an absent entry cannot pass.
    Setting::set(Setting::kUserID, 77);
    Setting::set(Setting::kSound, false);
    Setting::set(Setting::kLastPushRequestTime, 12.0);
    EXPECT_EQ(Setting::ud().getInt("userID", 0), 77);
    EXPECT_FALSE(Setting::ud().getBool("sound", true));
    EXPECT_EQ(Setting::ud().getDouble("lastPushRequestTime", 0.0), 12.0);
    EXPECT_EQ(&Setting::ud(), &engine::KeyValueStore::instance());
    EXPECT_EQ(Setting::_ud, &engine::KeyValueStore::instance());
}

TEST_F(SettingTest, TimesAreDecimalTextAndDamagedTextReadsAsZero) {
    // -1234567890123 needs more than 32 bits, so a trip through an int would change it.
    Setting::setNextFreePlay(-1234567890123L);
    EXPECT_EQ(Setting::ud().getString("nextFreePlay"), "-1234567890123");
    EXPECT_EQ(Setting::getNextFreePlay(), -1234567890123L);
    Setting::setMusicLastPlayed(1700000000L);
    EXPECT_EQ(Setting::ud().getString("musicLastPlayed"), "1700000000");

    // strtol parses each text: "  42abc" skips the spaces, takes 42 and stops at the letter, and
    // the overlong numbers stop at the ends of long. The last row is three bytes with a NUL in the
    // middle; c_str() is read only up to that NUL, which gives 5.
    const std::pair<std::string, long> stored[] = {
        {"  42abc", 42},
        {"\t-7", -7},
        {"abc", 0},
        {"", 0},
        {"+15", 15},
        {"99999999999999999999999", LONG_MAX},
        {"-99999999999999999999999", LONG_MIN},
        {std::string("5\0"
                     "9",
                     3),
         5},
    };
    for (const auto& [text, expected] : stored) {
        Setting::ud().setString("nextFreePlay", text);
        EXPECT_EQ(Setting::getNextFreePlay(), expected) << '"' << text << '"';
    }
    // Stored as an int, 55 is not what getString finds, so readLong parses its own default of 0.
    Setting::ud().setInt("musicLastPlayed", 55);
    EXPECT_EQ(Setting::getMusicLastPlayed(), 0) << "a value of another type counts as absent";
}

TEST_F(SettingTest, EachVersionCountsItsOwnRunsAndRating) {
    // Read, add one, write back: the first pass finds nothing and stores 1, the second stores 2.
    Setting::setTimesThisVersionRun(Setting::getTimesThisVersionRun() + 1);
    Setting::setTimesThisVersionRun(Setting::getTimesThisVersionRun() + 1);
    Setting::setThisVersionRated(true);
    // These two keys carry no version in their names, so they must read the same after the version
    // changes below.
    Setting::set(Setting::kRatingRequestWaitPeriod, 600000);
    Setting::set(Setting::kLastRatingRequestTime, 1700000000.0);
    EXPECT_EQ(Setting::ud().getInt("2.4.1_run"), 2);
    EXPECT_TRUE(Setting::ud().getBool("2.4.1_rated"));

    bundleVersion = "2.5.0";
    EXPECT_EQ(Setting::getTimesThisVersionRun(), 0);
    EXPECT_FALSE(Setting::getThisVersionRated());
    EXPECT_EQ(Setting::get(Setting::kRatingRequestWaitPeriod), 600000);
    EXPECT_EQ(Setting::get(Setting::kLastRatingRequestTime), 1700000000.0);
    // Writing 1 for 2.5.0 must leave the 2 stored for 2.4.1 alone.
    Setting::setTimesThisVersionRun(1);

    bundleVersion = "2.4.1";
    EXPECT_EQ(Setting::getTimesThisVersionRun(), 2) << "older versions' entries stay";
    EXPECT_TRUE(Setting::getThisVersionRated());
}

TEST_F(SettingTest, TokenLivesOnlyInProtectedStorageAndIsNeverLogged) {
    const std::string token = "tok-5f1e9c";
    // Created before the first setToken, and both tokens begin with "tok-", so the last check
    // covers the successful write and the refused one.
    LogCapture log;
    Setting::setToken(token);
    EXPECT_EQ(protectedToken, token);
    EXPECT_EQ(Setting::getToken(), token);
    EXPECT_EQ(Setting::ud().getString("token", "absent"), "absent");
    EXPECT_EQ(engine::testing::readText(storeFile()).find(token), std::string::npos);

    // With empty callbacks setToken logs an error and returns, and getToken gives an empty string,
    // though protectedToken still holds the first token.
    Setting::setPlatform({});
    Setting::setToken("tok-other");
    EXPECT_EQ(Setting::getToken(), "") << "without protected storage nothing is kept";
    EXPECT_EQ(Setting::ud().getString("token", "absent"), "absent");
    EXPECT_NE(log.text().find("error No protected storage"), std::string::npos);
    EXPECT_EQ(log.text().find("tok-"), std::string::npos);
}

TEST_F(SettingTest, CardProgressKeyIsTheSignedCardId) {
    EXPECT_EQ(Setting::cardProgressKey(123), "cdid_123");
    // The sign is kept, so ids 5 and -5 get separate keys.
    EXPECT_EQ(Setting::cardProgressKey(-5), "cdid_-5");
}

}  // namespace
