#pragma once

#include "engine/geometry.hpp"

namespace engine {

class Node;
class RenderContext;
struct Quad;

// Draws the node and its children as Node::visit does, with nothing showing outside `clip`
// (world units); for containers that clip what they hold.
void visitInsideClip(Node& node, RenderContext& context, const Transform& parentToWorld, const Quad& clip);

}  // namespace engine
