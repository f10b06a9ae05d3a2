#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::jni {

// A new Java string from UTF-8 text; damaged sequences become U+FFFD, since text handed
// to the JVM as modified UTF-8 must be valid. Null (with a pending exception) when the JVM
// is out of memory.
jstring newJavaString(JNIEnv* env, std::string_view text);

// The elements of a String[]; a null array gives none and a null element "".
std::vector<std::string> stringArray(JNIEnv* env, jobjectArray array);

}  // namespace platform::jni
