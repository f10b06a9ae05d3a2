/*
 * Keeps game settings in the engine's key-value store and hands the sign-in token to callbacks the
 * platform installs. Per-version settings build their key from the platform's version name, then
 * go through the same typed get and set as other keys. setPlatform has to run before the token or
 * the per-version values are used; the store is fetched on first use.
 */
#include "foundation/setting.hpp"

#include <cstdlib>
#include <utility>

#include "foundation/log.hpp"

engine::KeyValueStore* Setting::_ud = nullptr;

namespace {

constexpr std::string_view kRunSuffix = "_run";
constexpr std::string_view kRatedSuffix = "_rated";

// A static local is built on the first call, so it is ready even when that call comes while other
// globals are being initialised.
Setting::Platform& installedPlatform() {
    static Setting::Platform platform;
    return platform;
}

std::string versionKey(std::string_view suffix) {
    const auto& bundleVersion = installedPlatform().bundleVersion;
    // Without a callback the error is logged and the key is the bare suffix, such as "_run"; with
    // version 2.4.1 it is "2.4.1_run".
    if (!bundleVersion) gameLog().error("No version name for the per-version settings");
    return (bundleVersion ? bundleVersion() : std::string()) + std::string(suffix);
}

template <StoredSettingType T>
T getForThisVersion(std::string_view suffix, T defaultValue) {
    // SettingKey holds only a view of its name, so the built string has to outlive the call.
    const std::string key = versionKey(suffix);
    return Setting::get(SettingKey<T>{key, defaultValue});
}

template <StoredSettingType T>
void setForThisVersion(std::string_view suffix, T value) {
    const std::string key = versionKey(suffix);
    // set does not read the default, so an empty one will do.
    Setting::set(SettingKey<T>{key, {}}, value);
}

}  // namespace

void Setting::setPlatform(Platform platform) { installedPlatform() = std::move(platform); }

engine::KeyValueStore& Setting::ud() {
    if (!_ud) _ud = &engine::KeyValueStore::instance();
    return *_ud;
}

std::string Setting::getToken() {
    const auto& read = installedPlatform().getToken;
    return read ? read() : std::string();
}

void Setting::setToken(const std::string& token) {
    const auto& write = installedPlatform().setToken;
    if (!write) {
        gameLog().error("No protected storage to keep the sign-in token in");
        return;
    }
    // The storage logs its own failures, without the token.
    write(token);
}

std::int32_t Setting::getTimesThisVersionRun() { return getForThisVersion<std::int32_t>(kRunSuffix, 0); }
void Setting::setTimesThisVersionRun(std::int32_t runs) { setForThisVersion(kRunSuffix, runs); }
bool Setting::getThisVersionRated() { return getForThisVersion(kRatedSuffix, false); }
void Setting::setThisVersionRated(bool rated) { setForThisVersion(kRatedSuffix, rated); }

std::string Setting::cardProgressKey(std::int32_t cardId) { return "cdid_" + vtos(cardId); }

long Setting::readLong(const std::string& key, long defaultValue) {
    // The default makes the same trip through decimal text as a stored value, so an absent key
    // needs no branch of its own.
    const std::string text = ud().getString(key, vtos(defaultValue));
    // Leading white space is skipped and parsing stops at the first non-digit; a damaged
    // text reads as 0 and an overlong one saturates instead of overflowing.
    return std::strtol(text.c_str(), nullptr, 10);
}
