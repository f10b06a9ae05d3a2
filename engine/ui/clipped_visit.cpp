/*
 * Brackets a node's drawing with a clip push and its matching pop; the qualified Node::visit call
 * bypasses an override, which would otherwise call back here without end.
 */
#include "engine/ui/clipped_visit.hpp"

#include "engine/node.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

void visitInsideClip(Node& node, RenderContext& context, const Transform& parentToWorld, const Quad& clip) {
    context.pushClip(clip);
    node.Node::visit(context, parentToWorld);
    context.popClip();
}

}  // namespace engine
