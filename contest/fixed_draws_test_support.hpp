#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "contest/pick_draws.hpp"

// While it lives, the pick game draws these numbers in turn, starting again after the last.
class FixedDraws {
public:
    explicit FixedDraws(std::vector<long> values) : values_(std::move(values)) {
        pick_draws::setSource([this] {
            const long value = values_.at(next_ % values_.size());
            ++next_;
            return value;
        });
    }
    ~FixedDraws() { pick_draws::setSource({}); }
    FixedDraws(const FixedDraws&) = delete;
    FixedDraws& operator=(const FixedDraws&) = delete;

    std::size_t drawn() const { return next_; }

private:
    std::vector<long> values_;
    std::size_t next_ = 0;
};
