#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/services/image.hpp"

namespace engine {

class Node;

struct RenderOptions {
    // Image pixels per design unit: 0.5 turns the 1080 x 1920 design into a 540 x 960 picture.
    float outputScale = 1.0f;
    // What shows where nothing is drawn, as 0xRRGGBBAA.
    std::uint32_t background = 0x000000ff;
};

// The tree under root as it would show on screen: an image of the design size (the director's)
// times the output scale, root visited from the design origin. Empty without a design size.
Image renderScene(Node& root, const RenderOptions& options = {});

// The running scene rendered and written as PNG, folders made as needed; false when no scene
// runs or the file cannot be written.
bool saveScreenshot(const std::filesystem::path& path, const RenderOptions& options = {});

}  // namespace engine
