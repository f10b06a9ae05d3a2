#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/geometry.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_lots.hpp"

namespace engine {
class Label;
class Node;
}  // namespace engine

// What both forms of the result sheet are made of: bitmap texts, the result tab and one cell per
// athlete (icon, name, points, arrow, boosted points under the sheet's tags).
namespace ResultSheetPieces {

inline const std::string kNameFont = "fonts/AvenirNextLTPro-BoldItalic.fnt";
inline constexpr float kNameScale = 0.4815f;
inline const engine::Vec2 kBottomLeft{0, 0};
inline const engine::Vec2 kBottomRight{1, 0};

// Where a lot's pieces sit in its cell. A right-hand column is laid out from the right.
struct CellLook {
    engine::Vec2 iconAt;
    float iconScale;
    float nameX, nameLimitX, nameY;
    float pointsX, pointsY;
    bool fromRight;
};
inline const CellLook kPageCell{{98, 98}, 1, 192, 459, 94.96f, 192, 63.18f, false};
inline const CellLook kLeftColumnRow{{98, 75}, 0.75f, 164, 460, 60, 164, 10.96f, false};
inline const CellLook kRightColumnRow{{-98, 75}, 0.75f, -164, -460, 60, -164, 10.96f, true};

engine::Label* addSheetText(engine::Node& parent, const std::string& font, const std::string& text, float scale,
                            const engine::Vec2& at, const engine::Vec2& anchor, int tag, bool visible = true);
void setLabel(engine::Node* node, const std::string& text, bool visible);

// Hidden until a place with a picture is known.
void addResultTab(engine::Node& parent);
// Only first and second place have a tab; anything else (255: no place) shows none.
void showResultTab(engine::Node* tab, std::uint8_t place);

// An empty cell under the sheet's tag of that index.
engine::Node* addLotCell(engine::Node& parent, const engine::Vec2& at, const CellLook& look, int index);
// The athlete in the cell; points is the points text once they count, nothing before.
void fillLotCell(engine::Node& cell, const CellLook& look, const LotQuick& lot, Sport sport,
                 const std::optional<std::string>& points);
// Cells from `from` on stay empty.
void hideCellsFrom(engine::Node& parent, std::size_t from, int count);

}  // namespace ResultSheetPieces
