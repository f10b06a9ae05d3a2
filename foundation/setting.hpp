#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/services/key_value_store.hpp"
#include "foundation/util_text.hpp"

// The types the store keeps; long is kept as its decimal text, so a 64-bit time fits.
template <class T>
concept StoredSettingType = std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, double> ||
    std::same_as<T, std::string> || std::same_as<T, long>;

// A stored key with its type and the value a read gives while it is absent.
template <StoredSettingType T>
struct SettingKey {
    using Default = std::conditional_t<std::same_as<T, std::string>, std::string_view, T>;
    std::string_view name;
    Default defaultValue;
};

// The values the game keeps on the device between runs, all in the engine's key-value store
// except the sign-in token, which only the platform's protected storage holds. Main thread only.
class Setting {
public:
    // What the platform supplies: its protected token storage and the application's version
    // name. The platform layer installs it at start-up; until then no token is kept and the
    // version name is empty.
    struct Platform {
        std::function<std::string()> getToken;
        std::function<bool(const std::string& token)> setToken;
        std::function<std::string()> bundleVersion;
    };
    static void setPlatform(Platform platform);

    static engine::KeyValueStore& ud();

    template <StoredSettingType T>
    static T get(const SettingKey<T>& key);
    template <StoredSettingType T>
    static void set(const SettingKey<T>& key, const std::type_identity_t<T>& value);

    static std::string getToken();
    static void setToken(const std::string& token);

    static std::string getPushNotifID() { return get(kPushNotifID); }
    static std::string getLastGiveaway() { return get(kLastGiveaway); }
    static long getNextFreePlay() { return get(kNextFreePlay); }
    static void setNextFreePlay(long time) { set(kNextFreePlay, time); }
    static long getMusicLastPlayed() { return get(kMusicLastPlayed); }
    static void setMusicLastPlayed(long time) { set(kMusicLastPlayed, time); }

    // Keyed by the version name, asked of the platform on every call, so that each new
    // version of the application counts its runs and its rating afresh.
    static std::int32_t getTimesThisVersionRun();
    static void setTimesThisVersionRun(std::int32_t runs);
    static bool getThisVersionRated();
    static void setThisVersionRated(bool rated);

    // "cdid_" + the card id: the card's XP in decimal followed by one byte of its level.
    static std::string cardProgressKey(std::int32_t cardId);

    static constexpr SettingKey<std::int32_t> kUserID{"userID", 0};
    static constexpr SettingKey<std::int32_t> kTrophies{"trophies", 0};
    static constexpr SettingKey<std::int32_t> kCoins{"coins", 0};
    static constexpr SettingKey<std::int32_t> kCash{"cash", 0};
    static constexpr SettingKey<std::string> kPushNotifID{"push_notif_id", ""};
    static constexpr SettingKey<bool> kSound{"sound", true};
    static constexpr SettingKey<bool> kSoundFX{"soundFX", true};
    static constexpr SettingKey<long> kMusicLastPlayed{"musicLastPlayed", 0};
    static constexpr SettingKey<std::int32_t> kRatingRequestWaitPeriod{"ratingRequestWaitPeriod", 0};
    static constexpr SettingKey<double> kLastRatingRequestTime{"lastRatingRequestTime", 0.0};
    // -1 until the user accepts the push-permission pop-up, then 1.
    static constexpr SettingKey<std::int32_t> kAllowPushNotifs{"AllowPushNotifs", -1};
    static constexpr SettingKey<std::int32_t> kPushRequestTimes{"pushRequestTimes", 0};
    static constexpr SettingKey<double> kLastPushRequestTime{"lastPushRequestTime", 0.0};
    static constexpr SettingKey<std::string> kLastGiveaway{"lastGiveaway", ""};
    static constexpr SettingKey<bool> kChatNotification{"chat_notification", false};
    static constexpr SettingKey<bool> kIsFTU{"isFTU", true};
    static constexpr SettingKey<bool> kShowTutorial{"ShowTutorial", false};
    static constexpr SettingKey<bool> kShowAuctionTutorial{"ShowAuctionTutorial", false};
    static constexpr SettingKey<bool> kShowUpdateUsername{"ShowUpdateUsername", false};
    static constexpr SettingKey<bool> kShowDeckTut{"ShowDeckTut", false};
    static constexpr SettingKey<bool> kShowTrainingTut{"ShowTrainingTut", false};
    static constexpr SettingKey<bool> kShowBonusPackTut{"ShowBonusPackTut", false};
    static constexpr SettingKey<bool> kShowLvlUpTutorial{"ShowLvlUpTutorial", false};
    static constexpr SettingKey<bool> kShowCardPack{"ShowCardPack", false};
    static constexpr SettingKey<bool> kTournamentEligible{"tournamentEligible", false};
    static constexpr SettingKey<std::int32_t> kTrophyProgress{"trophyProgress", 0};
    static constexpr SettingKey<std::int32_t> kLastChallenge{"lastChallenge", 0};
    static constexpr SettingKey<long> kNextFreePlay{"nextFreePlay", 0};
    static constexpr SettingKey<bool> kAssistedDisplay{"assistedDisplay", false};
    static constexpr SettingKey<std::int32_t> kLastDeckPosSort{"lastDeckPosSort", 1};
    // Written by the deck screen, read by nobody.
    static constexpr SettingKey<bool> kLastDeckSort{"lastDeckSort", false};

    // Null until the first call of ud().
    static engine::KeyValueStore* _ud;

private:
    static long readLong(const std::string& key, long defaultValue);
};

template <StoredSettingType T>
T Setting::get(const SettingKey<T>& key) {
    const std::string name(key.name);
    if constexpr (std::same_as<T, bool>)
        return ud().getBool(name, key.defaultValue);
    else if constexpr (std::same_as<T, std::int32_t>)
        return ud().getInt(name, key.defaultValue);
    else if constexpr (std::same_as<T, double>)
        return ud().getDouble(name, key.defaultValue);
    else if constexpr (std::same_as<T, std::string>)
        return ud().getString(name, std::string(key.defaultValue));
    else
        return readLong(name, key.defaultValue);
}

template <StoredSettingType T>
void Setting::set(const SettingKey<T>& key, const std::type_identity_t<T>& value) {
    const std::string name(key.name);
    if constexpr (std::same_as<T, bool>)
        ud().setBool(name, value);
    else if constexpr (std::same_as<T, std::int32_t>)
        ud().setInt(name, value);
    else if constexpr (std::same_as<T, double>)
        ud().setDouble(name, value);
    else if constexpr (std::same_as<T, std::string>)
        ud().setString(name, value);
    else
        ud().setString(name, vtos(value));
}
