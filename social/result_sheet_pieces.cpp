/*
 * Makes and fills the parts that both forms of the result sheet share: text, the result tab and
 * the athlete cells. addLotCell creates a cell with tagged, still hidden point pieces; fillLotCell
 * later finds them by tag and writes one lot into them; hideCellsFrom turns off the cells left
 * over. Both calls for a cell need the same CellLook, since it sets the anchors at creation and
 * the positions at filling. A piece that could not be created is skipped.
 */
#include "social/result_sheet_pieces.hpp"

#include <algorithm>
#include <vector>

#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/rules_finished_lots.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_text.hpp"
#include "social/post_event_results.hpp"
#include "social/team_widgets.hpp"
#include "ui/lot_icon.hpp"
#include "ui/scaling_bm_label.hpp"

using namespace TeamWidgets;

namespace ResultSheetPieces {

namespace {

const engine::Vec2 kCentreBottom{0.5f, 0};
constexpr float kPointsScale = 0.4262f;
constexpr float kPointsGap = 10;

// Adds new children on each call and removes none, so a cell is to be filled once; the sheet
// builds new cells for each summary.
void addLevelTab(engine::Node& icon, int level) {
    addSprite(icon, "level_tab.png", {205, 198});
    addText(icon, "LVL", 15, {205, 200}, kCentreBottom);
    addText(icon, vtos(level), 35, {205, 160}, kCentreBottom);
}

// Points, arrow and boosted points side by side 10 apart, from the start edge inwards; the
// hidden ones keep their room.
void layOutPoints(engine::Node& cell, const CellLook& look) {
    std::vector<engine::Node*> pieces = {cell.getChildByTag(PostEventResults::kTagPoints),
                                         cell.getChildByTag(PostEventResults::kTagArrow),
                                         cell.getChildByTag(PostEventResults::kTagBoosted)};
    // From the right edge the boosted value comes first, so that the row still reads points,
    // arrow, boosted from left to right.
    if (look.fromRight) std::reverse(pieces.begin(), pieces.end());
    float edge = look.pointsX;
    for (engine::Node* piece : pieces) {
        if (!piece) continue;
        piece->setPosition(edge, look.pointsY);
        // Measured after the move, since the next piece starts from this one's far side. From an
        // edge of 192, points 60 wide end at 252 and the arrow starts at 262.
        const engine::Rect box = piece->getBoundingBox();
        edge = look.fromRight ? box.getMinX() - kPointsGap : box.getMaxX() + kPointsGap;
    }
}

}  // namespace

engine::Label* addSheetText(engine::Node& parent, const std::string& font, const std::string& text, float scale,
                            const engine::Vec2& at, const engine::Vec2& anchor, int tag, bool visible) {
    ScalingBMLabel* label = ScalingBMLabel::createWithBMFont(font, text, engine::TextHAlignment::Left, 0);
    if (!label) return nullptr;
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setVisible(visible);
    parent.addChild(label, 0, tag);
    return label;
}

void addResultTab(engine::Node& parent) {
    // Created without a picture and hidden; showResultTab supplies one once the place is known.
    engine::Sprite* tab = engine::Sprite::create();
    if (!tab) return;
    tab->setAnchorPoint(kBottomLeft);
    tab->setPosition(460, 1703);
    tab->setVisible(false);
    parent.addChild(tab, 0, PostEventResults::kTagResultTab);
}

void showResultTab(engine::Node* tab, std::uint8_t place) {
    auto* sprite = dynamic_cast<engine::Sprite*>(tab);
    if (!sprite) return;
    // The range check comes before the lookup, so a place without a picture, such as 255, hides
    // the tab.
    const bool placed = place < Tex::kUserRankTabs.size();
    if (placed) sprite->setTexture(Tex::kUserRankTabs[place]);
    sprite->setVisible(placed);
}

engine::Node* addLotCell(engine::Node& parent, const engine::Vec2& at, const CellLook& look, int index) {
    engine::Node* cell = engine::Node::create();
    if (!cell) return nullptr;
    cell->setPosition(at);
    // This tag is how the forms find cell i again, so index must be unique within its parent.
    parent.addChild(cell, 0, PostEventResults::kTagFirstCell + index);
    if (LotIcon* icon = LotIcon::create()) {
        icon->setPosition(look.iconAt);
        icon->setScale(look.iconScale);
        cell->addChild(icon, 0, PostEventResults::kTagIcon);
    }
    // Anchored at the side where the row starts, so longer text grows inwards and not over the
    // edge.
    const engine::Vec2 anchor = look.fromRight ? kBottomRight : kBottomLeft;
    addSheetText(*cell, kNameFont, "", kNameScale, {look.nameX, look.nameY}, anchor, PostEventResults::kTagName);
    addSheetText(*cell, kLightFont, "", kPointsScale, {look.pointsX, look.pointsY}, anchor,
                 PostEventResults::kTagPoints, false);
    if (engine::Sprite* arrow = addSprite(*cell, "right_arrow.png", {look.pointsX, look.pointsY}, anchor)) {
        arrow->setTag(PostEventResults::kTagArrow);
        arrow->setVisible(false);
    }
    addSheetText(*cell, kLightFont, "", kPointsScale, {look.pointsX, look.pointsY}, anchor,
                 PostEventResults::kTagBoosted, false);
    return cell;
}

void setLabel(engine::Node* node, const std::string& text, bool visible) {
    // The cast gives null for a null node as well, so callers can pass the result of getChildByTag
    // unchecked.
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
        label->setVisible(visible);
    }
}

