// The renderer at the design size, 1080 x 1920: a full-screen bilinear tinted quad beside a plain
// SSE2 loop drawing the same picture (and a copy of the frame, the floor of any drawing), the
// home screen as its tests build it, and writing a frame as PNG. Ratios printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "engine/render/render_context.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/services/image.hpp"
#include "engine/services/texture_cache.hpp"
#include "shell/main_menu_test_support.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Both ways of drawing the quad fill a frame of this size with the same tint and opacity, which is
// what allows their pictures to be compared.
constexpr int kWidth = 1080, kHeight = 1920;
constexpr std::uint32_t kBackground = 0x203040ff;
constexpr engine::Color3B kTint{230, 200, 170};
constexpr std::uint8_t kOpacity = 220;

// Colour gradients with an alpha that runs from clear to opaque, so every blend case shows.
engine::Image quadPicture(int width, int height) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // The product is taken before the division, as x / width alone would be 0 in integers.
            // With a side of 512 the last column gets 511 * 255 / 512 = 254.
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            // Changes sharply between neighbouring pixels, unlike the smooth ramps, so errors in
            // the bilinear weights show up.
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
            p[3] = static_cast<std::uint8_t>((x + y) * 255 / (width + height));
        }
    return image;
}

// Builds each size once and shares it among the benchmarks. A std::map does not move its elements
// on insertion, so references handed out earlier stay valid.
const engine::Texture& quadTexture(int side) {
    static std::map<int, engine::Texture> textures;
    auto found = textures.find(side);
    if (found == textures.end()) found = textures.emplace(side, engine::Texture("quad", "quad", quadPicture(side, side))).first;
    return found->second;
}

void drawWithRenderer(engine::Image& frame, const engine::Texture& texture) {
    // The context is made anew for each draw, so its setup counts towards the renderer's time.
    engine::RenderContext context(frame, 1.0f, 1.0f);
    context.drawTexture(texture, {0, 0, texture.pixelsWide(), texture.pixelsHigh()},
                        engine::Quad::of(engine::Rect(0, 0, kWidth, kHeight)), kTint, kOpacity);
}

