/*
 * Creates sprites, labels, particles and buttons, passing each new node through one helper that
 * positions it and adds it to the parent. Particles and buttons then get a second step, the
 * texture or the touch handler, which is skipped when creation failed.
 */
#include "ui/node_builders.hpp"

#include <utility>

#include "engine/services/texture_cache.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"

namespace ui {

namespace {

// Templated so that callers get the concrete type back without a cast. The null test here lets
// them pass the result of a create straight in.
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

engine::ParticleSystem* addParticles(engine::Node& parent, const std::string& name, const engine::Vec2& at, int z) {
    engine::ParticleSystem* particles = place(parent, engine::ParticleSystem::create(name + ".plist"), at, z);
    if (particles) particles->setTexture(engine::TextureCache::instance().addImage(name + ".png"));
    return particles;
}

engine::Button* addButton(engine::Node& parent, const ButtonPictures& pictures, const engine::Vec2& at, int z,
                          std::function<void()> onTap) {
    engine::Button* button = place(parent, engine::Button::create(pictures[0], pictures[1], pictures[2]), at, z);
    if (button) {
        // The action is moved into the handler, so whatever it captures by pointer or reference
        // must still exist when the button is tapped. Calling an empty std::function throws, which
        // is why onTap is tested first.
        button->setTouchHandler([onTap = std::move(onTap)](engine::Widget*, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended && onTap) onTap();
        });
    }
    return button;
}

}  // namespace ui
