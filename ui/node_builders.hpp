#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/geometry.hpp"

namespace engine {
class Button;
class Label;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The two builders every screen folder places its pictures and texts with: made, positioned and
// added to the parent; null (and nothing added) when the node cannot be made.
namespace ui {

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, const engine::Vec2& at, int z = 0);
engine::Label* addLabel(engine::Node& parent, const std::string& text, const std::string& font, float size,
                        const engine::Vec2& at, int z = 0);
// Normal, pressed and disabled picture.
using ButtonPictures = std::array<std::string, 3>;
// Acts on touch end only; a null action makes a button that only takes the touches.
engine::Button* addButton(engine::Node& parent, const ButtonPictures& pictures, const engine::Vec2& at, int z,
                          std::function<void()> onTap);
// The particle file "name.plist" with the texture "name.png".
engine::ParticleSystem* addParticles(engine::Node& parent, const std::string& name, const engine::Vec2& at,
                                     int z = 0);

}  // namespace ui
