/*
 * Adapts the engine's steady nanosecond count to the transport's time_point, looking up the
 * installed clock at each call, so one shared source follows clock changes.
 */
#include "client/network_time_source.hpp"

#include "engine/clock.hpp"

namespace {

class EngineTimeSource final : public torvinet::time_source {
public:
    time_point now() const override {
        return time_point(std::chrono::nanoseconds(engine::Clock::installed()->steadyNanos()));
    }
};

}  // namespace

std::shared_ptr<const torvinet::time_source> engineTimeSource() {
    static const auto source = std::make_shared<const EngineTimeSource>();
    return source;
}
