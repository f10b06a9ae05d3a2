#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "contest/pick_draws.hpp"

// While it lives, the pick game draws these numbers in turn, the last one again and again.
class FixedDraws {
public:
    explicit FixedDraws(std::vector<long> values) : values_(std::move(values)) {
        pick_draws::setSource([this] {
            const long value = values_.at(std::min(next_, values_.size() - 1));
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
