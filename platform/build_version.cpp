/*
 * Returns one fixed build number as text, independent of the configurable facts.
 */
#include "platform/platform_helper.hpp"

std::string PlatformHelper::getBuildVersion() { return "8761993"; }
