#pragma once

#include <optional>

#include "protocol/error_code.hpp"

// The two lines a team screen's result dialog shows for a reply code; codes without a text
// leave the screen as it is.
struct ReplyText {
    const char* line1;
    const char* line2;
};

// The answer to kicking a teammate (96).
std::optional<ReplyText> kickRefusalText(ErrorCode code);
// The answer to joining or leaving a team (50).
std::optional<ReplyText> teamChangeRefusalText(ErrorCode code);
