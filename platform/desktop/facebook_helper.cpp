/*
 * Answers Facebook calls on the desktop from the script's values and counts logins, logouts and
 * friend fetches. Login and fetch only store their callback here; the outcome needs a later
 * onLogin or onFetchFriends.
 */
#include "platform/facebook_helper.hpp"

#include "platform/desktop/desktop_platform.hpp"

using platform::desktop::detail::mutableCalls;
using platform::desktop::script;

bool FacebookHelper::isLoggedIn() { return script().facebookLoggedIn; }

void FacebookHelper::login(LoginCallback callback) {
    cb_login = std::move(callback);
    ++mutableCalls().facebookLogins;
}

void FacebookHelper::logout() {
    // Written back to the script, so isLoggedIn reads false afterwards.
    script().facebookLoggedIn = false;
    ++mutableCalls().facebookLogouts;
}

std::string FacebookHelper::accessToken() { return script().facebookAccessToken; }

void FacebookHelper::fetchFriends(FriendsCallback callback) {
    cb_fetchFriends = std::move(callback);
    ++mutableCalls().friendFetches;
}

bool FacebookHelper::loginPermissions() { return script().facebookLoginPermissions; }

bool FacebookHelper::allPermissions() { return script().facebookAllPermissions; }
