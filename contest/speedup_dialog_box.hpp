#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene.hpp"
#include "foundation/records_cards.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

// What the user may do about assists: 0 no team, 1 may ask, 2 asked and waiting, 3 assisted
// (with a countdown until the next ask).
enum class AssistState : std::int32_t { NO_TEAM = 0, MAY_ASK = 1, WAITING = 2, ASSISTED = 3 };

// Seconds left on the card's cool-down counted from fetchTime, never negative.
std::int64_t cooldownSecondsLeft(const Card& card, std::int64_t fetchTime);
// The stacks that end the card's cool-down now.
int speedupPrice(const Card& card, std::int64_t fetchTime);

// Offers to end a card's cool-down for stacks, or to ask teammates for an assist. Created
// hidden; while shown it takes every touch its own buttons do not.
class SpeedupDialogBox : public engine::Layer {
public:
    // The assist button's caption.
    static constexpr int kAssistCaptionTag = 0;

    static SpeedupDialogBox* create();
    bool build();

    void setDialogBox(const std::string& name, int price);
    void setAssistReqState(AssistState state, const std::string& text);

    // Default: hide the dialog.
    std::function<void()> closeCallback;
    std::function<void()> payCallback;

    engine::Button* getPayButton() const { return payButton; }
    engine::Button* getAssistButton() const { return assistButton; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    engine::Label* getNameLabel() const { return nameLabel; }
    std::string getAssistCaption() const;

protected:
    ~SpeedupDialogBox() override = default;

private:
    void askForAssist();

    engine::Label* nameLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Button* payButton = nullptr;
    engine::Button* assistButton = nullptr;
};
