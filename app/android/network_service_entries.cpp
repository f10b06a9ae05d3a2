// The Java network service's entries. They run on the service's own thread; Network's lock
// is what makes that safe beside the main thread.
#include <jni.h>

#include "client/network_service.hpp"

extern "C" {

JNIEXPORT jboolean JNICALL Java_io_qelp_vantrygame_NetworkService_startNetwork(JNIEnv*, jobject) {
    return startNetworkService() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_NetworkService_processNetwork(JNIEnv*, jobject) {
    processNetworkService();
}

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_NetworkService_stopNetwork(JNIEnv*, jobject) { stopNetworkService(); }

}  // extern "C"
