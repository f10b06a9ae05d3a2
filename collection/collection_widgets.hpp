#pragma once

#include <charconv>
#include <concepts>
#include <functional>
#include <optional>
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

// The id a node carries as its name in decimal; nothing for any other name.
template <std::integral Id>
std::optional<Id> idFromName(const std::string& name) {
    Id id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
    return id;
}

}  // namespace collection_widgets
