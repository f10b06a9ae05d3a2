/*
 * Asks the Java helper class for device facts and to start an email. The text getters share one
 * function and differ only in the Java method name. A failed call reads as "", 0 or false.
 */
#include "platform/platform_helper.hpp"

#include "platform/jni/java_call.hpp"
#include "platform/jni/java_classes.hpp"

using platform::jni::callStatic;
using platform::jni::kPlatformHelper;

namespace {

constexpr const char* kReturnsString = "()Ljava/lang/String;";

// Fits only static methods that take nothing and return a String, since the lookup matches the
// whole signature.
std::string text(const char* method) { return callStatic({kPlatformHelper, method, kReturnsString}).asString(); }

}  // namespace

// The Java method has a different name from the native one here.
std::string PlatformHelper::getBundleVersion() { return text("getVersionName"); }
std::string PlatformHelper::getTimezone() { return text("getTimezone"); }
std::string PlatformHelper::getCountryCode() { return text("getCountryCode"); }
std::string PlatformHelper::getUUID() { return text("getUUID"); }
std::string PlatformHelper::getDeviceModel() { return text("getDeviceModel"); }
std::string PlatformHelper::getDeviceID() { return text("getDeviceID"); }

int PlatformHelper::getPhysicalMemoryMB() {
    return callStatic({kPlatformHelper, "getPhysicalMemoryMB", "()I"}).asInt();
}

bool PlatformHelper::startEmail(const std::string& recipient, const std::string& subject,
                                const std::string& attachmentPath) {
    // All three parameters are Strings, so the signature cannot catch a swapped order; keep the
    // list below in the Java method's order.
    return callStatic({kPlatformHelper, "startEmail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"},
                      {recipient, subject, attachmentPath})
        .asBool();
}
