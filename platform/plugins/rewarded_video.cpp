/*
 * Maps an action to its name; a value outside the enumerators, such as 9, falls past the switch to
 * UNKNOWN.
 */
#include "platform/plugins/rewarded_video.hpp"

std::string_view adActionName(AdAction action) {
    switch (action) {
        case AdAction::LOADED:
            return "LOADED";
        case AdAction::LOAD_FAILED:
            return "LOAD_FAILED";
        case AdAction::STARTED:
            return "STARTED";
        case AdAction::FINISHED:
            return "FINISHED";
    }
    return "UNKNOWN";
}
