/*
 * Draws one column per game into a chart node, left to right in the order given. Each column gets
 * its date first, then either a text for a game not played or a bar whose length comes from
 * performanceBarPercent and whose direction and colour come from the sign.
 */
#include "contest/performance_chart.hpp"

#include <algorithm>

#include "contest/contest_widgets.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "foundation/util_time.hpp"

using namespace contest_widgets;

namespace {

constexpr float kNoGamesSize = 25;
constexpr float kNoGamesY = 200;
constexpr float kFirstColumnX = 77;
constexpr float kColumnSpacing = 54;
constexpr float kColumnDateY = 40;
constexpr float kColumnTextSize = 20;
constexpr float kBarY = 185;
constexpr float kNotPlayedY = 190;
constexpr float kBarUp = 270;
constexpr float kBarDown = 90;
constexpr engine::Color3B kAboveColour{0, 255, 0};
constexpr engine::Color3B kBelowColour{255, 0, 0};

}  // namespace

float performanceBarPercent(std::int8_t value) {
    // Each side has its own divisor because a signed byte reaches 127 but -128: 64 gives 6400 /
    // 127, about 50.4, and -64 gives 6400 / 128 = 50. A value of 0 is raised to 1, so a sliver
    // stays visible.
    const int points = value * 100;
    const float percent = points >= 0 ? static_cast<float>(points) / 127 : static_cast<float>(-points) / 128;
    return std::max(1.0f, percent);
}

void addPerformanceColumns(engine::Node& chart, const std::vector<Performance>& performances) {
    if (performances.empty()) {
        addLabel(chart, "NO GAMES PLAYED", kHelveticaFont, kNoGamesSize, {chart.getContentSize().width / 2, kNoGamesY});
        return;
    }
    for (std::size_t i = 0; i < performances.size(); ++i) {
        const Performance& performance = performances[i];
        const float x = kFirstColumnX + kColumnSpacing * static_cast<float>(i);
        addLabel(chart, Util::shorterDate(performance.date), kHelveticaFont, kColumnTextSize, {x, kColumnDateY});
        if (!performance.played) {
            addLabel(chart, "DNP", kHelveticaFont, kColumnTextSize, {x, kNotPlayedY});
            continue;
        }
        engine::LoadingBar* bar = engine::LoadingBar::create("select_chart_bar.png", performanceBarPercent(performance.value));
        if (!bar) continue;
        const bool above = performance.value >= 0;
        // Anchored at its left end, the bar turns about its base and grows away from kBarY in
        // either direction.
        bar->setAnchorPoint({0, 0.5f});
        bar->setPosition(x, kBarY);
        bar->setRotation(above ? kBarUp : kBarDown);
        bar->setColor(above ? kAboveColour : kBelowColour);
        chart.addChild(bar);
    }
}
