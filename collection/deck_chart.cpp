// The card dialog's chart of the athlete's recent fantasy points against the league average.
#include "collection/collection_widgets.hpp"
#include "collection/deck_dialog_box.hpp"
#include "collection/deck_rules.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "foundation/log.hpp"
#include "foundation/util_time.hpp"

using namespace collection_widgets;

namespace {

const engine::Vec2 kCaptionAt{540, 505};
constexpr float kCaptionSize = 35;
const engine::Vec2 kNoGamesAt{540, 350};
constexpr float kNoGamesSize = 25;
constexpr float kFirstColumnX = 297;
constexpr float kColumnPitch = 54;
constexpr float kDateY = 190;
constexpr float kBarY = 335;
constexpr float kNotPlayedY = 345;
constexpr float kSmallSize = 20;
// Angles for a bar picture that lies along the x axis; both turn it about its left end.
constexpr float kUpwards = 270;
constexpr float kDownwards = 90;
const engine::Color3B kBelowAverage{255, 0, 0};

// Draws one bar from the shared line at kBarY, up in green or down in red. If the bar cannot be
// created, only this bar is missing and the rest of the chart is still drawn.
void addBar(engine::Node& chart, const deck_rules::ChartBar& bar, float x) {
    engine::LoadingBar* shown = engine::LoadingBar::create("select_chart_bar.png", bar.percent);
    if (!shown) return;
    // The left end becomes the pivot, so either rotation makes the bar grow away from the line. A
    // centred anchor would leave it straddling the line.
    shown->setAnchorPoint({0, 0.5f});
    shown->setPosition(x, kBarY);
    shown->setRotation(bar.up ? kUpwards : kDownwards);
    shown->setColor(bar.up ? engine::kColorGreen : kBelowAverage);
    chart.addChild(shown);
}

}  // namespace

void DeckDialogBox::setChart(const LotChart& chart) {
    const auto& [lotId, performances] = chart;
    // A late reply for a card since closed must not draw another athlete's games here.
    if (lotId != shownCard().athlete.lotId) {
        gameLog().warn("Performances of lot {} arrived for the card of lot {}", lotId, shownCard().athlete.lotId);
        return;
    }
    // Clearing comes before the check for an empty list, so the notice replaces old bars as well,
    // and a repeated reply does not draw over the first.
    chartHolder->removeAllChildren();
    addLabel(*chartHolder, "FANTASY POINTS vs. LEAGUE AVG", kHelveticaFont, kCaptionSize, kCaptionAt);
    if (performances.empty()) {
        addLabel(*chartHolder, "NO GAMES PLAYED", kHelveticaFont, kNoGamesSize, kNoGamesAt);
        return;
    }
    for (std::size_t i = 0; i < performances.size(); ++i) {
        const Performance& game = performances[i];
        // Columns go left to right in the order received: index 0 stands at 297 and index 3 at 297
        // + 3 * 54 = 459.
        const float x = kFirstColumnX + kColumnPitch * static_cast<float>(i);
        addLabel(*chartHolder, Util::shorterDate(game.date), kHelveticaFont, kSmallSize, {x, kDateY});
        // A game not played keeps its date and column but gets a text, so it cannot be mistaken
        // for a very short bar.
        if (game.played != 0)
            addBar(*chartHolder, deck_rules::chartBar(game.value), x);
        else
            addLabel(*chartHolder, "DNP", kHelveticaFont, kSmallSize, {x, kNotPlayedY});
    }
}
