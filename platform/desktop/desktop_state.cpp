/*
 * Keeps the desktop host's facts, script, recorded calls and credential folder in one process-wide
 * object, and passes reported outcomes on to the game's callbacks.
 */
#include "platform/desktop/desktop_platform.hpp"

#include "platform/facebook_helper.hpp"
#include "platform/java_callbacks.hpp"

namespace platform::desktop {

namespace {

struct State {
    DeviceFacts facts;
    Script script;
    Calls calls;
    std::filesystem::path credentialFolder;
};

// Built on first use. Reset assigns into this same object, so references handed out earlier stay
// valid.
State& state() {
    static State instance;
    return instance;
}

}  // namespace

DeviceFacts& deviceFacts() { return state().facts; }
Script& script() { return state().script; }
const Calls& calls() { return state().calls; }
Calls& detail::mutableCalls() { return state().calls; }

void setCredentialFolder(const std::filesystem::path& folder) {
    state().credentialFolder = folder;
    // The folder is stored first because credentialFile() derives its path from it.
    if (!folder.empty()) detail::removeStaleTokenFiles(credentialFile());
}

std::filesystem::path credentialFile() {
    const auto& folder = state().credentialFolder;
    // An empty path tells callers that no folder is set.
    return folder.empty() ? folder : folder / "token";
}

void reset() {
    state() = State{};
    cb_login = nullptr;
    cb_fetchFriends = nullptr;
    resetGoogleSignIn();
}

void finishFacebookLogin(bool ok) {
    // Set before the callback runs, so the callback already finds the account signed in.
    if (ok) script().facebookLoggedIn = true;
    onLogin(ok);
}

void finishFriendFetch(bool ok, const std::vector<std::uint64_t>& ids) { onFetchFriends(ok, ids); }

void finishGoogleSignIn(bool ok, const std::string& token, const std::string& status) {
    if (ok) script().googleConnected = true;
    // Status and token go in before the result, so both are there once it is reported.
    setGoogleSignInStatus(status);
    setGoogleSignInToken(token);
    setGoogleSignInResult(ok);
}

}  // namespace platform::desktop
