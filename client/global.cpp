/*
 * Holds the session's static state and the operations that change it: screen changes, the stored
 * wallet, sending, and start and reset. getInstance creates the one object and hooks its tick into
 * the engine's scheduler, and the tick drives the network processing each frame. Screen changes
 * keep networkedLayer in step with the director's scenes, because received packets go to the
 * screen named there.
 */
#include "client/global.hpp"

#include <array>
#include <utility>

#include "client/network.hpp"
#include "client/networked_layer.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "foundation/analytics.hpp"
#include "foundation/log.hpp"
#include "foundation/setting.hpp"
#include "platform/platform_helper.hpp"
#include "protocol/message_id.hpp"

Network* Global::net = &net_impl;
std::int32_t Global::activePeriod = 7;
Sport Global::activeSport = Sport::NBA;
NetworkedLayer* Global::networkedLayer = nullptr;
NetworkedLayer* Global::previousLayer = nullptr;
User Global::user;
NotificationManager Global::notifMgr;
Rewards Global::rws;
std::string Global::statusMessage;
std::string Global::push_notif_id;
ScreenRoutes Global::routes;

namespace {

constexpr int kTickPriority = -1;

Global* instance = nullptr;

struct CachedAmount {
    RewardType type;
    const SettingKey<std::int32_t>& key;
};
// Tickets are not cached.
const std::array<CachedAmount, 3> kCachedAmounts = {{
    {RewardType::TROPHIES, Setting::kTrophies},
    {RewardType::COINS, Setting::kCoins},
    {RewardType::STACKS, Setting::kCash},
}};

// The functions read the session when they are called, so a later sign-in or sport change shows up
// without installing the context again.
void installAnalyticsContext() {
    Analytics::setContext({
        [] { return Global::user.id; },
        [] { return Global::rws; },
        [] { return Global::activeSport; },
        [] { return PlatformHelper::getDeviceModel(); },
        [] { return PlatformHelper::getBundleVersion(); },
    });
}

// The engine frees the scene, and the screen with it, once it is no longer shown.
engine::Scene* sceneHolding(NetworkedLayer* screen) {
    auto* scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

}  // namespace

Global* Global::getInstance() {
    if (!instance) {
        instance = new Global();
        installAnalyticsContext();
        // The object's address is also the key under which reset removes this callback.
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(
            instance, kTickPriority, false, [](float dt) { instance->tick(dt); });
    }
    return instance;
}

void Global::reset() {
    if (instance) {
        // Unscheduling comes before the delete, since the callback goes through instance, which is
        // null afterwards. Peeking avoids creating a director merely to unschedule from it.
        if (auto* director = engine::Director::peekInstance()) director->getScheduler()->unscheduleUpdate(instance);
        if (PushNotifications::getListener() == instance) PushNotifications::setListener(nullptr);
        delete std::exchange(instance, nullptr);
    }
    Analytics::setContext({});
    net = &net_impl;
    activePeriod = 7;
    activeSport = Sport::NBA;
    networkedLayer = nullptr;
    previousLayer = nullptr;
    user = {};
    notifMgr = {};
    rws = {};
    statusMessage.clear();
    push_notif_id.clear();
    routes = {};
}

void Global::tick(float) { processNetwork(); }

void Global::getCache() {
    for (const auto& cached : kCachedAmounts) rws[cached.type] = Setting::get(cached.key);
    push_notif_id = Setting::get(Setting::kPushNotifID);
}

void Global::setCache() {
    for (const auto& cached : kCachedAmounts) {
        // Looking the type up with find keeps the wallet unchanged: a missing type is stored as 0
        // without being added to it.
        const auto found = rws.find(cached.type);
        Setting::set(cached.key, found == rws.end() ? 0 : found->second);
    }
    // An empty id leaves the stored one alone, so a session that has not received an id does not
    // erase it.
    if (!push_notif_id.empty()) Setting::set(Setting::kPushNotifID, push_notif_id);
}

void Global::setNetworkedLayer(NetworkedLayer* screen) { networkedLayer = screen; }
NetworkedLayer* Global::getNetworkedLayer() { return networkedLayer; }

void Global::replaceScene(NetworkedLayer* next) {
    if (!next) {
        gameLog().error("Global::replaceScene without a screen; the current screen stays");
        return;
    }
    // The outgoing screen is ended while it is still current, before the pointer moves to the next
    // one.
    if (networkedLayer) networkedLayer->deinit();
    auto* scene = sceneHolding(next);
    setNetworkedLayer(next);
    engine::Director::getInstance()->replaceScene(scene);
}

void Global::pushScene(NetworkedLayer* next) {
    if (!next) {
        gameLog().error("Global::pushScene without a screen; the current screen stays");
        return;
    }
    // With A current, pushing B keeps A here, and popScene makes A current again. A is not
    // deinitialised, because it resumes later.
    previousLayer = networkedLayer;
    auto* scene = sceneHolding(next);
    setNetworkedLayer(next);
    engine::Director::getInstance()->pushScene(scene);
}

void Global::popScene() {
    engine::Director::getInstance()->popScene();
    setNetworkedLayer(previousLayer);
}

void Global::send(const torvinet::packet& packet) {
    // Logged before the network is called, so the line shows an attempt to send, not a delivery.
    gameLog().info("Sending {}", getMessageIDStr(packet.id));
    net->send(packet);
}

User* Global::me() { return &user; }
void Global::setUser(const User& signedIn) { user = signedIn; }
void Global::setStatus(const std::string& text) { statusMessage = text; }
const std::string& Global::getStatus() { return statusMessage; }

void Global::updateRewards(const Rewards& amounts) {
    // With 10 coins and 4 trophies held, an update of 25 coins gives 25, not 35, and leaves the 4
    // trophies.
    for (const auto& [type, amount] : amounts) rws[type] = amount;
}

void Global::quit() {
    // The cache is written before the director is told to end, while the session's values are
    // still in place.
    setCache();
    engine::Director::getInstance()->end();
}