void fillLotCell(engine::Node& cell, const CellLook& look, const LotQuick& lot, Sport sport,
                 const std::optional<std::string>& points) {
    // A multiplier of exactly 1 means no card. This decides the level tab, the arrow and the
    // boosted value alike.
    const bool carded = lot.factor != 1.0f;
    cell.setName(vtos(lot.lotId));
    cell.setVisible(true);
    if (auto* name = dynamic_cast<engine::Label*>(cell.getChildByTag(PostEventResults::kTagName)))
        Util::setShrinkableText(name, Util::getLotDisplayName(lot.firstName, lot.lastName), kNameScale, look.nameX,
                                look.nameLimitX, look.nameY, 25);
    if (auto* icon = dynamic_cast<LotIcon*>(cell.getChildByTag(PostEventResults::kTagIcon))) {
        // Stars beyond the ring pictures come from a hostile multiplier: the icon logs them.
        const int stars = std::clamp(finishedCardStars(lot), 0, 255);
        icon->setTier(lot.tier, static_cast<CardTier>(stars), carded);
        icon->setImg(sport, lot);
        if (carded) addLevelTab(*icon, finishedCardLevel(lot));
    }
    // Without points the three pieces stay hidden, as addLotCell made them.
    if (!points) return;
    setLabel(cell.getChildByTag(PostEventResults::kTagPoints), *points, true);
    if (engine::Node* arrow = cell.getChildByTag(PostEventResults::kTagArrow)) arrow->setVisible(carded);
    // The text is set even for a plain lot, where it stays hidden, so that it has a width and
    // layOutPoints can keep its room.
    setLabel(cell.getChildByTag(PostEventResults::kTagBoosted), vtos(static_cast<int>(boostedPoints(lot))) + " FP",
             carded);
    // Comes last because the positions depend on the widths of the texts just set.
    layOutPoints(cell, look);
}


void hideCellsFrom(engine::Node& parent, std::size_t from, int count) {
    // The smaller value is taken before narrowing to int, so a huge size can't turn negative. With
    // a count of 8, from 3 hides cells 3 to 7 and from 10 hides none.
    for (int i = static_cast<int>(std::min<std::size_t>(from, static_cast<std::size_t>(count))); i < count; ++i)
        if (engine::Node* cell = parent.getChildByTag(PostEventResults::kTagFirstCell + i)) cell->setVisible(false);
}

}  // namespace ResultSheetPieces
