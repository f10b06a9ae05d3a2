/*
 * Joins a contest key's event id, style and extra into one line.
 */
#include "contest/stand_in_note.hpp"

#include "foundation/util_text.hpp"

std::string contestKeyNote(const MatchmakeKey& key) {
    return "event " + std::to_string(key.eventId) + ", style " + vtos(key.style) + ", " + std::to_string(key.extra);
}
