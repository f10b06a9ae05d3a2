#pragma once

#include <string>

#include "foundation/constants_enums.hpp"

namespace engine {
class EditBox;
class Label;
class Node;
}  // namespace engine

namespace Util {

// The first node named name, depth first from node itself, children in child order; null when
// there is none or node is null.
engine::Node* getChildByNameRecursive(engine::Node* node, const std::string& name);

// Sets the label's text at (x, y) with the scale; when its box then crosses limitX (on the side
// of the limit as seen from x), shrinks it about x until that edge sits on the limit and lifts it
// by lift per unit of scale lost. Returns the new scale, or 1.0 when nothing had to shrink.
float setShrinkableText(engine::Label* label, const std::string& text, float scale, float x, float limitX, float y,
                        float lift);

// Turns what was typed into the box into its clean_lower form; a clean text is left as it is.
void cleanEditBox(engine::EditBox* editBox);

// Shows the challenge level's name on the label, in grey when asked; otherwise the label keeps
// its colour.
void getChallengeName(UserRank rank, engine::Label& label, bool grey);

}  // namespace Util
