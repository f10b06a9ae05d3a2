#pragma once

#include <string>

class _jobject;  // the JNI object type, defined by jni.h in the JNI build

// Google sign-in and achievements on the Java activity. A sign-in is polled: the caller
// starts it, then reads state (and token) on later frames. Main thread only.
class GoogleSignInInterface {
public:
    // The last sign-in's outcome, set by the Java side: token and status texts and
    // state 0 (no result yet), 1 (failed) or 2 (signed in).
    static std::string token;
    static std::string status;
    static int state;

    // JNI build only: a local reference to the running activity, or null.
    static _jobject* getAppActivity();

    // Forgets the previous outcome first, so a retry after a failure can succeed.
    // False when the sign-in did not start.
    static bool showGoogleSignIn();
    static bool isGoogleConnected();
    static void showAchievements();
    static void startGooglePlaySignin();
    static void unlockAchievement(const std::string& achievementId);
};
