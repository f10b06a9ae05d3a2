/*
 * Derives both log paths afresh from the engine's writable folder on each call, adding no
 * separator itself.
 */
#include "foundation/util_log_file.hpp"

#include "engine/services/file_utils.hpp"

namespace Util {

std::string getLogFileBasename() { return engine::FileUtils::instance().writablePath() + "log"; }

std::string getLogFilename() { return getLogFileBasename() + ".txt"; }

}  // namespace Util
