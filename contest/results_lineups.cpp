// The lineup step: both sides' athletes, the user's on the left.
#include <string>

#include "contest/contest_widgets.hpp"
#include "contest/results.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_text.hpp"
#include "ui/lot_icon.hpp"

using namespace contest_widgets;

namespace {

struct ColumnShape {
    std::size_t rows;
    float firstY;
    float spacing;
};
// Five rows run from y 1345 down to 1345 - 4 x 212 = 497.
constexpr ColumnShape kPickColumn{ResultsOutcome::kPickRows, 1345, 212};
// Eight rows run from y 1450 down to 1450 - 7 x 155 = 365.
constexpr ColumnShape kAuctionColumn{ResultsOutcome::kAuctionRows, 1450, 155};

constexpr float kHeaderY = 1620;
constexpr float kHeaderSize = 50;
constexpr float kIconX = 110;
constexpr float kIconScale = 0.75f;
constexpr float kNameX = 220;
constexpr float kNameLimitX = 470;
constexpr float kNameSize = 42;
constexpr float kNameLift = 0;
constexpr float kMultiplierX = 500;
constexpr float kBadgeOffset = 80;
constexpr float kBadgeWordSize = 15;
constexpr float kBadgeLevelSize = 35;

// The "LVL" tab at the icon's lower right with the card's level.
void addLevelBadge(engine::Node& row, std::uint8_t level) {
    engine::Sprite* tab = addSprite(row, "level_tab.png", {kIconX + kBadgeOffset, -kBadgeOffset}, 1);
    if (!tab) return;
    tab->setName("badge");
    // Both labels are placed from the tab's own size, so they move with it if the picture changes.
    const engine::Size& size = tab->getContentSize();
    addLabel(*tab, "LVL", kHelveticaFont, kBadgeWordSize, {size.width / 2, size.height - kBadgeWordSize});
    addLabel(*tab, vtos(level), kHelveticaFont, kBadgeLevelSize, {size.width / 2, size.height / 2 - kBadgeWordSize});
}

}  // namespace

void Results::buildLineups() {
    // addLineupColumn uses this panel without a check of its own and relies on this one.
    engine::Node* panel = stepPanels[1];
    if (!panel) return;
    const bool picks = isPickStyle(game.style);
    if (engine::Sprite* base = addSprite(*panel, picks ? "rs_results_base_h2h.png" : "rs_postresults_base.png",
                                         {0, visibleSize.height})) {
        // Anchored at its top left corner, the picture hangs from the top of the visible area.
        base->setAnchorPoint({0, 1});
    }
    // Side 0 starts at x 0 and side 1 at half the width; each header then sits a quarter width
    // into its column, the middle of that half.
    for (std::size_t side = 0; side < outcome.sides.size(); ++side)
        addLineupColumn(side, visibleSize.width / 2 * static_cast<float>(side));
}

void Results::addLineupColumn(std::size_t side, float x) {
    const ColumnShape& shape = isPickStyle(game.style) ? kPickColumn : kAuctionColumn;
    engine::Node* column = engine::Node::create();
    if (!column) return;
    column->setName("lineup" + std::to_string(side));
    column->setPosition(x, 0);
    stepPanels[1]->addChild(column);
    const ResultsSide& shown = outcome.sides[side];
    addLabel(*column, side == 0 ? "YOUR TEAM" : shown.userName + "'s TEAM", kHelveticaFont, kHeaderSize,
             {visibleSize.width / 4, kHeaderY});
    // The count comes from the column's shape, not from the side's rows, so places without an
    // athlete still get a node, which stays hidden and unnamed.
    for (std::size_t i = 0; i < shape.rows; ++i) {
        engine::Node* row = engine::Node::create();
        if (!row) continue;
        row->setPosition(0, shape.firstY - shape.spacing * static_cast<float>(i));
        column->addChild(row);
        if (i >= shown.rows.size()) {
            row->setVisible(false);
            continue;
        }
        const ResultsRow& content = shown.rows[i];
        row->setName(std::to_string(content.athlete.lotId));
        if (LotIcon* icon = LotIcon::create()) {
            icon->setPosition(kIconX, 0);
            icon->setScale(kIconScale);
            icon->setLot(sport, content.athlete);
            // Two different tiers go in: the athlete's own and the ring of the card's star group.
            // Rows that are not owned keep what setLot gave them.
            if (content.owned) icon->setTier(content.athlete.tier, content.ring, true);
            row->addChild(icon);
        }
        if (engine::Label* name = addLabel(*row, "", kHelveticaFont, kNameSize, {kNameX, 0})) {
            // The left edge is the anchor, so names start at x 220 whatever their length. The
            // label is created empty because the next call supplies the text, with 470 as its
            // right limit, short of the multiplier at 500.
            name->setAnchorPoint({0, 0.5f});
            Util::setShrinkableText(name, Util::getLotDisplayName(content.athlete.firstName, content.athlete.lastName),
                                    1.0f, kNameX, kNameLimitX, 0, kNameLift);
        }
        if (engine::Label* multiplier = addLabel(*row, "1x", kHelveticaFont, kNameSize, {kMultiplierX, 0}))
            multiplier->setVisible(false);
        // The test is whether a level is present, not its value: a card of level 0 would still get
        // a badge.
        if (content.level) addLevelBadge(*row, *content.level);
    }
}
