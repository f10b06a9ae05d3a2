#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::test {

// One line per node, children indented by two spaces in child order:
//   Type #tag "name" (x,y) z=Z scale=S opacity=O hidden [detail]
// Fields at their defaults (no tag, no name, z 0, scale 1, opacity 255, visible, no detail)
// are left out; a scale with different x and y reads scale=(sx,sy). Numbers print in their
// shortest form, so the dump makes a stable golden text for a layout.
std::string dumpTree(const Node* root);

}  // namespace engine::test
