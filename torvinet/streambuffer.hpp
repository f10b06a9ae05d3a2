#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "torvinet/len.hpp"

namespace torvinet {

// A growable byte buffer written at the back and read from the front. Each srlz overload
// writes when `write` is true and reads otherwise, so one function describes a record both
// ways. Reads are forgiving: a short read never throws and leaves the value as documented
// per type (callers that care compare read positions).
class streambuffer {
public:
    std::vector<std::uint8_t> bytes;
    std::uint32_t readPos = 0;
    std::uint32_t precision = 16;  // fraction bits of fixed-point floats

    std::size_t remaining() const { return readPos < bytes.size() ? bytes.size() - readPos : 0; }

    void srlz(bool write, len_t& value);
    void srlz(bool write, bool& value);
    void srlz(bool write, std::int8_t& value);
    void srlz(bool write, std::uint8_t& value);
    void srlz(bool write, std::int16_t& value);
    void srlz(bool write, std::uint16_t& value);
    void srlz(bool write, std::int32_t& value);
    void srlz(bool write, std::uint32_t& value);
    void srlz(bool write, std::int64_t& value);
    void srlz(bool write, std::uint64_t& value);
    void srlz(bool write, float& value);
    void srlz(bool write, std::string& value);
    void srlz(bool write, std::vector<std::uint8_t>& value);

private:
    template <typename T>
    void srlzInteger(bool write, T& value);
    template <typename Bytes>
    void srlzBytes(bool write, Bytes& value);
};

}  // namespace torvinet
