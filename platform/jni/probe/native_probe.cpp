// Test-only entry for the JVM harness: runs one native operation by name and answers with
// its result as text, so the Java driver can exercise every outgoing call and read back
// what the Java side's calls into the library changed.
#include <jni.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/file_utils.hpp"
#include "engine/services/texture_cache.hpp"
#include "platform/credential_storage.hpp"
#include "platform/facebook_helper.hpp"
#include "platform/google_sign_in.hpp"
#include "platform/java_env.hpp"
#include "platform/jni/java_call.hpp"
#include "platform/jni/java_strings.hpp"
#include "platform/platform_helper.hpp"
#include "platform/testing/captured_log.hpp"

namespace {

using Args = std::vector<std::string>;
using Operation = std::function<std::string(const Args&)>;

// Results cross to the Java driver as text, so a bool travels as a word.
std::string text(bool value) { return value ? "true" : "false"; }

// {20, 10} becomes "[20,10]" and an empty list "[]": the comma goes in front of each id except the
// one at index 0.
std::string joined(const std::vector<std::uint64_t>& ids) {
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
    return out + "]";
}

// One capture shared by all operations. It is created on first use and not when the library loads,
// which leaves time for useWritableFolder to run first.
platform::testing::CapturedLog& capturedLog() {
    static platform::testing::CapturedLog log;
    return log;
}

// What the stored callbacks were called with, oldest first.
std::vector<std::string> events;

// Joins the events with "; " and empties the list, so an event is reported once. The answer is ""
// when nothing has arrived since the last call.
std::string takeEvents() {
    std::string out;
    for (const auto& event : events) out += (out.empty() ? "" : "; ") + event;
    events.clear();
    return out;
}

// Maps the driver's names to what they run. Operations without a result return "". Arguments are
// read with at(), so a missing one throws and perform answers with a "failed: " text; surplus ones
// are ignored.
const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> table = {
        {"isLoggedIn", [](const Args&) { return text(FacebookHelper::isLoggedIn()); }},
        {"login",
         [](const Args&) {
             // Captures nothing and writes to the global list, so it can stay stored after this
             // operation returns and record several answers.
             FacebookHelper::login([](bool ok) { events.push_back("login " + text(ok)); });
             return std::string();
         }},
        {"logout", [](const Args&) { FacebookHelper::logout(); return std::string(); }},
        {"accessToken", [](const Args&) { return FacebookHelper::accessToken(); }},
        {"fetchFriends",
         [](const Args&) {
             FacebookHelper::fetchFriends([](bool ok, const std::vector<std::uint64_t>& ids) {
                 // A successful answer with ids 10 and 20 is recorded as "friends true [10,20]".
                 events.push_back("friends " + text(ok) + " " + joined(ids));
             });
             return std::string();
         }},
        {"loginPermissions", [](const Args&) { return text(FacebookHelper::loginPermissions()); }},
        {"allPermissions", [](const Args&) { return text(FacebookHelper::allPermissions()); }},
        {"showGoogleSignIn", [](const Args&) { return text(GoogleSignInInterface::showGoogleSignIn()); }},
        {"isGoogleConnected", [](const Args&) { return text(GoogleSignInInterface::isGoogleConnected()); }},
        {"showAchievements", [](const Args&) { GoogleSignInInterface::showAchievements(); return std::string(); }},
        {"startGooglePlaySignin",
         [](const Args&) { GoogleSignInInterface::startGooglePlaySignin(); return std::string(); }},
        {"unlockAchievement",
         [](const Args& a) { GoogleSignInInterface::unlockAchievement(a.at(0)); return std::string(); }},
        // Texts made natively: a character beyond 16 bits and a byte that is not UTF-8.
        {"unlockNativeAchievements",
         [](const Args&) {
             // These four bytes are U+1F3C0, which must reach Java as the surrogate pair D83C
             // DFC0.
             GoogleSignInInterface::unlockAchievement("ach_\xF0\x9F\x8F\x80");
             // The byte FF cannot occur in UTF-8, so Java should receive U+FFFD in its place.
             GoogleSignInInterface::unlockAchievement("bad_\xFF");
             return std::string();
         }},
        {"getBundleVersion", [](const Args&) { return PlatformHelper::getBundleVersion(); }},
        {"getBuildVersion", [](const Args&) { return PlatformHelper::getBuildVersion(); }},
        {"getTimezone", [](const Args&) { return PlatformHelper::getTimezone(); }},
        {"getCountryCode", [](const Args&) { return PlatformHelper::getCountryCode(); }},
        {"getUUID", [](const Args&) { return PlatformHelper::getUUID(); }},
        {"getDeviceModel", [](const Args&) { return PlatformHelper::getDeviceModel(); }},
        {"getDeviceID", [](const Args&) { return PlatformHelper::getDeviceID(); }},
        {"getPhysicalMemoryMB", [](const Args&) { return std::to_string(PlatformHelper::getPhysicalMemoryMB()); }},
        {"startEmail", [](const Args& a) { return text(PlatformHelper::startEmail(a.at(0), a.at(1), a.at(2))); }},
        {"getToken", [](const Args&) { return CredentialStorage::getToken(); }},
        {"setToken", [](const Args& a) { return text(CredentialStorage::setToken(a.at(0))); }},
        // The Google outcome as "state|token|status".
        {"googleResult",
         [](const Args&) {
             // Reads the fields as they stand, without waiting for an answer; right after a reset
             // this gives "0||".
             return std::to_string(GoogleSignInInterface::state) + "|" + GoogleSignInInterface::token + "|" +
                    GoogleSignInInterface::status;
         }},
        {"events", [](const Args&) { return takeEvents(); }},
        {"forgetCallbacks",
         [](const Args&) {
             // Returns to the state before the first login or fetch. An answer that arrives now is
             // dropped, and for friends the ids are not even read.
             cb_login = nullptr;
             cb_fetchFriends = nullptr;
             return std::string();
         }},
        {"takeLog", [](const Args&) { return capturedLog().take(); }},
        {"addTexture",
         [](const Args& a) {
             engine::TextureCache::instance().addImage(a.at(0), engine::Image(4, 4));
             // Counted after the texture is added, which gives the driver a figure to compare with
             // textureCount once releaseMemory has run.
             return std::to_string(engine::TextureCache::instance().textureCount());
         }},
        {"textureCount",
         [](const Args&) { return std::to_string(engine::TextureCache::instance().textureCount()); }},
        // A class and a method that do not exist, static and on the activity.
        {"missingLookups",
         [](const Args&) {
             using platform::jni::callStatic;
             // Fails at the class lookup. completed() is asked because asBool() would also read
             // false for a call that ran and returned false.
             bool noClass = callStatic({"io/qelp/vantrygame/NoSuchHelper", "isLoggedIn", "()Z"}).completed();
             bool noMethod = callStatic({"io/qelp/vantrygame/PlatformHelper", "noSuchMethod", "()Z"}).completed();
             // JNI matches the return type as well as the name, so asking for an int from the
             // method that is called elsewhere for a String fails at the method lookup.
             bool wrongSignature = callStatic({"io/qelp/vantrygame/PlatformHelper", "getTimezone", "()I"}).completed();
             return text(noClass) + " " + text(noMethod) + " " + text(wrongSignature);
         }},
        // The same call from a thread the JVM has never seen, which the bridge must attach.
        {"getTimezoneOnNewThread",
         [](const Args&) {
             std::string timezone;
             // join waits until the thread has ended, so timezone is fully written before it is
             // read, and the thread's attachment to the JVM has been undone by then.
             std::thread([&] { timezone = PlatformHelper::getTimezone(); }).join();
             return timezone;
         }},
    };
    return table;
}

}  // namespace

