#include "foundation/constants_lookup.hpp"

namespace constants_detail {

void logMissingEntry(long long key, const std::source_location& where) {
    gameLog().error("No table entry for {} (read at {}:{})", key, where.file_name(), where.line());
}

}  // namespace constants_detail
