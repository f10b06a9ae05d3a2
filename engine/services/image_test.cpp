/*
 * Checks that pictures survive encoding and decoding, exactly for PNG and approximately for JPEG,
 * and that unusable input yields nothing.
 */
#include "engine/services/image.hpp"

#include <gtest/gtest.h>

#include "engine/services/temp_dir_test_support.hpp"

namespace engine {
namespace {

// Gives each channel its own formula, so that swapped channels, swapped axes or a lost alpha would
// show up in a comparison.
Image gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7), p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>(x ^ y), p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return image;
}

TEST(Image, PngWriteReadRoundTripIsExact) {
    testing::TempDir dir;
    // Unequal, odd sides would expose a mix-up of width and height or an assumption about row
    // alignment.
    Image original = gradient(37, 21);
    ASSERT_TRUE(original.save(dir / "pic.png"));
    auto bytes = FileUtils::readFileAtPath(dir / "pic.png");
    ASSERT_TRUE(bytes);
    auto loaded = Image::decode(*bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 37);
    EXPECT_EQ(loaded->height, 21);
    EXPECT_EQ(loaded->rgba, original.rgba);
}

TEST(Image, JpegDecodesToRgbaOfTheSameSize) {
    Image original(16, 8, 0x3080C0FFu);
    auto loaded = Image::decode(original.encodeJpeg());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 16);
    EXPECT_EQ(loaded->height, 8);
    EXPECT_EQ(loaded->pixel(3, 3)[3], 255);
    // JPEG is lossy, so the blue value is compared within a tolerance, while alpha must come back
    // as 255.
    EXPECT_NEAR(loaded->pixel(3, 3)[2], 0xC0, 8);
}

TEST(Image, DamagedOrForeignBytesGiveNothing) {
    Bytes png = gradient(8, 8).encodePng();
    Bytes truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // The first 8 bytes are just the PNG signature, with no header chunk after it.
    Bytes header(png.begin(), png.begin() + 8);
    // A valid PNG header claiming 100000 x 100000 pixels must not be allocated.
    Bytes huge = png;
    // 100000 as a big-endian 32-bit number, 0x000186A0. In a PNG the width lies at byte 16 and the
    // height at byte 20, after the signature and the chunk's length and type.
    const std::uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    for (const Bytes& bytes : {Bytes{}, Bytes{'<', 'h', 't', 'm', 'l', '>'}, header, truncated, huge})
        EXPECT_FALSE(Image::decode(bytes)) << bytes.size();
}

}  // namespace
}  // namespace engine
