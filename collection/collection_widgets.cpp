/*
 * Builds buttons for the collection's screens: a node is created, positioned and added to its
 * parent in one step, and a failed creation passes through as null without touching the parent.
 */
#include "collection/collection_widgets.hpp"

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"

namespace collection_widgets {

namespace {

template <class NodeType>
NodeType* place(engine::Node& parent, NodeType* node, const engine::Vec2& at, int z) {
    if (!node) return nullptr;
    node->setPosition(at);
    parent.addChild(node, z);
    return node;
}

}  // namespace

engine::Button* addButton(engine::Node& parent, const std::string& picture, const engine::Vec2& at, int z,
                          std::function<void()> onTap) {
    engine::Button* button = place(parent, engine::Button::create(picture, picture, picture), at, z);
    // An empty onTap would throw when called, so such a button gets no handler at all.
    if (button && onTap)
        button->setTouchHandler([onTap = std::move(onTap)](engine::Widget*, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) onTap();
        });
    return button;
}

}  // namespace collection_widgets
