#pragma once

#include <string>
#include <string_view>
#include <vector>

// An error screen's text: blocks of lines, top to bottom; an empty block is a gap.
using ErrorText = std::vector<std::vector<std::string>>;

namespace ErrorTexts {

extern const ErrorText kLostConnection;
extern const ErrorText kNewVersionReady;
extern const ErrorText kConnectionFailed;
extern const ErrorText kBadConnection;
extern const ErrorText kClientVersionError;
extern const ErrorText kGameCenterIssue;

// The text whose first line is the title ("LOST CONNECTION", ...); null when none is.
const ErrorText* withTitle(std::string_view title);

}  // namespace ErrorTexts
