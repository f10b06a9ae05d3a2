#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace torvinet {

// Bytes appended at the back and consumed from the front. Growing never zero-fills, and the
// storage is kept across uses, so a connection's frames reuse the same pages.
class byte_buffer {
public:
    // Room for `count` more bytes at the back, contents unset; valid until the next change.
    std::uint8_t* append(std::size_t count);
    // The same room without taking it: commit() then takes as much of it as was filled.
    std::uint8_t* room(std::size_t count);
    void commit(std::size_t count) { end_ += count; }
    void append(const std::uint8_t* bytes, std::size_t count);
    // Makes sure `total` bytes fit without another allocation.
    void reserve(std::size_t total);
    // Drops `count` bytes from the front.
    void consume(std::size_t count);
    void clear() { begin_ = end_ = 0; }
    // Frees the storage when it holds no bytes and is larger than `keep`.
    void release_above(std::size_t keep);

    const std::uint8_t* data() const { return storage_.get() + begin_; }
    std::uint8_t* data() { return storage_.get() + begin_; }
    std::size_t size() const { return end_ - begin_; }
    bool empty() const { return begin_ == end_; }
    std::size_t capacity() const { return capacity_; }

private:
    void reallocate(std::size_t capacity);

    std::unique_ptr<std::uint8_t[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace torvinet
