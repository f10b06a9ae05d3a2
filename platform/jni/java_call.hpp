#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/jni/local_ref.hpp"

namespace platform::jni {

struct JavaMethod {
    const char* className;  // with the package path, "io/qelp/vantrygame/PlatformHelper"
    const char* name;
    const char* signature;
};

// The String arguments of a call.
using JavaArgs = std::initializer_list<std::string_view>;

// What a call returned; a failed call reads as false, 0 or "".
class JavaResult {
public:
    JavaResult() = default;
    JavaResult(JNIEnv* env, jvalue value, bool isObject);

    // True when the call ran to its end.
    bool completed() const { return ok_; }
    bool asBool() const { return ok_ && value_.z != JNI_FALSE; }
    int asInt() const { return ok_ ? value_.i : 0; }
    std::string asString() const;
    // Hands the returned object's local reference to the caller.
    jobject releaseObject() { return object_.release(); }

private:
    bool ok_ = false;
    jvalue value_{};
    JNIEnv* env_ = nullptr;
    LocalRef<jobject> object_{nullptr, nullptr};
};

// Looks the class and method up afresh and calls it, static or on the receiver. A missing
// environment, class or method, a receiver of another class, or a Java exception is
// logged (the exception is cleared) and gives a failed result.
JavaResult callStatic(const JavaMethod& method, JavaArgs args = {});
JavaResult callOn(JNIEnv* env, jobject receiver, const JavaMethod& method, JavaArgs args = {});

// Logs a pending Java exception with what was being done, and clears it; true when there
// was one.
bool clearPendingException(JNIEnv* env, std::string_view during);

}  // namespace platform::jni
