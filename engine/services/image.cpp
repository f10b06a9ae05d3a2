/*
 * Converts between encoded pictures and raw RGBA through the stb libraries. Loading reads the
 * bytes through FileUtils and hands them to decode, which checks the header before it unpacks
 * pixels; saving picks an encoder and writes its output. Failure shows as an empty optional, empty
 * bytes or false.
 */
#include "engine/services/image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>

namespace engine {

namespace {

// Far beyond any picture the game uses; a bigger header is damage or hostility.
constexpr int kMaxSide = 8192;

// The encoder may deliver its output in several pieces, so each one is appended.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// The fill colour reads as 0xRRGGBBAA: 0x3080C0FF gives the bytes 30, 80, C0, FF.
Image::Image(int w, int h, std::uint32_t fillRgba) : width(w), height(h) {
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(fillRgba >> 24), static_cast<std::uint8_t>(fillRgba >> 16),
                                static_cast<std::uint8_t>(fillRgba >> 8), static_cast<std::uint8_t>(fillRgba)};
    rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

std::optional<Image> Image::decode(const Bytes& encoded) {
    // stb takes the length as an int, so anything longer must be turned away before the cast.
    if (encoded.empty() || encoded.size() > INT_MAX) return std::nullopt;
    int size = static_cast<int>(encoded.size());
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so an oversized picture is rejected before its pixels are allocated.
    if (!stbi_info_from_memory(encoded.data(), size, &w, &h, &channels)) return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(encoded.data(), size, &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<Image> Image::load(const std::string& name) {
    auto bytes = FileUtils::instance().readFile(name);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

Bytes Image::encodePng() const {
    Bytes out;
    if (!empty()) stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

Bytes Image::encodeJpeg(int quality) const {
    Bytes out;
    // JPEG has no alpha, so transparency is lost here.
    if (!empty()) stbi_write_jpg_to_func(appendBytes, &out, width, height, 4, rgba.data(), quality);
    return out;
}

// The extension must match exactly, so ".JPG" is written as PNG.
bool Image::save(const std::filesystem::path& path) const {
    std::string ext = path.extension().string();
    Bytes data = (ext == ".jpg" || ext == ".jpeg") ? encodeJpeg() : encodePng();
    return !data.empty() && FileUtils::writeFile(path, data);
}

}  // namespace engine
