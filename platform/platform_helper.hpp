#pragma once

#include <string>

// Facts about the device and the installed application, and the e-mail composer.
// Texts are "" and numbers 0 when the platform cannot answer. Main thread only.
class PlatformHelper {
public:
    // The application's version name; keys the per-version settings.
    static std::string getBundleVersion();
    // The build number of this native library; asks nothing of the platform.
    static std::string getBuildVersion();
    static std::string getTimezone();
    static std::string getCountryCode();
    // Identifies a guest account.
    static std::string getUUID();
    static std::string getDeviceModel();
    static std::string getDeviceID();
    // 0 when the platform does not report it.
    static int getPhysicalMemoryMB();
    // True when a composer opened with the recipient, subject and attached file.
    static bool startEmail(const std::string& recipient, const std::string& subject,
                           const std::string& attachmentPath);
};