// Before the first operation, so that the game's log opens its file in the folder.
extern "C" JNIEXPORT void JNICALL Java_io_qelp_vantrygame_harness_NativeProbe_useWritableFolder(JNIEnv* env, jclass,
                                                                                               jstring folder) {
    engine::FileUtils::instance().setWritablePath(JavaEnv::getString(env, folder));
}

extern "C" JNIEXPORT jstring JNICALL Java_io_qelp_vantrygame_harness_NativeProbe_perform(JNIEnv* env, jclass,
                                                                                         jstring name,
                                                                                         jobjectArray args) {
    // Makes sure the capture exists before anything runs, so the first operation's log lines are
    // caught too; on later calls it changes nothing.
    capturedLog();
    // A null name reads as "", which is not in the table and so gives "unknown operation".
    auto operation = operations().find(JavaEnv::getString(env, name));
    std::string result = "unknown operation";
    if (operation != operations().end()) {
        // A C++ exception must not travel through the JVM's frames, so standard ones end here and
        // become the answer. For instance, "setToken" with no arguments throws from at(0).
        try {
            // A null array gives an empty list, so operations that take nothing can be run without
            // one.
            result = operation->second(platform::jni::stringArray(env, args));
        } catch (const std::exception& e) {
            result = std::string("failed: ") + e.what();
        }
    }
    // If the JVM is out of memory this returns null with an exception pending, which Java then
    // raises in the driver.
    return platform::jni::newJavaString(env, result);
}
