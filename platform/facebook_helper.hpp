#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Facebook sign-in and friends, answered by the application's Java side. Main thread only.
class FacebookHelper {
public:
    using LoginCallback = std::function<void(bool ok)>;
    using FriendsCallback = std::function<void(bool ok, const std::vector<std::uint64_t>& ids)>;

    static bool isLoggedIn();
    // The outcome arrives later through cb_login.
    static void login(LoginCallback callback);
    static void logout();
    // "" when there is none.
    static std::string accessToken();
    // The ids arrive later through cb_fetchFriends.
    static void fetchFriends(FriendsCallback callback);
    static bool loginPermissions();
    static bool allPermissions();
};

// The pending callbacks: each login or fetch replaces its own, and neither is ever cleared,
// so a late answer from the Java side still reaches the last caller.
extern FacebookHelper::LoginCallback cb_login;
extern FacebookHelper::FriendsCallback cb_fetchFriends;
