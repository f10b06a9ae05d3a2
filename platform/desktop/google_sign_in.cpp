/*
 * Records Google requests in the desktop's call record and takes the answers from the script.
 */
#include "platform/google_sign_in.hpp"

#include "platform/desktop/desktop_platform.hpp"
#include "platform/java_callbacks.hpp"

using platform::desktop::detail::mutableCalls;
using platform::desktop::script;

bool GoogleSignInInterface::showGoogleSignIn() {
    // Clears the last outcome first, so a poller reads state 0 until a new result is set.
    platform::resetGoogleSignIn();
    ++mutableCalls().googleSignIns;
    return script().googleSignInStarts;
}

bool GoogleSignInInterface::isGoogleConnected() { return script().googleConnected; }

void GoogleSignInInterface::showAchievements() { ++mutableCalls().achievementsShown; }

void GoogleSignInInterface::startGooglePlaySignin() { ++mutableCalls().playSignIns; }

void GoogleSignInInterface::unlockAchievement(const std::string& achievementId) {
    mutableCalls().unlockedAchievements.push_back(achievementId);
}
