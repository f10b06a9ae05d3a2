#pragma once

#include <initializer_list>

namespace engine {
class Node;
}

namespace engine::test {

// Follows child tags from root: {0, 2} is root's child tagged 0, then its child tagged 2.
// Null when a step is missing.
Node* findByTagPath(Node* root, std::initializer_list<int> tags);

}  // namespace engine::test
