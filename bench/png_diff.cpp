// png_diff BEFORE AFTER [STEADY]: for each PNG in the folder BEFORE, the largest difference of one
// channel from the same-named PNG in AFTER, and how many pixels differ by more than one level and where.
// A second take of BEFORE in STEADY marks pixels that change from run to run (a spinning wheel,
// a countdown): those are left out and counted apart. Exits 1 when a picture is missing or of
// another size, or a steady pixel differs by more than one level.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/services/file_utils.hpp"
#include "engine/services/image.hpp"

namespace {

namespace fs = std::filesystem;

std::optional<engine::Image> read(const fs::path& path) {
    const auto bytes = engine::FileUtils::readFileAtPath(path);
    return bytes ? engine::Image::decode(*bytes) : std::nullopt;
}

bool sameSize(const engine::Image& a, const engine::Image& b) { return a.width == b.width && a.height == b.height; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: png_diff BEFORE AFTER [STEADY]\n");
        return 2;
    }
    const fs::path before = argv[1], after = argv[2];
    const std::optional<fs::path> steady = argc == 4 ? std::optional<fs::path>(argv[3]) : std::nullopt;
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(before))
        if (entry.path().extension() == ".png") names.insert(entry.path().filename());
    bool ok = true;
    for (const fs::path& name : names) {
        const auto a = read(before / name), b = read(after / name);
        const auto again = steady ? read(*steady / name) : std::nullopt;
        if (!a || !b || !sameSize(*a, *b) || (steady && (!again || !sameSize(*a, *again)))) {
            std::printf("%s: missing or of another size\n", name.c_str());
            ok = false;
            continue;
        }
        int largest = 0;
        long beyondOne = 0, unsteady = 0;
        int left = a->width, top = a->height, right = -1, bottom = -1;
        for (std::size_t i = 0; i < a->rgba.size(); i += 4) {
            if (again && !std::equal(&a->rgba[i], &a->rgba[i] + 4, &again->rgba[i])) {
                ++unsteady;
                continue;
            }
            int pixel = 0;
            for (std::size_t c = i; c < i + 4; ++c) pixel = std::max(pixel, std::abs(int(a->rgba[c]) - int(b->rgba[c])));
            largest = std::max(largest, pixel);
            if (pixel <= 1) continue;
            ++beyondOne;
            const int x = static_cast<int>(i / 4 % a->width), y = static_cast<int>(i / 4 / a->width);
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        std::printf("%s: max channel difference %d, %ld pixels beyond one level", name.c_str(), largest, beyondOne);
        if (beyondOne) std::printf(" in x %d..%d, y %d..%d", left, right, top, bottom);
        if (again) std::printf(", %ld of %zu pixels unsteady between runs", unsteady, a->rgba.size() / 4);
        std::printf("\n");
        ok = ok && largest <= 1;
    }
    return ok ? 0 : 1;
}