#if defined(__SSE2__)
// The reference: one pixel at a time, its texel position in 16.16 fixed point, the four texels
// premultiplied and mixed with 8-bit weights, tinted and laid over the opaque frame.
void drawWithPlainSse2(engine::Image& frame, const engine::Image& picture) {
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
    // The arguments run from the highest lane down, so the set lane is number 3, where the alpha
    // byte lands after unpacking.
    const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);
    // The texels are premultiplied, so their colour is scaled by tint times opacity and their
    // alpha by opacity alone. Red gives 230 * 220 / 255 = 198.
    const int paint[3] = {kTint.r * kOpacity / 255, kTint.g * kOpacity / 255, kTint.b * kOpacity / 255};
    const __m128i tint = _mm_set_epi16(0, 0, 0, 0, kOpacity, static_cast<short>(paint[2]),
                                       static_cast<short>(paint[1]), static_cast<short>(paint[0]));
    // x * y / 255, rounded, on 16-bit lanes holding bytes.
    auto scale = [&](__m128i x, __m128i y) {
        // Divides by 255 without a division: 200 * 100 + 128 = 20128, plus 20128 >> 8 = 78, is
        // 20206, and >> 8 gives 78. The largest sum, 65407 for 255 * 255, still fits an unsigned
        // 16-bit lane, hence the logical shifts.
        const __m128i p = _mm_add_epi16(_mm_mullo_epi16(x, y), round);
        return _mm_srli_epi16(_mm_add_epi16(p, _mm_srli_epi16(p, 8)), 8);
    };
    auto premultiplied = [&](const std::uint8_t* texel) {
        std::int32_t bits;
        std::memcpy(&bits, texel, 4);
        const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(bits), zero);
        const __m128i a = _mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3));
        // Alpha is put back unscaled, since multiplying it by itself would turn 128 into 64.
        // Premultiplying before the mix keeps the colour of clear texels from bleeding into their
        // neighbours.
        return _mm_or_si128(_mm_andnot_si128(alphaLane, scale(c, a)), _mm_and_si128(alphaLane, c));
    };
    auto mix = [](__m128i a, __m128i b, int weight) {
        // The weights add up to 256, so the sum is at most 255 * 256 = 65280 and fits the lane.
        // Mixing 100 and 200 with weight 64 gives (19200 + 12800) >> 8 = 125; weight 0 returns the
        // first value unchanged.
        const __m128i w = _mm_set1_epi16(static_cast<short>(weight)), rest = _mm_set1_epi16(static_cast<short>(256 - weight));
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, w)), 8);
    };
    const int lastX = picture.width - 1, lastY = picture.height - 1;
    // Texels advanced per frame pixel, in 16.16 fixed point: 65536 for a picture 1080 wide, 31068
    // for one 512 wide.
    const std::int64_t stepX = (std::int64_t{picture.width} << 16) / kWidth;
    const std::int64_t stepY = (std::int64_t{picture.height} << 16) / kHeight;
    for (int y = 0; y < kHeight; ++y) {
        // Lines up pixel centres with texel centres: half a step forward, half a texel (32768)
        // back. At one texel per pixel the two cancel and the position is exact; when enlarging,
        // the first positions would be negative and are held at 0.
        const std::int64_t fy = std::max<std::int64_t>(0, stepY * y + stepY / 2 - 32768);
        // Beyond the last row the same row is used twice, so the edge repeats and no read leaves
        // the picture.
        const int y0 = std::min(static_cast<int>(fy >> 16), lastY), y1 = std::min(y0 + 1, lastY);
        const int wy = static_cast<int>(fy & 0xffff) >> 8;
        std::uint8_t* out = frame.pixel(0, y);
        for (int x = 0; x < kWidth; ++x, out += 4) {
            const std::int64_t fx = std::max<std::int64_t>(0, stepX * x + stepX / 2 - 32768);
            const int x0 = std::min(static_cast<int>(fx >> 16), lastX), x1 = std::min(x0 + 1, lastX);
            const int wx = static_cast<int>(fx & 0xffff) >> 8;
            const __m128i top = mix(premultiplied(picture.pixel(x0, y0)), premultiplied(picture.pixel(x1, y0)), wx);
            const __m128i bottom = mix(premultiplied(picture.pixel(x0, y1)), premultiplied(picture.pixel(x1, y1)), wx);
            // Mixed across first, then down, and tinted once at the end instead of once per texel.
            const __m128i source = scale(mix(top, bottom, wy), tint);
            std::int32_t bits;
            std::memcpy(&bits, out, 4);
            const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(bits), zero);
            // What the source leaves of the frame: 255 minus its alpha, spread over all four
            // channels. The source is already multiplied by its alpha, so it is added as it is.
            const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)));
            const __m128i blended = _mm_add_epi16(source, scale(under, keep));
            bits = _mm_cvtsi128_si32(_mm_packus_epi16(blended, zero));
            std::memcpy(out, &bits, 4);
        }
    }
}

// The largest difference of one channel between two pictures of one size.
int maxChannelDifference(const engine::Image& a, const engine::Image& b) {
    int largest = 0;
    // Compares up to the end of the shorter buffer; pictures of different sizes are not reported
    // as different.
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return largest;
}

// The reference mixes at 8 bits, so a level or two apart from the renderer is the same picture.
constexpr int kSamePictureLevels = 3;

