/*
 * Runs Java calls through one path: find the class, find the method, make the argument strings,
 * invoke, and check for an exception after each of these steps. JNI permits few functions while an
 * exception is pending, so a check clears it before anything else is done. LocalRef owns the
 * references made on the way, so an early return gives them up too.
 */
#include "platform/jni/java_call.hpp"

#include <cstring>
#include <vector>

#include "foundation/log.hpp"
#include "platform/java_env.hpp"
#include "platform/jni/java_strings.hpp"

namespace platform::jni {

namespace {

constexpr const char* kNoDescription = "(no description)";

// Expects no pending exception on entry. It runs while another exception is being reported, so a
// failure of its own is cleared and answered with a fixed text; reporting it in turn could
// recurse.
std::string throwableText(JNIEnv* env, jthrowable throwable) {
    LocalRef<jclass> type(env, env->GetObjectClass(throwable));
    jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
        return kNoDescription;
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(throwable, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return kNoDescription;
    }
    return JavaEnv::getString(env, text.get());
}

// True when the step worked and left no exception behind; otherwise says why in the log.
bool succeeded(JNIEnv* env, bool worked, std::string_view step) {
    // Looked at first, so a failed step that threw is logged once, with the exception's own text.
    if (clearPendingException(env, step)) return false;
    if (!worked) gameLog().error("Java call failed: {}", step);
    return worked;
}

// The result type: the signature's first character after the argument list.
char resultKind(const char* signature) {
    // "(Ljava/lang/String;)Z" gives 'Z' and "()Ljava/lang/String;" gives 'L'. A signature without
    // ')' is treated as void.
    const char* close = std::strchr(signature, ')');
    return close ? close[1] : 'V';
}

bool isObjectKind(char kind) { return kind == 'L' || kind == '['; }

jvalue invoke(JNIEnv* env, jobject receiver, jclass type, jmethodID method, char kind, const jvalue* args) {
    jvalue result{};
    switch (kind) {
        case 'Z':
            result.z = receiver ? env->CallBooleanMethodA(receiver, method, args)
                                : env->CallStaticBooleanMethodA(type, method, args);
            break;
        case 'I':
            result.i = receiver ? env->CallIntMethodA(receiver, method, args)
                                : env->CallStaticIntMethodA(type, method, args);
            break;
        case 'V':
            if (receiver) {
                env->CallVoidMethodA(receiver, method, args);
            } else {
                env->CallStaticVoidMethodA(type, method, args);
            }
            break;
        default:
            result.l = receiver ? env->CallObjectMethodA(receiver, method, args)
                                : env->CallStaticObjectMethodA(type, method, args);
            break;
    }
    return result;
}

JavaResult call(JNIEnv* env, jobject receiver, const JavaMethod& method, JavaArgs args) {
    if (!env) return {};
    const std::string what = std::string(method.className) + "." + method.name + method.signature;

    LocalRef<jclass> type(env, env->FindClass(method.className));
    if (!succeeded(env, type.get() != nullptr, "finding the class for " + what)) return {};
    // A method ID may only be used on an object of the class it was looked up in, so a wrong
    // receiver is turned away before the lookup.
    if (receiver && !env->IsInstanceOf(receiver, type.get())) {
        gameLog().error("Java call failed: the object is not a {} for {}", method.className, what);
        return {};
    }
    jmethodID id = receiver ? env->GetMethodID(type.get(), method.name, method.signature)
                            : env->GetStaticMethodID(type.get(), method.name, method.signature);
    if (!succeeded(env, id != nullptr, "finding " + what)) return {};

    // Owns the argument strings until the call is over; values holds just the raw references.
    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> values(args.size());
    strings.reserve(args.size());
    for (std::string_view text : args) {
        jstring string = newJavaString(env, text);
        if (!succeeded(env, string != nullptr, "making an argument for " + what)) return {};
        // The size is still the index of this argument, 0 for the first, because the string joins
        // the list on the next line.
        values[strings.size()].l = string;
        strings.emplace_back(env, string);
    }

    char kind = resultKind(method.signature);
    jvalue result = invoke(env, receiver, type.get(), id, kind, values.data());
    // What a call returns after throwing has no meaning, so the result is not wrapped until this
    // check passes.
    if (!succeeded(env, true, what)) return {};
    return JavaResult(env, result, isObjectKind(kind));
}

}  // namespace

// jvalue is a union, so for a number value.l would be its bits read as a reference; object_ stays
// null then.
JavaResult::JavaResult(JNIEnv* env, jvalue value, bool isObject)
    : ok_(true), value_(value), env_(env), object_(env, isObject ? value.l : nullptr) {}

std::string JavaResult::asString() const {
    // The cast is unchecked, so the method's signature must return a String.
    return object_ ? JavaEnv::getString(env_, static_cast<jstring>(object_.get())) : "";
}

JavaResult callStatic(const JavaMethod& method, JavaArgs args) {
    return call(JavaEnv::getEnv(), nullptr, method, args);
}

JavaResult callOn(JNIEnv* env, jobject receiver, const JavaMethod& method, JavaArgs args) {
    return call(env, receiver, method, args);
}

bool clearPendingException(JNIEnv* env, std::string_view during) {
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    if (!thrown) return false;
    // Cleared before the text is fetched, since toString may not be called with an exception
    // pending; the local reference keeps the throwable alive.
    env->ExceptionClear();
    gameLog().error("Java exception while {}: {}", during, throwableText(env, thrown.get()));
    return true;
}

}  // namespace platform::jni
