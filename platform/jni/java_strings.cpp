/*
 * Builds Java strings from UTF-8 and reads String arrays back into native texts. Outgoing text
 * goes through UTF-16 and NewString, so no modified UTF-8 has to be produced.
 */
#include "platform/jni/java_strings.hpp"

#include "engine/services/utf8.hpp"
#include "platform/java_env.hpp"
#include "platform/jni/java_call.hpp"
#include "platform/jni/local_ref.hpp"

namespace platform::jni {

namespace {

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (char32_t cp : engine::decodeUtf8(text)) {
        if (cp < 0x10000) {
            units.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F3C0 leaves 0xF3C0: the upper bits 0x3C give 0xD83C and the lower ten bits 0x3C0
            // give 0xDFC0.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return units;
}

}  // namespace

jstring newJavaString(JNIEnv* env, std::string_view text) {
    std::u16string units = toUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::vector<std::string> stringArray(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    jsize count = env->GetArrayLength(array);
    texts.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        // Deleted on each turn, so a long array does not fill the local reference table.
        LocalRef<jstring> element(env, static_cast<jstring>(env->GetObjectArrayElement(array, i)));
        // A failed read ends the loop, and the elements read so far are returned.
        if (clearPendingException(env, "reading a String[] element")) break;
        texts.push_back(JavaEnv::getString(env, element.get()));
    }
    return texts;
}

}  // namespace platform::jni
