/*
 * Looks names up by position: 8 gives "ERR_DENIED", 9 gives "9".
 */
#include "protocol/error_code.hpp"

std::string errorCodeName(ErrorCode code) {
    if (code < kErrorCodeNames.size()) return std::string(kErrorCodeNames[code]);
    return std::to_string(static_cast<unsigned>(code));
}
