/*
 * Answers device queries from the desktop's device facts and records emails instead of handing
 * them to a mail application.
 */
#include "platform/platform_helper.hpp"

#include "platform/desktop/desktop_platform.hpp"

using platform::desktop::deviceFacts;

std::string PlatformHelper::getBundleVersion() { return deviceFacts().bundleVersion; }
std::string PlatformHelper::getTimezone() { return deviceFacts().timezone; }
std::string PlatformHelper::getCountryCode() { return deviceFacts().countryCode; }
std::string PlatformHelper::getUUID() { return deviceFacts().uuid; }
std::string PlatformHelper::getDeviceModel() { return deviceFacts().deviceModel; }
std::string PlatformHelper::getDeviceID() { return deviceFacts().deviceID; }
int PlatformHelper::getPhysicalMemoryMB() { return deviceFacts().physicalMemoryMB; }

bool PlatformHelper::startEmail(const std::string& recipient, const std::string& subject,
                                const std::string& attachmentPath) {
    // Recorded before the answer is read, so an attempt that the script answers with false still
    // appears in the list.
    platform::desktop::detail::mutableCalls().emails.push_back({recipient, subject, attachmentPath});
    return platform::desktop::script().emailOpens;
}
