#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What happened to a video the rewarded-video service was asked to play.
enum class AdAction : std::uint8_t {
    LOADED = 0,
    LOAD_FAILED = 1,
    STARTED = 2,
    FINISHED = 3,
};

// The action's name for the log; "UNKNOWN" for a value without one.
std::string_view adActionName(AdAction action);

// Told by the rewarded-video service what a video did; callbacks arrive on the main thread.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;

    virtual void onAdAction(const std::string& adName, const std::string& placement, AdAction action) = 0;
    virtual void onRewardAction(const std::string& adName, const std::string& placement, float amount,
                                bool success) = 0;
};

// The device's rewarded-video service. Main thread only.
class RewardedVideo {
public:
    static void init();
    static bool isInitialised();
    // Not owned; null stops the callbacks.
    static void setListener(RewardedVideoListener* listener);
    static RewardedVideoListener* getListener();
    static void playAd(const std::string& placement);
};
