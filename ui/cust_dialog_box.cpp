/*
 * Builds a message box as a small node tree: the dialog holds one backdrop sprite, and the text
 * box, lines, buttons, captions and spinner hang under it and are found again by tag instead of
 * through stored pointers. build() has to succeed first, because the accessors take each tagged
 * child to be there. A caller then picks texts and a mode with setDialogBox and shows the result
 * with setVisibleDialogBox, which also arms the buttons. Taps end in the two public callbacks,
 * read at tap time, so they can be swapped between uses.
 */
#include "ui/cust_dialog_box.hpp"

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/scaling_bm_label.hpp"
#include "ui/screen_touches.hpp"

namespace {

const std::string& kFont = kCaptionBitmapFont;
const std::string kButtonPicture = "button_blank.png";
constexpr float kLabelScale = 5.0f / 9.0f;
constexpr float kButtonScale = 0.8f;
constexpr float kButtonRowY = 850;
constexpr float kLeftButtonX = 340;
constexpr float kNoteFontSize = 60;
constexpr float kNoteDrop = 45;
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};

struct LabelSpec {
    CustDialogBox::Tag tag;
    const char* text;
    engine::Vec2 position;
};

constexpr LabelSpec kLines[] = {
    {CustDialogBox::kTagLine1, "LINE 1", {540, 1100}},
    {CustDialogBox::kTagLine2, "LINE 2", {540, 1000}},
};
// Each caption takes the tag after its button's and is added after it, so it draws on top.
constexpr LabelSpec kButtons[] = {
    {CustDialogBox::kTagLeftButton, "NO", {kLeftButtonX, kButtonRowY}},
    {CustDialogBox::kTagRightButton, "OK", {740, kButtonRowY}},
};

// The tag comes separately because a caption borrows its button's layout: "NO" takes the position
// of tag 4 but carries tag 5. Returns null on failure, so build() can give up.
ScalingBMLabel* makeLabel(const LabelSpec& layout, int tag) {
    ScalingBMLabel* label = ScalingBMLabel::createWithBMFont(kFont, layout.text, engine::TextHAlignment::Center, 0);
    if (!label) return nullptr;
    label->setScale(kLabelScale);
    label->setPosition(layout.position);
    label->setTag(tag);
    return label;
}

engine::Button* makeButton(const LabelSpec& layout) {
    engine::Button* button = engine::Button::create(kButtonPicture, "", "", engine::PictureSource::File);
    if (!button) return nullptr;
    button->setColor(kRed);
    button->setPosition(layout.position);
    button->setScale(kButtonScale);
    button->setTag(layout.tag);
    return button;
}

// Handlers run a copy: an action may well give the dialog its next action.
void callAction(const std::function<void()>& action) {
    if (!action) return;
    // Assigning to a std::function destroys the callable it held, captures included. Without the
    // copy, an action that replaces itself would go on running inside a destroyed object.
    const std::function<void()> copy = action;
    copy();
}

}  // namespace

CustDialogBox* CustDialogBox::create() {
    return engine::makeWith<CustDialogBox>([](CustDialogBox& dialog) { return dialog.build(); });
}

bool CustDialogBox::build() {
    if (!Layer::init()) return false;
    engine::Sprite* backdrop = engine::Sprite::create("dialog_BG_overlay.png");
    engine::Sprite* textBox = engine::Sprite::create("dialog_box_text.png");
    if (!backdrop || !textBox) return false;
    addChild(backdrop, 0, kTagBackdrop);
    const engine::Size& size = backdrop->getContentSize();
    // Positions below the backdrop are in its own coordinates, so half its size is its centre.
    textBox->setPosition(size.width / 2, size.height / 2);
    backdrop->addChild(textBox, 0, kTagTextBox);

    for (const LabelSpec& line : kLines) {
        ScalingBMLabel* label = makeLabel(line, line.tag);
        if (!label) return false;
        backdrop->addChild(label);
    }
    for (const LabelSpec& layout : kButtons) {
        engine::Button* button = makeButton(layout);
        // Tags 4 and 6 give captions 5 and 7, so the enum must keep each caption right after its
        // button.
        ScalingBMLabel* caption = makeLabel(layout, layout.tag + 1);
        if (!button || !caption) return false;
        backdrop->addChild(button);
        backdrop->addChild(caption);
    }
    LoadingSpinner* wait = LoadingSpinner::create();
    if (!wait) return false;
    // Not placed yet: the spinner gets its position in setDialogBox.
    wait->setVisible(false);
    backdrop->addChild(wait, 0, kTagSpinner);

    // Acts when the touch ends, not when it starts. The handlers are set after the children are
    // added, since button() looks them up under the backdrop.
    button(kTagLeftButton)->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) callAction(firstCallback);
    });
    button(kTagRightButton)->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) onRightButton();
    });

    ui::swallowTouchesWhileVisible(*this);

    // Plain setVisible, so the buttons stay enabled, unlike after setVisibleDialogBox(false). The
    // second action starts empty.
    firstCallback = [this] { setVisible(false); };
    setNormalizedPosition({0.5f, 0.5f});
    setVisible(false);
    mode = kModeWait;
    return true;
}

