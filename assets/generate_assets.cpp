// Writes the placeholder assets named by the manifest into <out>/res/HD (design size) and
// <out>/res/qHD (half size): labelled boxes, sheets with their frames, the DejaVu fonts
// under the names the screens ask for, bitmap fonts made from them and inert data files.
// A bitmap font is the same file on both: caption scales are given for the HD assets and
// ScalingBMLabel halves them on qHD, where a font of the same pixels is twice as tall in points.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "assets/bitmap_font_writer.hpp"
#include "assets/manifest.hpp"
#include "assets/placeholder_painter.hpp"
#include "engine/services/file_utils.hpp"

namespace fs = std::filesystem;
using assets::ManifestEntry;

namespace {

struct Resolution {
    const char* folder;
    double scale;
};

constexpr Resolution kResolutions[] = {{"res/HD", 1.0}, {"res/qHD", 0.5}};
constexpr const char* kLabelFont = "DejaVuSansCondensed-Bold.ttf";
// Type size of a picture's name at HD, in pixels.
constexpr float kNameSize = 20.0f;

// Rounds to the nearest pixel, halves upwards: 25 at scale 0.5 gives 12.5 and so 13. The floor of
// 1 keeps a size from rounding away to nothing.
int scaled(int designUnits, double scale) {
    return std::max(1, static_cast<int>(std::lround(designUnits * scale)));
}

// Throws instead of returning null, so callers use the result without a check; main turns the
// exception into a message and exit code 1.
std::shared_ptr<const engine::Bytes> readFont(const fs::path& file) {
    auto bytes = engine::FileUtils::readFileAtPath(file);
    if (!bytes) throw std::runtime_error("cannot read font " + file.string());
    return std::make_shared<const engine::Bytes>(std::move(*bytes));
}

// Not null either: a file that TtfFont refuses throws as well.
std::shared_ptr<engine::TtfFont> fontAt(const fs::path& file, float size) {
    auto font = engine::TtfFont::create(readFont(file), size);
    if (!font) throw std::runtime_error("not a font: " + file.string());
    return font;
}

// writeFile reports failure through its result; as an exception it ends the whole run at the first
// file that cannot be written.
void write(const fs::path& path, const engine::Bytes& data) {
    if (!engine::FileUtils::writeFile(path, data)) throw std::runtime_error("cannot write " + path.string());
}

void write(const fs::path& path, const std::string& text) { write(path, engine::Bytes(text.begin(), text.end())); }

void writeImage(const fs::path& path, const engine::Image& image) {
    if (!image.save(path)) throw std::runtime_error("cannot write " + path.string());
}

// Drops the folder and the last extension: "ui/button.png" is labelled "button".
std::string labelOf(const std::string& name) { return fs::path(name).stem().string(); }

engine::Image paintPlaceholder(int width, int height, const std::string& name, double scale,
                               const engine::TtfFont& labelFont) {
    // The name shrinks with its box: 20 pixels at HD, 10 at qHD.
    return assets::paintLabelledBox(width, height, labelOf(name), labelFont, static_cast<float>(kNameSize * scale));
}

// Frames side by side in one row, each a labelled box of its own.
void writeSheet(const ManifestEntry& e, const fs::path& root, double scale, const engine::TtfFont& labelFont) {
    // Widths are rounded frame by frame, as in the drawing loop below. Two frames 25 wide at scale
    // 0.5 need 13 + 13 = 26 pixels; scaling their sum of 50 would give 25 and leave the second
    // frame a column short.
    int width = 0, height = 1;
    for (const auto& f : e.frames) {
        width += scaled(f.width, scale);
        height = std::max(height, scaled(f.height, scale));
    }
    // A sheet without frames still gets an image of one pixel.
    engine::Image sheet(std::max(1, width), height, 0x00000000u);
    // The text names the picture without its folder, while the picture itself goes to root /
    // e.source.
    std::string text = fmt::format("vantry-sheet 1\ntexture {}\n", fs::path(e.source).filename().string());
    int x = 0;
    for (const auto& f : e.frames) {
        int w = scaled(f.width, scale), h = scaled(f.height, scale);
        engine::Image box = paintPlaceholder(w, h, f.name, scale, labelFont);
        // Copied row by row because a sheet row is longer than a box row; a pixel takes 4 bytes.
        for (int row = 0; row < h; ++row)
            std::copy_n(box.pixel(0, row), static_cast<std::size_t>(w) * 4, sheet.pixel(x, row));
        // The 0 is the frame's y, the same for all since they share one row.
        text += fmt::format("frame {} {} 0 {} {}\n", f.name, x, w, h);
        x += w;
    }
    writeImage(root / e.source, sheet);
    write(root / e.name, text);
}

void writeEntry(const ManifestEntry& e, const fs::path& root, double scale, const fs::path& fontDir,
                const engine::TtfFont& labelFont) {
    switch (e.kind) {
        case ManifestEntry::Kind::Picture:
            writeImage(root / e.name, paintPlaceholder(scaled(e.width, scale), scaled(e.height, scale), e.name, scale, labelFont));
            break;
        case ManifestEntry::Kind::Sheet: writeSheet(e, root, scale, labelFont); break;
        // Copied byte for byte; an outline font needs no scaling.
        case ManifestEntry::Kind::Font: write(root / e.name, *readFont(fontDir / e.source)); break;
        case ManifestEntry::Kind::BitmapFont: {
            // The page lies beside its description: "fonts/title.fnt" gets "fonts/title.png" and
            // refers to it as "title.png".
            std::string page = fs::path(e.name).stem().string() + ".png";
            auto font = fontAt(fontDir / e.source, static_cast<float>(e.fontSize));
            assets::BitmapFontFiles files = assets::makeBitmapFont(*font, page);
            writeImage(root / fs::path(e.name).parent_path() / page, files.page);
            write(root / e.name, files.fnt);
            break;
        }
        case ManifestEntry::Kind::Particle:
            write(root / e.name, fmt::format("vantry-particles 1\n# placeholder: emits nothing\ntexture {}.png\n",
                                             fs::path(e.name).stem().string()));
            break;
        case ManifestEntry::Kind::Animation:
            // The extension decides: a .json entry gets a small JSON object, others a one-line
            // atlas comment.
            write(root / e.name, fs::path(e.name).extension() == ".json"
                                     ? std::string("{\"placeholder\":true,\"animations\":[\"casual\"]}\n")
                                     : fmt::format("# placeholder atlas for {}\n", labelOf(e.name)));
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Three arguments plus the program name. Wrong usage exits with 2, a failed run with 1.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <manifest> <DejaVu font folder> <output root>\n", argv[0]);
        return 2;
    }
    try {
        auto manifestBytes = engine::FileUtils::readFileAtPath(argv[1]);
        if (!manifestBytes) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        // The manifest is parsed in full before the first write, so a mistake in it leaves the
        // output folder as it was.
        auto entries = assets::parseManifest(std::string(manifestBytes->begin(), manifestBytes->end()));
        fs::path fontDir = argv[2], out = argv[3];
        // Loaded once and shared by the labels of both resolutions.
        auto labelFont = fontAt(fontDir / kLabelFont, 64.0f);
        // A failure part of the way through leaves the files already written in place.
        for (const auto& resolution : kResolutions)
            for (const auto& entry : entries) writeEntry(entry, out / resolution.folder, resolution.scale, fontDir, *labelFont);
        // Counts manifest entries, not files: a sheet or bitmap font writes two files per
        // resolution.
        std::printf("generated %zu assets at %zu resolutions under %s/res\n", entries.size(), std::size(kResolutions),
                    out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "asset generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
