#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/geometry.hpp"
#include "engine/scene.hpp"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine
class LoadingSpinner;

// The game's modal message box: two lines, up to two buttons and a wait spinner over a
// full-screen backdrop. While visible it takes every touch that its own buttons do not, so
// nothing below it reacts. A screen makes one, adds it at the top z-order and reuses it.
class CustDialogBox : public engine::Layer {
public:
    // Children of the backdrop (tag 0, the dialog's only child).
    enum Tag {
        kTagBackdrop = 0,
        kTagTextBox = 1,
        kTagLine1 = 2,
        kTagLine2 = 3,
        kTagLeftButton = 4,
        kTagLeftCaption = 5,
        kTagRightButton = 6,
        kTagRightCaption = 7,
        kTagSpinner = 8,
    };
    // 0 waits with the spinner, 1 has one centred button, 2 (or more) two buttons.
    enum Mode : std::int32_t { kModeWait = 0, kModeOneButton = 1, kModeTwoButtons = 2 };

    // Hidden, in the wait mode, with a first action that hides it.
    static CustDialogBox* create();
    bool build();

    void setDialogBox(const std::string& line1, const std::string& line2, const std::string& leftCaption,
                      const std::string& rightCaption, std::int32_t newMode);
    // Also re-enables (or disables) both buttons and gives the right one back its red.
    void setVisibleDialogBox(bool show);

    void setFullScreenBackground(const std::string& picture, bool showTextBox);
    void setTextBox(const std::string& picture);
    void setLineText(const std::string& line1, const engine::Vec2& position1, const std::string& line2,
                     const engine::Vec2& position2);
    // Buttons and captions move to y; only the buttons take the vertical scale.
    void setButtonPositionY(float y, float scaleY);
    // Empty captions and pictures keep what is there. Each call adds a note under the right button.
    void setButtons(const std::string& leftCaption, const std::string& leftPicture, const engine::Vec2& leftPosition,
                    const engine::Color3B& leftTint, const std::string& note, const std::string& rightPicture,
                    const engine::Vec2& rightPosition, const engine::Color3B& rightTint);

    std::int32_t getMode() const { return mode; }

    // Left button (the only one in mode 1); right button (mode 2).
    std::function<void()> firstCallback;
    std::function<void()> secondCallback;

protected:
    ~CustDialogBox() override = default;

private:
    engine::Node* backdropChild(Tag tag) const;
    engine::Sprite* backdrop() const;
    engine::Label* label(Tag tag) const;
    engine::Button* button(Tag tag) const;
    LoadingSpinner* spinner() const;
    void onRightButton();

    std::int32_t mode = kModeWait;
};
