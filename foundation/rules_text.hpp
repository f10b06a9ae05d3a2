#pragma once

#include <string_view>

// Characters of a UTF-8 text: every byte that is not a continuation byte (10xxxxxx) starts one.
int strlen_utf8(std::string_view text);
