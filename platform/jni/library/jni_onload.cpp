// Each shared library the JVM loads keeps the VM for the calls it makes later.
#include <jni.h>

#include "platform/java_env.hpp"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    return JNI_VERSION_1_6;
}
