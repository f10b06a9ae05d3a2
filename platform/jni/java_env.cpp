#include "platform/java_env.hpp"

#include "foundation/log.hpp"

JavaVM* g_vm = nullptr;

namespace {

// A thread the library attached is detached again when it ends; the VM refuses to shut
// down cleanly (and Android aborts) when an attached native thread exits.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment attachment;

}  // namespace

JNIEnv* JavaEnv::getEnv() {
    JNIEnv* env = nullptr;
    if (g_vm) {
        jint status = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        if (status == JNI_EDETACHED) {
            status = g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
            if (status == JNI_OK) attachment.vm = g_vm;
        }
        if (status != JNI_OK) env = nullptr;
    }
    if (!env) gameLog().error("Unable to obtain JNIEnv*");
    return env;
}

std::string JavaEnv::getString(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        gameLog().error("Unable to get UTFChars!");
        return "";
    }
    std::string copy(chars, static_cast<std::size_t>(env->GetStringUTFLength(text)));
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}
