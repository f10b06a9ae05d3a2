#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assets {

struct ManifestFrame {
    std::string name;
    int width = 0, height = 0;
};

// One line of the manifest (with its frames, for a sheet). Sizes are design units.
struct ManifestEntry {
    enum class Kind { Picture, Sheet, Font, BitmapFont, Particle, Animation };
    Kind kind = Kind::Picture;
    std::string name;
    int width = 0, height = 0;            // picture
    std::string source;                   // sheet picture, or the DejaVu file of a font
    int fontSize = 0;                     // bitmap font
    std::vector<ManifestFrame> frames;    // sheet
};

// Throws std::runtime_error naming the line of the first mistake.
std::vector<ManifestEntry> parseManifest(std::string_view text);

}  // namespace assets
