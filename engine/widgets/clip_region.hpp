#pragma once

#include "engine/geometry.hpp"

namespace engine {

class Node;

// Implemented by containers that clip what they hold (clipping nodes, scroll views): a widget
// accepts a touch only where every clipping ancestor shows it, so a button scrolled out of
// sight cannot be pressed.
class ClipRegion {
public:
    // True where the container's content is visible; true everywhere while it does not clip.
    virtual bool clipContains(const Vec2& worldPoint) const = 0;

protected:
    ~ClipRegion() = default;
};

// Whether every ancestor of the node that is a ClipRegion shows the world point.
bool isInsideClippingAncestors(const Node& node, const Vec2& worldPoint);

}  // namespace engine
