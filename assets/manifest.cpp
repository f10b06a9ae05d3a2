/*
 * Reads the asset manifest line by line, the first word choosing the kind and the fields that must
 * follow. A frame line makes no entry of its own but joins the sheet just before it, so line order
 * matters. The first line that does not fit throws, and no entries are returned.
 */
#include "assets/manifest.hpp"

#include <sstream>
#include <stdexcept>
#include <string>

namespace assets {

std::vector<ManifestEntry> parseManifest(std::string_view text) {
    std::vector<ManifestEntry> entries;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        // Blank lines yield no word, and comments may be indented because leading spaces are
        // skipped.
        if (!(words >> kind) || kind[0] == '#') continue;
        ManifestEntry e;
        bool ok = false;
        if (kind == "picture") {
            ok = static_cast<bool>(words >> e.name >> e.width >> e.height) && e.width > 0 && e.height > 0;
        } else if (kind == "sheet") {
            e.kind = ManifestEntry::Kind::Sheet;
            ok = static_cast<bool>(words >> e.name >> e.source);
        } else if (kind == "frame") {
            ManifestFrame f;
            // Another entry between a sheet and its frame gets the frame refused: ok is still
            // false below.
            if (!entries.empty() && entries.back().kind == ManifestEntry::Kind::Sheet && words >> f.name >> f.width >> f.height &&
                f.width > 0 && f.height > 0) {
                entries.back().frames.push_back(f);
                continue;
            }
        } else if (kind == "font") {
            e.kind = ManifestEntry::Kind::Font;
            ok = static_cast<bool>(words >> e.name >> e.source);
        } else if (kind == "bmfont") {
            e.kind = ManifestEntry::Kind::BitmapFont;
            ok = static_cast<bool>(words >> e.name >> e.source >> e.fontSize) && e.fontSize > 0;
        } else if (kind == "particle" || kind == "animation") {
            e.kind = kind == "particle" ? ManifestEntry::Kind::Particle : ManifestEntry::Kind::Animation;
            ok = static_cast<bool>(words >> e.name);
        }
        // An unknown kind also arrives here with ok false.
        if (!ok) throw std::runtime_error("manifest line " + std::to_string(number) + " not understood: " + line);
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace assets
