/*
 * Looks up nodes, fits label text to a horizontal limit, normalises edit box text and shows rank
 * names. It works directly on the engine objects passed in and keeps no state of its own.
 */
#include "foundation/util_node.hpp"

#include "engine/node.hpp"
#include "engine/ui/edit_box.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/util_text.hpp"

namespace Util {

engine::Node* getChildByNameRecursive(engine::Node* node, const std::string& name) {
    return node ? node->findByName(name) : nullptr;
}

float setShrinkableText(engine::Label* label, const std::string& text, float scale, float x, float limitX, float y,
                        float lift) {
    // Text, position and scale must all be set before the box is measured, because each of them
    // moves its edges.
    label->setString(text);
    label->setPosition(x, y);
    label->setScale(scale);
    const engine::Rect box = label->getBoundingBox();
    const bool limitOnTheLeft = x > limitX;
    const float edge = limitOnTheLeft ? box.getMinX() : box.getMaxX();
    if (limitOnTheLeft ? edge >= limitX : edge <= limitX) return 1.0f;
    // The edge's distance from x grows with the scale. With x 100, limit 200, edge 250 and scale
    // 1.2 this gives 1.2 * 100 / 150 = 0.8. For a left limit both differences are negative and the
    // signs cancel. The edge is past the limit here, so the divisor is not zero.
    const float shrunk = scale * (limitX - x) / (edge - x);
    label->setPositionY(y + (scale - shrunk) * lift);
    label->setScale(shrunk);
    return shrunk;
}

void cleanEditBox(engine::EditBox* editBox) {
    const std::string typed = editBox->getText();
    const std::string clean = clean_lower(typed);
    if (clean != typed) editBox->setText(clean);
}

void getChallengeName(UserRank rank, engine::Label& label, bool grey) {
    label.setString(lookup(kRankNames, rank));
    if (grey) label.setColor({kColourGrey.r, kColourGrey.g, kColourGrey.b});
}

}  // namespace Util
