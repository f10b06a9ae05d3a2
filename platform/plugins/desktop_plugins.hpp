#pragma once

#include <string>
#include <vector>

#include "platform/plugins/rewarded_video.hpp"

// How the desktop stand-ins of the plugin services answer, and what the game asked of them.
// Answers are posted to the engine's main-thread queue, so they arrive with the next frame.
namespace platform::plugins::desktop {

struct PushScript {
    bool answersIds = true;
    std::string userId = "desktop-push-user";
    std::string pushToken = "desktop-push-token";
};

struct PushCalls {
    int inits = 0;
    int idRequests = 0;
};

struct VideoScript {
    bool available = true;
    std::string adName = "desktop";
    float rewardAmount = 25;
    bool rewardSuccess = true;
};

struct VideoCalls {
    int inits = 0;
    std::vector<std::string> placementsPlayed;
};

PushScript& pushScript();
const PushCalls& pushCalls();
VideoScript& videoScript();
const VideoCalls& videoCalls();

// What the service itself would report, as if a video did it: each call reaches the listener of
// the moment the main thread runs it. One that finds no listener is dropped.
void fireAdAction(std::string adName, std::string placement, AdAction action);
void fireRewardAction(std::string adName, std::string placement, float amount, bool success);

// Back to a fresh process: default scripts, nothing initialised, no listeners, no calls.
void reset();

}  // namespace platform::plugins::desktop
