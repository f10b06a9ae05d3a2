#include "ui/node_builders.hpp"

#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"

namespace ui {

namespace {

template <class T>
T* place(engine::Node& parent, T* node, const engine::Vec2& at, int z) {
    if (!node) return nullptr;
    node->setPosition(at);
    parent.addChild(node, z);
    return node;
}

}  // namespace

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, const engine::Vec2& at, int z) {
    return place(parent, engine::Sprite::create(file), at, z);
}

engine::Label* addLabel(engine::Node& parent, const std::string& text, const std::string& font, float size,
                        const engine::Vec2& at, int z) {
    return place(parent, engine::Label::createWithTTF(text, font, size), at, z);
}

}  // namespace ui
