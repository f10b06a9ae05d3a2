#pragma once

#include <cstdint>
#include <string>

#include "client/notification_manager.hpp"
#include "client/screen_routes.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_users.hpp"
#include "foundation/rewards.hpp"
#include "platform/plugins/push_notifications.hpp"
#include "torvinet/packet.hpp"

class Network;
class NetworkedLayer;

// The process-wide session: the signed-in user, the wallet, the active period and sport, the
// current screen and the dispatch of received packets. The state lives in statics; the one
// object exists to receive the engine's per-frame tick and the push service's ids.
// Main thread only.
class Global : public PushNotificationListener {
public:
    // The first call makes the object and registers its per-frame tick at priority -1, ahead
    // of the screens' own callbacks.
    static Global* getInstance();
    // Back to a fresh process, for tests: no object, no tick, every static as at start.
    static void reset();

    void tick(float dt);
    // Takes the whole pending batch from the network and dispatches it.
    static void processNetwork();
    // The dispatch of one batch, in order; an error screen drops what follows it.
    static void processPackets(torvinet::packets batch);

    // The wallet's trophies, coins and stacks and the push id, kept in the stored settings.
    static void getCache();
    static void setCache();

    static void setNetworkedLayer(NetworkedLayer* screen);
    static NetworkedLayer* getNetworkedLayer();
    // Ends the current screen and runs the next one in a new scene. A null screen (a failed
    // create) is refused with an error and the current screen stays.
    static void replaceScene(NetworkedLayer* next);
    // Runs the next screen over the current one, which stays alive underneath.
    static void pushScene(NetworkedLayer* next);
    static void popScene();

    static void send(const torvinet::packet& packet);

    static User* me();
    static void setUser(const User& signedIn);
    static void setStatus(const std::string& text);
    static const std::string& getStatus();
    // Overwrites the wallet's amount of each type given; other types keep theirs.
    static void updateRewards(const Rewards& amounts);
    // Stores the cache and ends the application.
    static void quit();

    // Message 73: time zone, country, the constant 2 and the push id.
    static void sendUserDetails();
    static void initPushNotifs();
    void onIdsAvailable(const std::string& userId, const std::string& pushToken) override;
    static bool eligibleForRatingPopup();
    static bool eligibleForPushPopup();

    static Network* net;
    static std::int32_t activePeriod;
    static Sport activeSport;
    static NetworkedLayer* networkedLayer;
    static NetworkedLayer* previousLayer;
    static User user;
    static NotificationManager notifMgr;
    static Rewards rws;
    static std::string statusMessage;
    static std::string push_notif_id;
    // The ways into the screens of the other folders, filled at launch.
    static ScreenRoutes routes;

private:
    Global() = default;
};
