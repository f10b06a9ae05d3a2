/*
 * Supplies one time source that reads the steady clock, built on the first call and shared by
 * later callers.
 */
#include "torvinet/time_source.hpp"

namespace torvinet {

namespace {

class steady_time_source final : public time_source {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

std::shared_ptr<const time_source> steady_time() {
    static const auto source = std::make_shared<const steady_time_source>();
    return source;
}

}  // namespace torvinet
