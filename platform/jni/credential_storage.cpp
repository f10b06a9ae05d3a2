#include "platform/credential_storage.hpp"

#include "platform/jni/java_call.hpp"
#include "platform/jni/java_classes.hpp"

using platform::jni::callStatic;
using platform::jni::kPlatformHelper;

// The Java side keeps the token in the platform's protected storage.
std::string CredentialStorage::getToken() {
    return callStatic({kPlatformHelper, "getToken", "()Ljava/lang/String;"}).asString();
}

bool CredentialStorage::setToken(const std::string& token) {
    return callStatic({kPlatformHelper, "setToken", "(Ljava/lang/String;)V"}, {token}).completed();
}
