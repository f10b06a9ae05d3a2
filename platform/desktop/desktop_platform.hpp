#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The desktop host's answers to the platform calls: device facts and sign-in outcomes set
// by the host or a test, and a record of what the game asked for. Main thread only.
namespace platform::desktop {

struct DeviceFacts {
    std::string bundleVersion = "1.0";
    std::string timezone = "UTC";
    std::string countryCode = "US";
    std::string uuid = "00000000-0000-4000-8000-000000000000";
    std::string deviceModel = "desktop";
    std::string deviceID = "desktop";
    int physicalMemoryMB = 0;
};

// How the platform answers the immediate questions; outcomes that come later are
// delivered with the finish functions below.
struct Script {
    bool facebookLoggedIn = false;
    std::string facebookAccessToken;
    bool facebookLoginPermissions = false;
    bool facebookAllPermissions = false;
    bool googleSignInStarts = true;
    bool googleConnected = false;
    bool emailOpens = true;
};

struct Email {
    std::string recipient;
    std::string subject;
    std::string attachmentPath;
};

struct Calls {
    int facebookLogins = 0;
    int facebookLogouts = 0;
    int friendFetches = 0;
    int googleSignIns = 0;
    int playSignIns = 0;
    int achievementsShown = 0;
    std::vector<std::string> unlockedAchievements;
    std::vector<Email> emails;
};

DeviceFacts& deviceFacts();
Script& script();
const Calls& calls();

// Where the token file lives (the writable folder); until set, no token can be stored.
// Setting it removes the temporary files an interrupted store left there.
void setCredentialFolder(const std::filesystem::path& folder);
std::filesystem::path credentialFile();

// Back to a fresh process: default facts and script, no calls recorded, no callbacks,
// no Google outcome, no credential folder.
void reset();

// The outcomes the Java side would report; a success also leaves the account signed in.
void finishFacebookLogin(bool ok);
void finishFriendFetch(bool ok, const std::vector<std::uint64_t>& ids);
void finishGoogleSignIn(bool ok, const std::string& token, const std::string& status);

namespace detail {
Calls& mutableCalls();
void removeStaleTokenFiles(const std::filesystem::path& tokenFile);
}

}  // namespace platform::desktop
