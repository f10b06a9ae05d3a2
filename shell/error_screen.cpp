/*
 * Builds a screen of centred text blocks over the home picture and gives it one button whose style
 * decides both its caption and its action. The create call with a text stops the network and then
 * adds background, text and button in drawing order. A touch that ends on the button leads to a
 * reconnect, the store page or quitting. A reconnect either moves on to the startup screen or
 * comes back here with another text.
 */
#include "shell/error_screen.hpp"

#include "client/global.hpp"
#include "client/network.hpp"
#include "client/screen_factory.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_cards.hpp"
#include "shell/startup.hpp"
#include "ui/scaling_bm_label.hpp"

namespace {

const std::string& kFont = kCaptionBitmapFont;
const std::string kOverlay = "dialog_BG_overlay.png";
const std::string kButtonPicture = "button_blank.png";

constexpr float kTextTop = 1450;
constexpr float kLineStep = 70;
constexpr float kBlockGap = 120;
constexpr float kTitleScale = 1.1111112f;
constexpr float kLineScale = 0.6481481f;
constexpr float kCaptionScale = 0.7407407f;
const engine::Vec2 kButtonAt{540, 371};

// QUIT leaves the switch and shares the final return, so a value outside the enumerators also gets
// a caption.
const char* caption(ErrorScreen::ButtonStyle style) {
    switch (style) {
        case ErrorScreen::ButtonStyle::RECONNECT:
            return "RECONNECT";
        case ErrorScreen::ButtonStyle::UPDATE:
            return "UPDATE";
        case ErrorScreen::ButtonStyle::QUIT:
            break;
    }
    return "QUIT";
}

// A failed retry leads to a screen that offers only QUIT, so the user cannot loop through
// reconnects. Creating that screen stops the network again.
void reconnect() {
    if (Global::net->start(Network::kConnStr))
        Global::replaceScene(Startup::create());
    else
        Global::replaceScene(ErrorScreen::create(ErrorTexts::kConnectionFailed, ErrorScreen::ButtonStyle::QUIT));
}

// The handled styles return early, so whatever is left, QUIT included, ends the program.
void act(ErrorScreen::ButtonStyle style) {
    switch (style) {
        case ErrorScreen::ButtonStyle::RECONNECT:
            reconnect();
            return;
        case ErrorScreen::ButtonStyle::UPDATE:
            Util::redirectToStoreReviewPage();
            return;
        case ErrorScreen::ButtonStyle::QUIT:
            break;
    }
    Global::quit();
}

ScalingBMLabel* makeLabel(const std::string& text, float x, float y, float scale) {
    ScalingBMLabel* label = ScalingBMLabel::createWithBMFont(kFont, text, engine::TextHAlignment::Left, 0);
    if (!label) return nullptr;
    label->setPosition(x, y);
    label->setScale(scale);
    return label;
}

}  // namespace

ErrorScreen* ErrorScreen::create() { return createScreen<ErrorScreen>(); }

NetworkedLayer* ErrorScreen::create(const ErrorText& text, ButtonStyle style) {
    ErrorScreen* screen = create();
    // Stopping comes before the null check, so the network is down even when no screen could be
    // made.
    Global::net->stop();
    if (!screen) return nullptr;
    screen->addBackground();
    screen->addText(text);
    screen->addButton(style);
    return screen;
}

void ErrorScreen::addBackground() {
    // The overlay is added second so that it lies over the home picture. A picture that cannot be
    // loaded is skipped and the screen still appears.
    for (const std::string& picture : {Tex::kHomescreenImg, kOverlay}) {
        engine::Sprite* sprite = engine::Sprite::create(picture);
        if (!sprite) continue;
        sprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(sprite);
    }
}

// Each line lowers y by 70 and each block by 120 more. For kConnectionFailed the lines stand at
// 1450, then 1260 and 1190, then 1000; the empty block takes 120, and the last two lines stand at
// 690 and 620.
void ErrorScreen::addText(const ErrorText& text) {
    float y = kTextTop;
    bool first = true;
    for (const auto& block : text) {
        for (const std::string& line : block) {
            if (ScalingBMLabel* label = makeLabel(line, visibleSize.width / 2, y, first ? kTitleScale : kLineScale))
                addChild(label);
            // Only the very first line gets the title scale, and both the flag and y move on even
            // when a label could not be made.
            first = false;
            y -= kLineStep;
        }
        y -= kBlockGap;
    }
}

void ErrorScreen::addButton(ButtonStyle style) {
    engine::Button* button = engine::Button::create(kButtonPicture);
    if (button) {
        button->setName(kButtonName);
        button->setColor({kColourRed.r, kColourRed.g, kColourRed.b});
        button->setPosition(kButtonAt);
        // The style is captured by value because the handler runs long after addButton has
        // returned.
        button->setTouchHandler([style](engine::Widget*, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) act(style);
        });
        addChild(button);
    }
    // The caption is a child of the screen and not of the button, so it appears even without the
    // button, and adding it last puts it on top.
    if (ScalingBMLabel* label = makeLabel(caption(style), kButtonAt.x, kButtonAt.y, kCaptionScale)) addChild(label);
}
