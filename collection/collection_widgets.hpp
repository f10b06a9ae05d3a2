#pragma once

#include <functional>
#include <string>

#include "ui/node_builders.hpp"
#include "engine/geometry.hpp"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

// Small builders of the collection screens' nodes. Each adds the node to the parent and
// returns it, or returns null (adding nothing) when the node cannot be made.
namespace collection_widgets {

inline const std::string kHelveticaFont = "fonts/HelveticaNeueLTStd-BdCn.otf";

using ui::addLabel;
using ui::addParticles;
using ui::addSprite;
// One picture for the normal, pressed and disabled looks; onTap runs when a touch ends on it.
engine::Button* addButton(engine::Node& parent, const std::string& picture, const engine::Vec2& at, int z,
                          std::function<void()> onTap);

}  // namespace collection_widgets
