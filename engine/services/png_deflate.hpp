#pragma once

#include <cstdint>

namespace engine::png {

// The zlib stream of a PNG's filtered rows, fast: greedy matches found through a one-entry hash
// of four bytes, coded with the fixed Huffman tables. Several times faster than stb's own on
// screens, for files a little larger. Returns malloc'd bytes (stb frees them) or null;
// `quality` is stb's and unused.
unsigned char* deflate(unsigned char* data, int length, int* outLength, int quality);

}  // namespace engine::png
