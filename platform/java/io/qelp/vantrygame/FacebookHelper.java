package io.qelp.vantrygame;

import io.qelp.vantrygame.harness.Script;

/** Stand-in for the Facebook helper. */
public class FacebookHelper {
    public static boolean isLoggedIn() {
        return Script.bool("isLoggedIn");
    }

    public static void login() {
        Script.value("login");
    }

    public static void logout() {
        Script.value("logout");
    }

    public static String accessToken() {
        return (String) Script.value("accessToken");
    }

    public static void fetchFriends() {
        Script.value("fetchFriends");
    }

    public static boolean loginPermissions() {
        return Script.bool("loginPermissions");
    }

    public static boolean allPermissions() {
        return Script.bool("allPermissions");
    }

    public static native void onLogin(boolean ok);

    public static native void onFetchFriends(boolean ok, String[] ids);
}
