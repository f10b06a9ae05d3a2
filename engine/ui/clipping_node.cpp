/*
 * Limits the drawing of a node's children to the area of a stencil node. The stencil's content
 * size and transform define that area, and both drawing and the point test place it through the
 * same transform chain. Without a stencil there is no limit: everything is drawn and every point
 * counts as inside.
 */
#include "engine/ui/clipping_node.hpp"

#include <fmt/format.h>

#include "engine/render/render_context.hpp"
#include "engine/ui/clipped_visit.hpp"

namespace engine {

ClippingNode* ClippingNode::create() {
    return make<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return makeWith<ClippingNode>([stencil](ClippingNode& node) {
        node.setStencil(stencil);
        return node.init();
    });
}

std::string ClippingNode::getTypeName() const {
    return "ClippingNode";
}

std::string ClippingNode::getDumpDetail() const {
    std::string stencil = stencil_ ? stencil_->getDumpDetail() : "none";
    // The stencil cannot be null here, because a missing one has already produced the text "none".
    if (stencil.empty()) stencil = stencil_->getTypeName();
    return fmt::format("stencil={} alpha={:g}", stencil, alphaThreshold_);
}

Transform ClippingNode::stencilToWorld(const Transform& parentToWorld) const {
    // Applied right to left: stencil space to this node, then to its parent, then to the world.
    // The stencil must exist, so callers check it first.
    return parentToWorld * getNodeToParentTransform() * stencil_->getNodeToParentTransform();
}

bool ClippingNode::clipContains(const Vec2& worldPoint) const {
    if (!stencil_) return true;
    // A node without a parent uses the identity transform, so its parent space is the world.
    const Transform parentToWorld = getParent() ? getParent()->getNodeToWorldTransform() : Transform{};
    const Size& size = stencil_->getContentSize();
    return stencilToWorld(parentToWorld).apply(Rect(0, 0, size.width, size.height)).containsPoint(worldPoint);
}

void ClippingNode::visit(RenderContext& context, const Transform& parentToWorld) {
    if (!isVisible()) return;
    if (!stencil_) return Node::visit(context, parentToWorld);
    // The clip is computed afresh on each visit, so a moved or resized stencil takes effect at the
    // next draw.
    visitInsideClip(*this, context, parentToWorld, Quad::of(stencilToWorld(parentToWorld), stencil_->getContentSize()));
}

}  // namespace engine
