/*
 * Sends the Google calls to the running activity object instead of a static method. Each call
 * fetches the activity afresh and gives the reference up afterwards. The outcome of a sign-in is
 * not returned here but read from the static fields.
 */
#include "platform/google_sign_in.hpp"

#include "foundation/log.hpp"
#include "platform/java_callbacks.hpp"
#include "platform/java_env.hpp"
#include "platform/jni/java_call.hpp"
#include "platform/jni/java_classes.hpp"

using platform::jni::callOn;
using platform::jni::callStatic;
using platform::jni::JavaArgs;
using platform::jni::JavaResult;
using platform::jni::LocalRef;

namespace {

JavaResult callActivity(const char* method, const char* signature, JavaArgs args = {}) {
    JNIEnv* env = JavaEnv::getEnv();
    if (!env) return {};
    // Takes over the reference that getAppActivity hands out, so it is deleted on each way out.
    LocalRef<jobject> activity(env, GoogleSignInInterface::getAppActivity());
    if (!activity) {
        gameLog().error("Java call failed: no running activity for {}.{}", platform::jni::kAppActivity, method);
        return {};
    }
    return callOn(env, activity.get(), {platform::jni::kAppActivity, method, signature}, args);
}

}  // namespace

jobject GoogleSignInInterface::getAppActivity() {
    // Without releaseObject the temporary result would delete the reference at the end of this
    // statement; the caller now has to delete it.
    return callStatic({platform::jni::kEngineActivity, "getContext", "()Landroid/content/Context;"}).releaseObject();
}

bool GoogleSignInInterface::showGoogleSignIn() {
    // Must come before the Java call, or a result set during that call would be wiped.
    platform::resetGoogleSignIn();
    return callActivity("showGoogleSignIn", "()Z").asBool();
}

bool GoogleSignInInterface::isGoogleConnected() {
    return callActivity("getGoogleApiClientIsConnected", "()Z").asBool();
}

void GoogleSignInInterface::showAchievements() { callActivity("showAchievements", "()V"); }

void GoogleSignInInterface::startGooglePlaySignin() { callActivity("startGooglePlaySignin", "()V"); }

void GoogleSignInInterface::unlockAchievement(const std::string& achievementId) {
    callActivity("unlockAchievement", "(Ljava/lang/String;)V", {achievementId});
}
