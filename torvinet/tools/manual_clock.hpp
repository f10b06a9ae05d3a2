#pragma once

#include <chrono>

#include "torvinet/time_source.hpp"

namespace torvinet::tools {

// A clock that moves only when told to, so silence and heartbeat timings can be stepped.
class manual_clock final : public time_source {
public:
    time_point now() const override { return now_; }
    void advance(std::chrono::nanoseconds step) { now_ += step; }

private:
    time_point now_{};
};

}  // namespace torvinet::tools
