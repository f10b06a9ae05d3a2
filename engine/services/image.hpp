#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/file_utils.hpp"

namespace engine {

// A picture in memory: 8-bit RGBA, rows top to bottom, no padding.
struct Image {
    int width = 0;
    int height = 0;
    Bytes rgba;

    Image() = default;
    Image(int width, int height, std::uint32_t fillRgba = 0);

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t byteSize() const { return rgba.size(); }
    std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }

    // PNG or JPEG bytes; nothing for anything else, damaged data or absurd sizes.
    static std::optional<Image> decode(const Bytes& encoded);
    // Through the file utilities' search paths.
    static std::optional<Image> load(const std::string& name);

    Bytes encodePng() const;
    Bytes encodeJpeg(int quality = 90) const;
    // Format by extension: ".jpg"/".jpeg" gives JPEG, anything else PNG.
    bool save(const std::filesystem::path& path) const;
};

}  // namespace engine
