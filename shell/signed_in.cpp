/*
 * Stores a sign-in's id and token as a pair: an empty token or id 0 logs an error and leaves both
 * as they were.
 */
#include "shell/signed_in.hpp"

#include "foundation/log.hpp"
#include "foundation/records_users.hpp"
#include "foundation/setting.hpp"

void keepSignIn(const User& user, const std::string& token) {
    if (token.empty() || user.id == 0) {
        gameLog().error("Received blank token or User ID from server on login. Something's wrong!");
        return;
    }
    Setting::set(Setting::kUserID, user.id);
    Setting::setToken(token);
}
