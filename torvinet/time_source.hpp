#pragma once

#include <chrono>
#include <memory>

namespace torvinet {

// Where the transport reads "now" for silence time-outs, heartbeats and delayed sends.
// Owners may supply their own (tests step it by hand).
class time_source {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~time_source() = default;
    virtual time_point now() const = 0;
};

std::shared_ptr<const time_source> steady_time();

}  // namespace torvinet
