#pragma once

#include <jni.h>

#include <string>

// The process's Java VM, stored when the library is loaded.
extern JavaVM* g_vm;

class JavaEnv {
public:
    // The calling thread's environment, attaching the thread to the VM when it is not yet
    // attached (it is detached again when the thread ends). Null, logged, on failure.
    static JNIEnv* getEnv();
    // "" for a null reference or unreadable characters; otherwise the modified-UTF-8 bytes.
    static std::string getString(JNIEnv* env, jstring text);
};
