#include "engine/services/png_deflate.hpp"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine::png {

namespace {

constexpr int kMinMatch = 4;  // deflate allows 3; four bytes hash as one word
constexpr int kMaxMatch = 258;
constexpr int kWindow = 32768;
constexpr int kHashBits = 15;

std::uint32_t load32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint32_t hashOf(std::uint32_t word) { return (word * 2654435761u) >> (32 - kHashBits); }

// Bytes that agree from a and b on, at most `limit`.
int matchLength(const unsigned char* a, const unsigned char* b, int limit) {
    int n = 0;
    while (n + 8 <= limit) {
        std::uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) return n + std::countr_zero(x ^ y) / 8;
        n += 8;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// Bits least significant first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(unsigned char* out) : out_(out) {}
    void put(std::uint32_t bits, int count) {
        buffer_ |= std::uint64_t{bits} << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            *out_++ = static_cast<unsigned char>(buffer_);
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void code(std::uint32_t code, int count) { put(reversed(code, count), count); }
    unsigned char* finish() {
        if (filled_ > 0) put(0, 8 - filled_);
        return out_;
    }

private:
    static std::uint32_t reversed(std::uint32_t code, int count) {
        std::uint32_t r = 0;
        for (int i = 0; i < count; ++i) r = (r << 1) | ((code >> i) & 1);
        return r;
    }
    unsigned char* out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

// The fixed literal/length code of a symbol 0..287.
void putSymbol(BitWriter& out, int symbol) {
    if (symbol < 144) out.code(0x30 + symbol, 8);
    else if (symbol < 256) out.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) out.code(symbol - 256, 7);
    else out.code(0xc0 + symbol - 280, 8);
}

// A length 3..258 or a distance 1..32768 as deflate's code, extra bits and their value: the
// codes come four (lengths) or two (distances) to each doubling.
void putLength(BitWriter& out, int length) {
    const int m = length - 3;
    if (m < 8) return putSymbol(out, 257 + m);
    if (length == kMaxMatch) return putSymbol(out, 285);
    const int k = std::bit_width(static_cast<unsigned>(m)) - 1, extra = k - 2, step = (m >> extra) & 3;
    putSymbol(out, 257 + 4 * (k - 1) + step);
    out.put(m - ((4 + step) << extra), extra);
}

void putDistance(BitWriter& out, int distance) {
    const int m = distance - 1;
    if (m < 4) return out.code(m, 5);
    const int k = std::bit_width(static_cast<unsigned>(m)) - 1, extra = k - 1, step = (m >> extra) & 1;
    out.code(2 * k + step, 5);
    out.put(m - ((2 + step) << extra), extra);
}

std::uint32_t adler32(const unsigned char* data, int length) {
    std::uint32_t a = 1, b = 0;
    while (length > 0) {
        // The most bytes before b could overflow.
        const int block = length < 5552 ? length : 5552;
        for (int i = 0; i < block; ++i) a += data[i], b += a;
        a %= 65521, b %= 65521;
        data += block, length -= block;
    }
    return (b << 16) | a;
}

}  // namespace

unsigned char* deflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
    if (length < 0) return nullptr;
    // Fixed codes spend at most nine bits on a byte.
    const std::size_t capacity = static_cast<std::size_t>(length) / 8 * 9 + 64;
    auto* out = static_cast<unsigned char*>(std::malloc(capacity));
    if (!out) return nullptr;
    out[0] = 0x78, out[1] = 0x01;  // 32K window, fastest
    BitWriter bits(out + 2);
    bits.put(1, 1);  // the last block
    bits.put(1, 2);  // fixed Huffman codes
    std::vector<int> latest(std::size_t{1} << kHashBits, -kWindow - 1);
    int i = 0;
    while (i + kMinMatch <= length) {
        const std::uint32_t word = load32(data + i);
        int& slot = latest[hashOf(word)];
        const int candidate = slot;
        slot = i;
        if (i - candidate <= kWindow && load32(data + candidate) == word) {
            const int limit = (length - i < kMaxMatch ? length - i : kMaxMatch) - kMinMatch;
            const int matched = kMinMatch + matchLength(data + candidate + kMinMatch, data + i + kMinMatch, limit);
            putLength(bits, matched);
            putDistance(bits, i - candidate);
            i += matched;
        } else {
            putSymbol(bits, data[i++]);
        }
    }
    while (i < length) putSymbol(bits, data[i++]);
    putSymbol(bits, 256);
    unsigned char* end = bits.finish();
    const std::uint32_t check = adler32(data, length);
    for (int shift = 24; shift >= 0; shift -= 8) *end++ = static_cast<unsigned char>(check >> shift);
    *outLength = static_cast<int>(end - out);
    return out;
}

}  // namespace engine::png
