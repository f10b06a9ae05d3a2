/*
 * Runs byte patterns through deflate() and has stb's independent decoder turn each stream back
 * into the input. The patterns aim at different paths of the encoder: literals alone, long runs,
 * and copies at chosen lengths and distances.
 */
#include "engine/services/png_deflate.hpp"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace engine::png {
namespace {

using Data = std::vector<unsigned char>;

// A fixed seed gives the same bytes on every run, so a failure can be repeated.
Data noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Data data(size);
    for (unsigned char& byte : data) byte = static_cast<unsigned char>(random());
    return data;
}

// Each match length 3..260 copied from each of a spread of distances up to the whole window,
// between stretches of noise: every length and distance code with its extra bits.
Data repeats() {
    // More than 32768 bytes up front, so the farthest copy never reaches before the start of the
    // data.
    Data data = noise(40000, 1);
    std::mt19937 random(2);
    for (int length = 3; length <= 260; ++length) {
        for (int distance : {1, 4, 5, 300, 4097, 32768}) {
            const std::size_t from = data.size() - static_cast<std::size_t>(distance);
            // Bytes are appended one at a time because a copy may overlap itself: at distance 1
            // each byte read is the one just written.
            for (int i = 0; i < length; ++i) data.push_back(data[from + static_cast<std::size_t>(i)]);
            data.push_back(static_cast<unsigned char>(random()));
        }
    }
    return data;
}

Data inflated(const unsigned char* stream, int size) {
    int length = 0;
    char* bytes = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(stream), size, &length);
    if (!bytes) return {};
    Data data(bytes, bytes + length);
    std::free(bytes);
    return data;
}

TEST(PngDeflate, EveryStreamInflatesToItsBytes) {
    struct Case {
        std::string what;
        Data data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"shorter than a match", {7, 7, 7}},
        {"one colour, longest matches", Data(100000, 0x5a)},
        {"noise, all literals", noise(50000, 3)},
        {"every length and distance", repeats()},
    };
    for (const Case& c : cases) {
        Data input = c.data;
        int size = 0;
        unsigned char* stream = deflate(input.data(), static_cast<int>(input.size()), &size, 8);
        ASSERT_NE(stream, nullptr) << c.what;
        // The two zlib header bytes, 0x78 and 0x01, read as one big-endian number.
        EXPECT_EQ(stream[0] * 256 + stream[1], 0x7801) << c.what;
        EXPECT_EQ(inflated(stream, size), input) << c.what;
        // The bound equals the buffer size deflate() allocates, so a larger result would have
        // overrun it: 50000 bytes of noise may take up to 56314.
        EXPECT_LE(static_cast<std::size_t>(size), input.size() / 8 * 9 + 64) << c.what;
        std::free(stream);
    }
}

}  // namespace
}  // namespace engine::png
