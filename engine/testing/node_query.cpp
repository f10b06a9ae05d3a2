/*
 * Descends one child per tag; an empty list returns root itself, and a null root gives null.
 */
#include "engine/testing/node_query.hpp"

#include "engine/node.hpp"

namespace engine::test {

Node* findByTagPath(Node* root, std::initializer_list<int> tags) {
    Node* node = root;
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

}  // namespace engine::test
