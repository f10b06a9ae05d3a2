/*
 * Writes a node tree as text by walking it depth first, appending to one string shared by the
 * whole recursion. A parent's line therefore comes before those of its children, and a null root
 * gives an empty string.
 */
#include "engine/testing/tree_dump.hpp"

#include "engine/node.hpp"

#include <fmt/format.h>

namespace engine::test {

namespace {

void dumpNode(const Node& node, int depth, std::string& out) {
    out.append(std::size_t(depth) * 2, ' ');
    out += node.getTypeName();
    if (node.getTag() != Node::kInvalidTag) out += fmt::format(" #{}", node.getTag());
    if (!node.getName().empty()) out += fmt::format(" \"{}\"", node.getName());
    const Vec2 position = node.getPosition();
    // The g format drops trailing zeros: 540 prints as 540 and 960.5 as 960.5.
    out += fmt::format(" ({:g},{:g})", position.x, position.y);
    if (node.getLocalZOrder() != 0) out += fmt::format(" z={}", node.getLocalZOrder());
    // Unequal scales are tested first, so a node scaled (1,2) still shows both numbers.
    if (node.getScaleX() != node.getScaleY())
        out += fmt::format(" scale=({:g},{:g})", node.getScaleX(), node.getScaleY());
    else if (node.getScaleX() != 1)
        out += fmt::format(" scale={:g}", node.getScaleX());
    if (node.getOpacity() != 255) out += fmt::format(" opacity={}", node.getOpacity());
    if (!node.isVisible()) out += " hidden";
    // Any text here must stay on one line to keep one line per node.
    if (const std::string detail = node.getDumpDetail(); !detail.empty()) out += fmt::format(" [{}]", detail);
    out += '\n';
    for (const Node* child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dumpNode(*root, 0, out);
    return out;
}

}  // namespace engine::test