// Leaves the dialog's own visibility alone. Captions are not hidden with their buttons, so pass
// empty strings to blank them. A mode other than 0 and 1, such as 7, gets two buttons.
void CustDialogBox::setDialogBox(const std::string& line1, const std::string& line2, const std::string& leftCaption,
                                 const std::string& rightCaption, std::int32_t newMode) {
    label(kTagLine1)->setString(line1);
    label(kTagLine2)->setString(line2);

    const engine::Size& size = backdrop()->getContentSize();
    const bool waiting = newMode == kModeWait;
    // While waiting, the spinner takes the place of the button row. Otherwise it is parked at a
    // quarter of the height, 480 for a backdrop 1920 high, ready for onRightButton to show.
    spinner()->setPosition(size.width / 2, waiting ? kButtonRowY : size.height / 4);
    spinner()->setVisible(waiting);

    const bool twoButtons = newMode != kModeWait && newMode != kModeOneButton;
    engine::Button* left = button(kTagLeftButton);
    // Later modes do not undo the grey; it lasts until setButtons gives the button another tint.
    if (twoButtons) left->setColor(engine::kColorGray);
    button(kTagRightButton)->setVisible(twoButtons);
    label(kTagRightCaption)->setString(rightCaption);

    left->setVisible(!waiting);
    // A single button is centred, at 540 on a backdrop 1080 wide. Since y returns to 850 here,
    // call setButtonPositionY after this method.
    const engine::Vec2 leftPosition(twoButtons ? kLeftButtonX : size.width / 2, kButtonRowY);
    left->setPosition(leftPosition);
    label(kTagLeftCaption)->setPosition(leftPosition);
    label(kTagLeftCaption)->setString(leftCaption);
    mode = newMode;
}

void CustDialogBox::setVisibleDialogBox(bool show) {
    setVisible(show);
    engine::Button* right = button(kTagRightButton);
    right->setEnabled(show);
    right->setColor(kRed);
    button(kTagLeftButton)->setEnabled(show);
    // Follows the mode, so a spinner turned on by onRightButton goes away when a dialog with
    // buttons is shown again.
    spinner()->setVisible(mode == kModeWait);
}

void CustDialogBox::setFullScreenBackground(const std::string& picture, bool showTextBox) {
    backdrop()->setTexture(picture);
    // The lines are siblings of the text box, not its children, so they stay when it is hidden.
    backdropChild(kTagTextBox)->setVisible(showTextBox);
}

void CustDialogBox::setTextBox(const std::string& picture) {
    static_cast<engine::Sprite*>(backdropChild(kTagTextBox))->setTexture(picture);
}

// setDialogBox replaces the texts but not these positions, so moved lines stay moved.
void CustDialogBox::setLineText(const std::string& line1, const engine::Vec2& position1, const std::string& line2,
                                const engine::Vec2& position2) {
    label(kTagLine1)->setString(line1);
    label(kTagLine1)->setPosition(position1);
    label(kTagLine2)->setString(line2);
    label(kTagLine2)->setPosition(position2);
}

void CustDialogBox::setButtonPositionY(float y, float scaleY) {
    for (Tag tag : {kTagRightButton, kTagRightCaption, kTagLeftButton, kTagLeftCaption})
        backdropChild(tag)->setPositionY(y);
    button(kTagRightButton)->setScaleY(scaleY);
    button(kTagLeftButton)->setScaleY(scaleY);
}

void CustDialogBox::setButtons(const std::string& leftCaption, const std::string& leftPicture,
                               const engine::Vec2& leftPosition, const engine::Color3B& leftTint,
                               const std::string& note, const std::string& rightPicture,
                               const engine::Vec2& rightPosition, const engine::Color3B& rightTint) {
    if (!leftCaption.empty()) label(kTagLeftCaption)->setString(leftCaption);
    // The references point at the arguments, so the table is good only during this call.
    const struct {
        Tag tag;
        const std::string& picture;
        const engine::Vec2& position;
        const engine::Color3B& tint;
    } restyles[] = {{kTagLeftButton, leftPicture, leftPosition, leftTint},
                    {kTagRightButton, rightPicture, rightPosition, rightTint}};
    for (const auto& restyle : restyles) {
        engine::Button* b = button(restyle.tag);
        // Normal and pressed share one picture.
        if (!restyle.picture.empty()) b->loadPictures(restyle.picture, restyle.picture, "");
        b->setPosition(restyle.position);
        b->setColor(restyle.tint);
    }
    label(kTagLeftCaption)->setPosition(leftPosition);
    // The note gets no tag, so later calls cannot find it to replace it. With the right button at
    // y 700 it lands at 700 - 45 = 655.
    engine::Label* noteLabel = engine::Label::createWithSystemFont(note, "", kNoteFontSize);
    if (!noteLabel) return;
    noteLabel->setPosition(rightPosition.x, rightPosition.y - kNoteDrop);
    backdrop()->addChild(noteLabel);
}

engine::Node* CustDialogBox::backdropChild(Tag tag) const {
    return backdrop()->getChildByTag(tag);
}

engine::Sprite* CustDialogBox::backdrop() const {
    return static_cast<engine::Sprite*>(getChildByTag(kTagBackdrop));
}

// The cast is unchecked: pass only the tags of lines and captions here, and only button tags to
// button().
engine::Label* CustDialogBox::label(Tag tag) const {
    return static_cast<engine::Label*>(backdropChild(tag));
}

engine::Button* CustDialogBox::button(Tag tag) const {
    return static_cast<engine::Button*>(backdropChild(tag));
}

LoadingSpinner* CustDialogBox::spinner() const {
    return static_cast<LoadingSpinner*>(backdropChild(kTagSpinner));
}

// The button is disabled before the action runs, so a second tap does nothing until
// setVisibleDialogBox(true). The action comes last so that what it does to the dialog is not
// overwritten here.
void CustDialogBox::onRightButton() {
    engine::Button* right = button(kTagRightButton);
    right->setEnabled(false);
    right->setColor(engine::kColorGreen);
    spinner()->setVisible(true);
    callAction(secondCallback);
}
