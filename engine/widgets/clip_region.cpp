/*
 * Walks up from the node's parent and stops at the first clipping ancestor that hides the point;
 * the node itself is not asked.
 */
#include "engine/widgets/clip_region.hpp"

#include "engine/node.hpp"

namespace engine {

bool isInsideClippingAncestors(const Node& node, const Vec2& worldPoint) {
    for (const Node* ancestor = node.getParent(); ancestor; ancestor = ancestor->getParent()) {
        const auto* clip = dynamic_cast<const ClipRegion*>(ancestor);
        if (clip && !clip->clipContains(worldPoint)) return false;
    }
    return true;
}

}  // namespace engine
