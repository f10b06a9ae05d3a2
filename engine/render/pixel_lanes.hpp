/*
 * Does the rasterizer's per-pixel arithmetic on two pixels at once: loads widen bytes or copy
 * 16-bit values into lanes, friend functions combine whole sets of lanes, and stores bring the
 * result back to bytes or 16-bit values. Both classes offer the same operations under the same
 * names, so a template over the lane type works with either, and Native picks one for the build. A
 * change to the rounding or wrapping of one class has to be made in the other too, or builds stop
 * giving equal bytes.
 */
#pragma once

// Two RGBA pixels as eight 16-bit lanes in fixed point, 65535 standing for 1: the rasterizer's
// arithmetic. Sse2 is the fast form where the compiler targets SSE2; Portable is the same
// arithmetic lane by lane, bit for bit, and builds everywhere. Lanes 0..3 are the first pixel
// (r, g, b, a), 4..7 the second; one-pixel loads leave the second pixel zero.

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster::lanes {

class Portable {
public:
    using Word = std::array<std::uint16_t, 8>;

    // Bytes b become b * 257, so 255 is 65535.
    static Portable bytes(const std::uint8_t* first, const std::uint8_t* second) {
        Portable out;
        for (int i = 0; i < 4; ++i) {
            // A byte of 128 becomes 32896; the largest product, 255 * 257, just fits sixteen bits.
            out.w_[i] = static_cast<std::uint16_t>(first[i] * 257);
            out.w_[i + 4] = second ? static_cast<std::uint16_t>(second[i] * 257) : 0;
        }
        return out;
    }
    static Portable wide(const std::uint16_t* first, const std::uint16_t* second) {
        Portable out;
        for (int i = 0; i < 4; ++i) {
            out.w_[i] = first[i];
            out.w_[i + 4] = second ? second[i] : 0;
        }
        return out;
    }
    // Each pixel's four lanes hold one value.
    static Portable splat(std::uint16_t first, std::uint16_t second) {
        Portable out;
        for (int i = 0; i < 4; ++i) out.w_[i] = first, out.w_[i + 4] = second;
        return out;
    }
    // The same four lanes for both pixels.
    static Portable repeat(const std::array<std::uint16_t, 4>& pixel) { return wide(pixel.data(), pixel.data()); }

    // The product is cut, not rounded, so multiplying by 65535 can lose one: 65535 * 65535 >> 16
    // is 65534, which toByte still turns into 255. The largest product fits 32 unsigned bits.
    friend Portable mulHigh(const Portable& a, const Portable& b) {
        return map(a, b, [](unsigned x, unsigned y) { return (x * y) >> 16; });
    }
    // Without the cap a sum of 65536 would wrap to 0 and turn a full channel dark.
    friend Portable addSaturated(const Portable& a, const Portable& b) {
        return map(a, b, [](unsigned x, unsigned y) { return x + y > 65535u ? 65535u : x + y; });
    }
    // Wraps below zero: 1 - 2 gives 65535, so callers need a >= b in each lane. mixed() meets this
    // because mulHigh(a, weight) is never above a.
    friend Portable subtract(const Portable& a, const Portable& b) {
        return map(a, b, [](unsigned x, unsigned y) { return x - y; });
    }
    friend Portable complement(const Portable& a) { return map(a, a, [](unsigned x, unsigned) { return 65535u - x; }); }
    // Each pixel's alpha in all four of its lanes.
    friend Portable alphas(const Portable& a) {
        return splat(a.w_[3], a.w_[7]);
    }
    // The colour lanes of `colour` with the alpha lanes of `alpha`.
    friend Portable withAlphaOf(const Portable& colour, const Portable& alpha) {
        Portable out = colour;
        out.w_[3] = alpha.w_[3], out.w_[7] = alpha.w_[7];
        return out;
    }

    void storeWide(std::uint16_t* first, std::uint16_t* second) const {
        std::memcpy(first, w_.data(), 8);
        if (second) std::memcpy(second, w_.data() + 4, 8);
    }
    // Back to bytes, rounded: x / 257 as (x - x / 256 + 128) / 256.
    void storeBytes(std::uint8_t* first, std::uint8_t* second) const {
        for (int i = 0; i < 4; ++i) {
            first[i] = toByte(w_[i]);
            if (second) second[i] = toByte(w_[i + 4]);
        }
    }
    std::uint16_t lane(int i) const { return w_[i]; }

private:
    template <class Op>
    static Portable map(const Portable& a, const Portable& b, Op op) {
        Portable out;
        // The cast keeps the low sixteen bits, which gives subtract the same wraparound as
        // _mm_sub_epi16.
        for (int i = 0; i < 8; ++i) out.w_[i] = static_cast<std::uint16_t>(op(a.w_[i], b.w_[i]));
        return out;
    }
    // For 32896 the sum is 32896 - 128 + 128, and >> 8 gives 128. The sum peaks at 65408, so the
    // SSE2 form can take the same steps in 16-bit lanes without wrapping.
    static std::uint8_t toByte(unsigned x) { return static_cast<std::uint8_t>((x - (x >> 8) + 128) >> 8); }

    Word w_{};
};

#if defined(__SSE2__)
class Sse2 {
public:
    static Sse2 bytes(const std::uint8_t* first, const std::uint8_t* second) {
        const __m128i packed = _mm_unpacklo_epi32(load32(first), second ? load32(second) : _mm_setzero_si128());
        // Interleaving the bytes with themselves puts b in both halves of its lane, which is b *
        // 257 without a multiplication.
        return Sse2(_mm_unpacklo_epi8(packed, packed));
    }
    static Sse2 wide(const std::uint16_t* first, const std::uint16_t* second) {
        // Reads eight bytes, one wide pixel, and needs no alignment.
        const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first));
        const __m128i high = second ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)) : _mm_setzero_si128();
        return Sse2(_mm_unpacklo_epi64(low, high));
    }
    static Sse2 splat(std::uint16_t first, std::uint16_t second) {
        return Sse2(_mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(first)), _mm_set1_epi16(static_cast<short>(second))));
    }
    static Sse2 repeat(const std::array<std::uint16_t, 4>& pixel) { return wide(pixel.data(), pixel.data()); }

    friend Sse2 mulHigh(const Sse2& a, const Sse2& b) { return Sse2(_mm_mulhi_epu16(a.v_, b.v_)); }
    friend Sse2 addSaturated(const Sse2& a, const Sse2& b) { return Sse2(_mm_adds_epu16(a.v_, b.v_)); }
    friend Sse2 subtract(const Sse2& a, const Sse2& b) { return Sse2(_mm_sub_epi16(a.v_, b.v_)); }
    friend Sse2 complement(const Sse2& a) { return Sse2(_mm_xor_si128(a.v_, _mm_set1_epi16(-1))); }
    friend Sse2 alphas(const Sse2& a) {
        // One shuffle copies lane 3 over the low half, the other lane 7 over the high half.
        return Sse2(_mm_shufflehi_epi16(_mm_shufflelo_epi16(a.v_, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3)));
    }
    friend Sse2 withAlphaOf(const Sse2& colour, const Sse2& alpha) {
        // The arguments run from lane 7 down to lane 0, so the set bits fall on lanes 7 and 3, the
        // two alphas.
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        return Sse2(_mm_or_si128(_mm_andnot_si128(alphaLanes, colour.v_), _mm_and_si128(alphaLanes, alpha.v_)));
    }

    void storeWide(std::uint16_t* first, std::uint16_t* second) const {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(first), v_);
        // The store writes the low half of a register, so the second pixel is moved down first.
        if (second) _mm_storel_epi64(reinterpret_cast<__m128i*>(second), _mm_unpackhi_epi64(v_, v_));
    }
    void storeBytes(std::uint8_t* first, std::uint8_t* second) const {
        const __m128i rounded = _mm_srli_epi16(
            _mm_add_epi16(_mm_sub_epi16(v_, _mm_srli_epi16(v_, 8)), _mm_set1_epi16(128)), 8);
        // The pack clamps to 0..255, but after the shift no lane is above 255, so it just narrows.
        // The second pixel then sits in bytes 4..7.
        const __m128i packed = _mm_packus_epi16(rounded, rounded);
        store32(first, packed);
        if (second) store32(second, _mm_srli_si128(packed, 4));
    }
    std::uint16_t lane(int i) const {
        alignas(16) std::uint16_t all[8];
        // This store needs a 16-byte aligned address, hence the alignas above.
        _mm_store_si128(reinterpret_cast<__m128i*>(all), v_);
        return all[i];
    }

private:
    explicit Sse2(__m128i v) : v_(v) {}
    static __m128i load32(const std::uint8_t* p) {
        std::int32_t bits;
        // Copying through memcpy lets p have any alignment and keeps clear of aliasing rules.
        std::memcpy(&bits, p, 4);
        return _mm_cvtsi32_si128(bits);
    }
    static void store32(std::uint8_t* p, __m128i v) {
        const std::int32_t bits = _mm_cvtsi128_si32(v);
        std::memcpy(p, &bits, 4);
    }

    __m128i v_;
};
using Native = Sse2;
#else
using Native = Portable;
#endif

}  // namespace engine::raster::lanes
