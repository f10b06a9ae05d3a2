#include "ui/placeholder_screen.hpp"

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/log.hpp"

namespace {

constexpr float kTitleFontSize = 80;
constexpr float kNoteFontSize = 40;
constexpr float kTitleY = 1695;
constexpr float kNoteY = 1580;
const engine::Vec2 kBackButtonAt{120, 1670};
const engine::Size kBackButtonSize{200, 120};

engine::Label* makeLabel(const std::string& text, float fontSize) {
    return engine::Label::createWithSystemFont(text, "Arial", fontSize);
}

// With no home route set, this logs an error and leaves the current screen in place.
void goHome() {
    if (!Global::routes.home) {
        gameLog().error("No home screen to go back to");
        return;
    }
    Global::routes.home.open({});
}

}  // namespace

bool PlaceholderScreen::setUpPlaceholder(std::string_view name, Invites invitesHere, BackButton back) {
    if (!setUp()) return false;
    // Stored before addTitle, which reads screenName for its text.
    screenName = name;
    invites = invitesHere;
    addTitle();
    if (back != BackButton::None) addBackButton(back);
    return true;
}

void PlaceholderScreen::showNote(const std::string& text) {
    // The old note goes before the new label is made, so if that label cannot be created no note
    // is left.
    if (auto* shown = getChildByName("note")) shown->removeFromParent();
    auto* note = makeLabel(text, kNoteFontSize);
    if (!note) return;
    note->setName("note");
    note->setPosition(visibleSize.width / 2, kNoteY);
    addChild(note);
}

void PlaceholderScreen::addTitle() {
    auto* title = makeLabel(screenName, kTitleFontSize);
    if (!title) return;
    title->setName("title");
    title->setPosition(visibleSize.width / 2, kTitleY);
    addChild(title);
}

void PlaceholderScreen::addBackButton(BackButton back) {
    auto* button = engine::Button::create("back_button.png");
    if (!button) return;
    button->setName("back");
    button->setContentSize(kBackButtonSize);
    button->setPosition(kBackButtonAt);
    // Captures the enum by value and not the screen, so the handler does not depend on the
    // screen's members.
    button->setTouchHandler([back](engine::Widget*, engine::TouchPhase phase) {
        if (phase != engine::TouchPhase::Ended) return;
        if (back == BackButton::Pop)
            Global::popScene();
        else
            goHome();
    });
    addChild(button);
}
