#pragma once

#include <string>

namespace Util {

// The rotating log lives in the engine's writable folder: "<folder>log" is the base name the
// logger is created with, "<folder>log.txt" the live file.
std::string getLogFileBasename();
std::string getLogFilename();

}  // namespace Util
