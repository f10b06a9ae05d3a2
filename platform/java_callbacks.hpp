#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What each of the Java side's calls into the library does. The JNI entry points and the
// desktop script both go through here, so the two hosts reach the same state.
namespace platform {

void onLogin(bool ok);
void onFetchFriends(bool ok, const std::vector<std::uint64_t>& ids);
void setGoogleSignInStatus(std::string status);
void setGoogleSignInToken(std::string token);
void setGoogleSignInResult(bool ok);
// The system is short of memory: drop every cached texture.
void releaseMemory(int level);

// Forgets the last Google outcome before a new sign-in starts.
void resetGoogleSignIn();

}  // namespace platform
