#pragma once

#include <array>
#include <string>

#include "engine/scene.hpp"
#include "foundation/constants_enums.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The profile's settings: a panel parked one screen below the visible area that slides up over
// the screen, with the music and effects switches, the feedback mail, device linking, the
// credits, the active sport's fantasy point rules, the privacy page and the version and build.
// Main thread only.
class SettingsPanel : public engine::Layer {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kNoteFadeSeconds = 2.0f;
    static constexpr std::size_t kRuleLines = 7;
    inline static const std::string kNoMailNote = "Oops. Your device is not configured to send email!";

    // Puts the settings button on the screen and the panel over everything on it; null (and no
    // panel) when the panel cannot be made.
    static SettingsPanel* addTo(engine::Node& screen);

    // The rule lines of a sport; any sport but basketball and baseball reads football's.
    static const std::array<std::string, kRuleLines>& fantasyPointRules(Sport sport);

    void open();
    void close();

    engine::Button* getSettingsButton() const { return settingsButton; }
    engine::Button* getOverlay() const { return settingsOverlay; }
    engine::Node* getBackground() const { return background; }

protected:
    ~SettingsPanel() override = default;

private:
    bool build(engine::Node& screen);
    void addSwitchesAndButtons();
    void addRules();
    void addLinksAndVersion();
    void toggleMusic(engine::Button& musicSwitch);
    void toggleEffects(engine::Button& effectsSwitch);
    void sendFeedback();
    void showNoMailNote();

    engine::Node* screen = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* settingsOverlay = nullptr;
    engine::Node* background = nullptr;
};
