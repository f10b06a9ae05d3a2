/*
 * Holds the state that the Java side's answers change, and the functions that change it. Facebook
 * answers are passed on at once through the stored callbacks, while a Google outcome is only
 * stored, for the game to poll until the next reset.
 */
#include "platform/java_callbacks.hpp"

#include "engine/services/texture_cache.hpp"
#include "foundation/log.hpp"
#include "platform/facebook_helper.hpp"
#include "platform/google_sign_in.hpp"

FacebookHelper::LoginCallback cb_login;
FacebookHelper::FriendsCallback cb_fetchFriends;

std::string GoogleSignInInterface::token;
std::string GoogleSignInInterface::status;
int GoogleSignInInterface::state = 0;

namespace platform {

namespace {

// Pollers compare the public state field with these numbers, so they must stay in step with the
// header.
constexpr int kGoogleNoResult = 0;
constexpr int kGoogleFailed = 1;
constexpr int kGoogleSignedIn = 2;

}  // namespace

// The callbacks are called through copies: a callback that starts another login replaces
// the stored one while it is still running.
void onLogin(bool ok) {
    // With nothing stored the copy is empty and the answer is dropped.
    if (auto callback = cb_login) callback(ok);
}

void onFetchFriends(bool ok, const std::vector<std::uint64_t>& ids) {
    if (auto callback = cb_fetchFriends) callback(ok, ids);
}

void setGoogleSignInStatus(std::string status) { GoogleSignInInterface::status = std::move(status); }

void setGoogleSignInToken(std::string token) { GoogleSignInInterface::token = std::move(token); }

void setGoogleSignInResult(bool ok) { GoogleSignInInterface::state = ok ? kGoogleSignedIn : kGoogleFailed; }

// The level is only logged; whatever its value, the whole cache is emptied.
void releaseMemory(int level) {
    gameLog().warn("Request to release memory at level {}!", level);
    engine::TextureCache::instance().removeAllTextures();
}

void resetGoogleSignIn() {
    GoogleSignInInterface::state = kGoogleNoResult;
    GoogleSignInInterface::token.clear();
    GoogleSignInInterface::status.clear();
}

}  // namespace platform
