#pragma once

#include <string>

// Told by the push-notification service what it did; every callback arrives on the main
// thread. A listener overrides only what it needs.
class PushNotificationListener {
public:
    virtual ~PushNotificationListener() = default;

    virtual void onTagSent(bool /*success*/, const std::string& /*key*/, const std::string& /*error*/) {}
    virtual void onTagsReceived(const std::string& /*tagsJson*/) {}
    // The service's id for this device and the push token it registered.
    virtual void onIdsAvailable(const std::string& /*userId*/, const std::string& /*pushToken*/) {}
    virtual void onNotificationPosted(bool /*success*/, const std::string& /*message*/) {}
    virtual void onNotificationReceived(const std::string& /*message*/, const std::string& /*payloadJson*/) {}
    virtual void onNotificationOpened(const std::string& /*message*/, const std::string& /*payloadJson*/) {}
};

// The device's push-notification service. Main thread only.
class PushNotifications {
public:
    static void init();
    static bool isInitialised();
    // Not owned; null stops the callbacks.
    static void setListener(PushNotificationListener* listener);
    static PushNotificationListener* getListener();
    // The answer, if any, comes later through onIdsAvailable.
    static void requestIds();
};
