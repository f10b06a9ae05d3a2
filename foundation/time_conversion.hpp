#pragma once

#include <cstdint>
#include <string>

class TimeConversion {
public:
    // "5 MINUTES LEFT", "AN HOUR AGO", "NOW": positive seconds are still to come, negative ones
    // have gone by. Without the suffix the phrase keeps its trailing blank ("A MINUTE ").
    static std::string relTimeStr(std::int64_t seconds, bool withSuffix);
};
