/*
 * Forwards the Facebook calls to static methods of the Java helper class. A failed call reads as
 * false or "", and login and friend results come back later through the stored callbacks.
 */
#include "platform/facebook_helper.hpp"

#include "platform/jni/java_call.hpp"
#include "platform/jni/java_classes.hpp"

using platform::jni::callStatic;
using platform::jni::kFacebookHelper;

bool FacebookHelper::isLoggedIn() { return callStatic({kFacebookHelper, "isLoggedIn", "()Z"}).asBool(); }

void FacebookHelper::login(LoginCallback callback) {
    // Stored before the Java call, so an answer delivered while that call is still running reaches
    // the new callback.
    cb_login = std::move(callback);
    callStatic({kFacebookHelper, "login", "()V"});
}

void FacebookHelper::logout() { callStatic({kFacebookHelper, "logout", "()V"}); }

std::string FacebookHelper::accessToken() {
    return callStatic({kFacebookHelper, "accessToken", "()Ljava/lang/String;"}).asString();
}

void FacebookHelper::fetchFriends(FriendsCallback callback) {
    cb_fetchFriends = std::move(callback);
    callStatic({kFacebookHelper, "fetchFriends", "()V"});
}

bool FacebookHelper::loginPermissions() {
    return callStatic({kFacebookHelper, "loginPermissions", "()Z"}).asBool();
}

bool FacebookHelper::allPermissions() { return callStatic({kFacebookHelper, "allPermissions", "()Z"}).asBool(); }
