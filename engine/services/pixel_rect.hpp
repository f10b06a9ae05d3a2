#pragma once

namespace engine {

// A rectangle on a texture, in pixels from its top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
    bool fitsIn(int texWidth, int texHeight) const {
        return x >= 0 && y >= 0 && width > 0 && height > 0 && width <= texWidth - x && height <= texHeight - y;
    }
};

}  // namespace engine
