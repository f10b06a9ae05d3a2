#pragma once

#include <string>

#include "engine/geometry.hpp"
#include "engine/scene.hpp"

// A message over the screen that fades out by itself. It stays in place, transparent, between
// messages, so a screen makes one and calls toast() for each message.
class Toast : public engine::Layer {
public:
    enum Tag { kTagOverlay = 0, kTagTransition = 1, kTagText = 2, kTagText2 = 3 };
    static constexpr float kFadeSeconds = 2.0f;

    static Toast* create();
    bool init() override;

    // Positions are fractions of the visible size.
    void toast(const std::string& text, float size, const engine::Vec2& pos, bool showTransition, bool showOverlay,
               const engine::Color3B& color, const std::string& text2, float size2, const engine::Vec2& pos2);

protected:
    ~Toast() override = default;

private:
    void addText(const std::string& text, float size, const engine::Vec2& pos, const engine::Color3B& color, int tag);
};
