/*
 * Keeps queued bytes in one block between two offsets: adding moves end_ up, consuming moves
 * begin_ up. room() finds the space, by sliding the bytes to the start or moving them to a larger
 * block, so pointers taken earlier may dangle after it.
 */
#include "torvinet/byte_buffer.hpp"

#include <algorithm>
#include <cstring>

namespace torvinet {

std::uint8_t* byte_buffer::append(std::size_t count) {
    std::uint8_t* taken = room(count);
    commit(count);
    return taken;
}

std::uint8_t* byte_buffer::room(std::size_t count) {
    if (capacity_ - end_ < count) {
        // With capacity 100, begin_ 60, end_ 90 and 20 wanted, the 30 live bytes slide to the
        // start; begin_ at or past size() keeps the two ranges from overlapping.
        if (capacity_ - size() >= count && begin_ >= size()) {
            // Enough room once the consumed front is reclaimed, and the move is cheap.
            std::memmove(storage_.get(), data(), size());
            end_ = size();
            begin_ = 0;
        } else {
            reallocate(std::max(capacity_ * 2, size() + count));
        }
    }
    return storage_.get() + end_;
}

void byte_buffer::append(const std::uint8_t* bytes, std::size_t count) {
    if (count != 0) std::memcpy(append(count), bytes, count);
}

void byte_buffer::reserve(std::size_t total) {
    if (total > capacity_ - begin_) reallocate(std::max(total, size()));
}

void byte_buffer::consume(std::size_t count) {
    begin_ += std::min(count, size());
    if (begin_ == end_) clear();
}

void byte_buffer::release_above(std::size_t keep) {
    if (!empty() || capacity_ <= keep) return;
    storage_.reset();
    capacity_ = 0;
    clear();
}

void byte_buffer::reallocate(std::size_t capacity) {
    // Default-initialised: the new bytes are left as they come.
    std::unique_ptr<std::uint8_t[]> grown(new std::uint8_t[capacity]);
    if (!empty()) std::memcpy(grown.get(), data(), size());
    // end_ must be set while begin_ still holds the old offset, as size() reads both.
    end_ = size();
    begin_ = 0;
    storage_ = std::move(grown);
    capacity_ = capacity;
}

}  // namespace torvinet
