#pragma once

#include <cstdint>
#include <string>

// One contest event; id 0 means no event.
struct Event {
    std::int32_t id = 0;
    // A date text for the daily events.
    std::string name;
    std::uint8_t kind = 0;
    // The season, compared with the session's active period.
    std::int32_t period = 0;
    std::int64_t time = 0;
    std::uint8_t flag = 0;
};
