#pragma once

// The application's Java classes that the library calls.
namespace platform::jni {

inline constexpr const char* kFacebookHelper = "io/qelp/vantrygame/FacebookHelper";
inline constexpr const char* kPlatformHelper = "io/qelp/vantrygame/PlatformHelper";
inline constexpr const char* kAppActivity = "io/qelp/vantrygame/AppActivity";
// The engine's activity, which AppActivity extends; it knows the running instance.
inline constexpr const char* kEngineActivity = "io/qelp/vantrygame/EngineActivity";

}  // namespace platform::jni
