// The Java side's calls into the library. The Java side delivers them on the engine's
// main thread, which is the only thread that touches the state they change.
#include <jni.h>

#include "platform/facebook_helper.hpp"
#include "platform/friend_ids.hpp"
#include "platform/java_callbacks.hpp"
#include "platform/java_env.hpp"
#include "platform/jni/java_strings.hpp"

extern "C" {

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_FacebookHelper_onLogin(JNIEnv*, jclass, jboolean ok) {
    platform::onLogin(ok != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_FacebookHelper_onFetchFriends(JNIEnv* env, jclass, jboolean ok,
                                                                               jobjectArray ids) {
    if (!cb_fetchFriends) return;
    platform::onFetchFriends(ok != JNI_FALSE, platform::parseFriendIds(platform::jni::stringArray(env, ids)));
}

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_AppActivity_setGoogleSignInStatus(JNIEnv* env, jobject,
                                                                                   jstring status) {
    platform::setGoogleSignInStatus(JavaEnv::getString(env, status));
}

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_AppActivity_setGoogleSignInToken(JNIEnv* env, jobject, jstring token) {
    platform::setGoogleSignInToken(JavaEnv::getString(env, token));
}

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_AppActivity_setGoogleSignInResult(JNIEnv*, jobject, jboolean ok) {
    platform::setGoogleSignInResult(ok != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_AppActivity_releaseMemory(JNIEnv*, jobject, jint level) {
    platform::releaseMemory(level);
}

}  // extern "C"
