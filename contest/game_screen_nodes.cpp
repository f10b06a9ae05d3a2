/*
 * Changes visibility, text and scale of the auction's widgets, and builds its labels. No state is
 * kept between calls. pop ends whatever the node was running, while pulseForever adds its fade
 * beside it.
 */
#include "contest/game_screen_nodes.hpp"

#include "contest/contest_widgets.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/label.hpp"

namespace game_screen_nodes {

namespace {

constexpr float kPulseSeconds = 1.5f;
constexpr engine::Color4B kOutlineColour{0, 0, 0, 255};

}  // namespace

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

void pop(engine::Node* node, float peak, float seconds) {
    if (!node) return;
    // An earlier pop still under way would keep writing the scale against the new one.
    node->stopAllActions();
    node->setScale(peak);
    // Ends at 1.0, so updateLotsOwned runs its own pop for names shrunk to fit.
    node->runAction(engine::scaleTo(seconds, 1.0f));
}

engine::Label* addText(engine::Node& parent, const std::string& text, float size, const engine::Vec2& at,
                       float outline, int z) {
    engine::Label* label = contest_widgets::addLabel(parent, text, contest_widgets::kAgencyFont, size, at, z);
    if (label && outline > 0) label->enableOutline(kOutlineColour, outline);
    return label;
}

void pulseForever(engine::Node* node) {
    if (!node) return;
    // The fade back takes 0 seconds, which makes the cycle 1.5 s long.
    node->runAction(engine::repeatForever(
        engine::sequence({engine::fadeOut(kPulseSeconds), engine::fadeTo(0, 255)})));
}

}  // namespace game_screen_nodes