void FullScreenQuad_PlainSse2(benchmark::State& state) {
    const engine::Texture& texture = quadTexture(static_cast<int>(state.range(0)));
    // Before timing, both ways draw onto equal backgrounds and the results are compared, so a
    // ratio is not taken between two different pictures. After SkipWithError the timed loop does
    // not run.
    engine::Image reference(kWidth, kHeight, kBackground), drawn(kWidth, kHeight, kBackground);
    drawWithPlainSse2(reference, texture.image());
    drawWithRenderer(drawn, texture);
    const int difference = maxChannelDifference(reference, drawn);
    if (difference > kSamePictureLevels) state.SkipWithError("the reference loop draws another picture");
    state.counters["max_difference"] = difference;
    engine::Image frame(kWidth, kHeight, kBackground);
    for (auto _ : state) {
        // The frame is not reset between iterations, so each draw lands on the previous one and no
        // clearing is timed.
        drawWithPlainSse2(frame, texture.image());
        benchmark::ClobberMemory();
    }
}
// Side 1080 matches the frame's width and is stretched only in height; side 512 is enlarged both
// ways.
BENCHMARK(FullScreenQuad_PlainSse2)->Arg(512)->Arg(1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
#endif

void FullScreenQuad_Renderer(benchmark::State& state) {
    const engine::Texture& texture = quadTexture(static_cast<int>(state.range(0)));
    engine::Image frame(kWidth, kHeight, kBackground);
    for (auto _ : state) {
        drawWithRenderer(frame, texture);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullScreenQuad_Renderer)->Arg(512)->Arg(1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void FullScreenQuad_Memcpy(benchmark::State& state) {
    // A single colour will do, since a copy costs the same whatever the bytes: 1080 * 1920 * 4 =
    // 8294400 of them.
    const engine::Image source(kWidth, kHeight, kBackground);
    engine::Image frame(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(frame.rgba.data(), source.rgba.data(), source.rgba.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullScreenQuad_Memcpy)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The home screen as its tests show it, drawn with a reply that fills its panels.
class HomeScreen : public HomeScreenTest {
public:
    HomeScreen() {
        // No test runner is at work here, so the fixture is set up by hand; the empty TestBody
        // only makes the class instantiable.
        SetUp();
        HomeData data;
        data.slots = {{1, 0, 0, 0, {UserRank::PRO, CardPackType::RARE, {}, {}}},
                      {2, 0, 1, 5400, {UserRank::ROOKIE, CardPackType::COMMON, {}, {}}},
                      {3, 0, 1, 0, {UserRank::MVP, CardPackType::UNCOMMON, {}, {}}},
                      {4, 1, 0, 0, {}}};
        data.trainingDuration = 3600;
        data.trainingSecondsLeft = 900;
        deliverHome(data);
    }
    engine::Image render(float outputScale) {
        return engine::renderScene(*engine.director().getRunningScene(), {.outputScale = outputScale});
    }

private:
    void TestBody() override {}
};

void HomeScreen_Render(benchmark::State& state) {
    // Built once, outside the timed loop, which then draws the scene again and again without
    // stepping the engine.
    HomeScreen home;
    for (auto _ : state) benchmark::DoNotOptimize(home.render(1.0f));
}
BENCHMARK(HomeScreen_Render)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The demo writes its screens at half size; both sizes are timed.
void HomeScreen_EncodePng(benchmark::State& state) {
    // The argument is a percentage: 100 renders at scale 1.0 and 50 at 0.5. The temporary home
    // screen is gone after this line, and only the picture is encoded in the loop.
    const engine::Image frame = HomeScreen().render(static_cast<float>(state.range(0)) / 100.0f);
    for (auto _ : state) benchmark::DoNotOptimize(frame.encodePng());
    // Encoded once more outside the loop, just to report the file size beside the time.
    state.counters["png_bytes"] = static_cast<double>(frame.encodePng().size());
}
BENCHMARK(HomeScreen_EncodePng)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        for (const char* side : {"/512", "/1080"}) {
            const double renderer = median("FullScreenQuad_Renderer", side), plain = median("FullScreenQuad_PlainSse2", side);
            // A median of 0 means the benchmark did not run, as when the SSE2 loop is not compiled
            // in or is filtered out; that size then gets no ratio.
            if (renderer > 0 && plain > 0)
                std::printf("full-screen quad from a %s picture: renderer / plain SSE2 loop = %.2fx\n", side + 1,
                            renderer / plain);
        }
    }

private:
    double median(const std::string& name, const std::string& args) const {
        const auto found = medians_.find(name + args);
        return found == medians_.end() ? 0.0 : found->second;
    }
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The medians arrive while the benchmarks run, so the ratios can only be printed afterwards.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
