/*
 * Reports a failed table lookup as one error line with key and caller.
 */
#include "foundation/constants_lookup.hpp"

namespace constants_detail {

void logMissingEntry(long long key, const char* file, int line) {
    gameLog().error("No table entry for {} (read at {}:{})", key, file, line);
}

}  // namespace constants_detail
