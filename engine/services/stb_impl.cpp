// The one home of the stb implementations.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STBIW_ZLIB_COMPRESS engine::png::deflate
#define STB_TRUETYPE_IMPLEMENTATION

#include "engine/services/png_deflate.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

namespace {

// PNG rows are predicted from the row above, not by trying all five filters on every row: on
// screens the files come out nearly as small, and the encoder no longer spends most of its
// time choosing. Set before main, once, so no thread ever races on it.
[[maybe_unused]] const int kPngFilter = stbi_write_force_png_filter = 2;

}  // namespace
