#pragma once

#include <string>

#include "engine/geometry.hpp"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The auction's pieces are left out (null) when their picture or font is missing, so the model
// writes them through these, which skip a missing piece.
namespace game_screen_nodes {

void setShown(engine::Node* node, bool shown);
void setText(engine::Label* label, const std::string& text);
// Scale to `peak` at once, back to 1.0 over `seconds`, replacing what the node was doing.
void pop(engine::Node* node, float peak, float seconds);
// A TrueType label of the auction's face, with the black outline of the given width when it is
// above 0; null when the font cannot be loaded.
engine::Label* addText(engine::Node& parent, const std::string& text, float size, const engine::Vec2& at,
                       float outline = 0, int z = 0);
// Fades out over 1.5 s, back at once, for ever.
void pulseForever(engine::Node* node);

}  // namespace game_screen_nodes
