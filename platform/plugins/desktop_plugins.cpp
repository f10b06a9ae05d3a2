/*
 * Plays the push-notification and rewarded-video services in memory, without a device. A request
 * is counted first and then answered from the current script by posting a closure to the
 * main-thread queue, so a listener hears nothing inside the call itself. The public classes and
 * the control functions share one state object that has no lock. Initialisation has to come before
 * a request: without it an id request only logs an error, and a video reports LOAD_FAILED.
 */
#include "platform/plugins/desktop_plugins.hpp"

#include "engine/services/main_thread_queue.hpp"
#include "foundation/log.hpp"
#include "platform/plugins/push_notifications.hpp"
#include "platform/plugins/rewarded_video.hpp"

namespace platform::plugins::desktop {

namespace {

struct State {
    PushScript pushScript;
    PushCalls pushCalls;
    bool pushInitialised = false;
    // Not owned: a listener must be unset before it is destroyed, because a queued answer still
    // calls through this pointer.
    PushNotificationListener* pushListener = nullptr;

    VideoScript videoScript;
    VideoCalls videoCalls;
    bool videoInitialised = false;
    RewardedVideoListener* videoListener = nullptr;
};

// Built on first use and never replaced, only assigned over, so script references handed out
// earlier stay valid across a reset.
State& state() {
    static State instance;
    return instance;
}

// The listener is looked up when the answer runs, so one removed meanwhile hears nothing.
void deliverPushIds(std::string userId, std::string pushToken) {
    // The closure owns its strings because it runs after this call has returned.
    engine::MainThreadQueue::instance().post([userId = std::move(userId), pushToken = std::move(pushToken)] {
        if (auto* listener = state().pushListener) listener->onIdsAvailable(userId, pushToken);
    });
}

// The listener is looked up when the callback runs, so one removed meanwhile hears nothing.
RewardedVideoListener* videoListenerOrDrop(std::string_view callback) {
    RewardedVideoListener* listener = state().videoListener;
    if (!listener) gameLog().info("Rewarded-video {} dropped: no listener", callback);
    return listener;
}

// The script is read now, not when the queue runs, so later edits to it leave a queued answer
// unchanged. A reward with success false is still sent between STARTED and FINISHED.
void deliverVideo(const std::string& placement, const VideoScript& script, bool initialised) {
    if (!initialised || !script.available) {
        fireAdAction(script.adName, placement, AdAction::LOAD_FAILED);
        return;
    }
    fireAdAction(script.adName, placement, AdAction::STARTED);
    fireRewardAction(script.adName, placement, script.rewardAmount, script.rewardSuccess);
    fireAdAction(script.adName, placement, AdAction::FINISHED);
}

}  // namespace

PushScript& pushScript() { return state().pushScript; }
const PushCalls& pushCalls() { return state().pushCalls; }
VideoScript& videoScript() { return state().videoScript; }
const VideoCalls& videoCalls() { return state().videoCalls; }

void fireAdAction(std::string adName, std::string placement, AdAction action) {
    engine::MainThreadQueue::instance().post([adName = std::move(adName), placement = std::move(placement), action] {
        if (auto* listener = videoListenerOrDrop("action")) listener->onAdAction(adName, placement, action);
    });
}

void fireRewardAction(std::string adName, std::string placement, float amount, bool success) {
    engine::MainThreadQueue::instance().post(
        [adName = std::move(adName), placement = std::move(placement), amount, success] {
            if (auto* listener = videoListenerOrDrop("reward"))
                listener->onRewardAction(adName, placement, amount, success);
        });
}

// The queue is not touched: callbacks already posted still run, and look for whichever listener is
// set by then.
void reset() { state() = State{}; }

}  // namespace platform::plugins::desktop

using platform::plugins::desktop::state;

void PushNotifications::init() {
    ++state().pushCalls.inits;
    state().pushInitialised = true;
}

bool PushNotifications::isInitialised() { return state().pushInitialised; }
void PushNotifications::setListener(PushNotificationListener* listener) { state().pushListener = listener; }
PushNotificationListener* PushNotifications::getListener() { return state().pushListener; }

void PushNotifications::requestIds() {
    // Counted before the check, so a refused request shows up in the calls too.
    ++state().pushCalls.idRequests;
    if (!state().pushInitialised) {
        gameLog().error("Push ids asked for before the push service was initialised");
        return;
    }
    const auto& script = state().pushScript;
    if (script.answersIds) platform::plugins::desktop::deliverPushIds(script.userId, script.pushToken);
}

void RewardedVideo::init() {
    ++state().videoCalls.inits;
    state().videoInitialised = true;
}

bool RewardedVideo::isInitialised() { return state().videoInitialised; }
void RewardedVideo::setListener(RewardedVideoListener* listener) { state().videoListener = listener; }
RewardedVideoListener* RewardedVideo::getListener() { return state().videoListener; }

void RewardedVideo::playAd(const std::string& placement) {
    // Recorded whatever the outcome, so a play that ends in LOAD_FAILED is listed as well.
    state().videoCalls.placementsPlayed.push_back(placement);
    platform::plugins::desktop::deliverVideo(placement, state().videoScript, state().videoInitialised);
}
