/*
 * Creates the widgets that the team screens share and hangs them on a parent. A helper that can't
 * create its piece returns null and adds nothing, so callers check the pointer before they change
 * the piece further. Sprites, labels and buttons all go through place, while the list and the name
 * field set their own position. addRowList and rowTop belong together: the first sizes the
 * scrolled area by the row pitch, the second finds each row's place in it. addTeamScreenFrame puts
 * the common background, bars and spinner on a screen.
 */
#include "social/team_widgets.hpp"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/ui/edit_box.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/menu_bar.hpp"
#include "client/networked_layer.hpp"
#include "social/team_menu_bar.hpp"
#include "social/team_reply_texts.hpp"

namespace TeamWidgets {

namespace {

constexpr float kMenuBarY = 78.5f;
constexpr float kTeamMenuBarTopGap = 50.5f;
// Used for both the height of the scrolled area and the position of each row, so the two can't
// drift apart.
constexpr float kRowPitch = 170;
constexpr float kRowTopGap = 15;

// Lets null through, so the result of a create call can be passed in unchecked. Returns the type
// it was given, which spares callers a cast.
template <class Piece>
Piece* place(engine::Node& parent, Piece* piece, const engine::Vec2& at, const engine::Vec2& anchor) {
    if (!piece) return nullptr;
    piece->setAnchorPoint(anchor);
    piece->setPosition(at);
    parent.addChild(piece);
    return piece;
}

}  // namespace

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, const engine::Vec2& at,
                          const engine::Vec2& anchor) {
    return place(parent, engine::Sprite::create(file), at, anchor);
}

engine::Label* addText(engine::Node& parent, const std::string& text, float fontSize, const engine::Vec2& at,
                       const engine::Vec2& anchor) {
    return place(parent, engine::Label::createWithTTF(text, kTextFont, fontSize), at, anchor);
}

// A bitmap font is drawn at a fixed size, so the size on screen is set by scale and not by a font
// size.
engine::Label* addBitmapText(engine::Node& parent, const std::string& font, const std::string& text, float scale,
                             const engine::Vec2& at, const engine::Vec2& anchor) {
    engine::Label* label = place(parent, engine::Label::createWithBMFont(font, text), at, anchor);
    if (label) label->setScale(scale);
    return label;
}

engine::Button* addButton(engine::Node& parent, const std::string& normal, const engine::Vec2& at,
                          std::function<void()> onRelease, const std::string& pressed, const std::string& disabled) {
    engine::Button* button = engine::Button::create(normal, pressed, disabled);
    if (!button) return nullptr;
    // The handler owns the callback for as long as the button keeps it, so whatever the callback
    // captures by pointer or reference must live that long too. An empty callback is skipped,
    // because calling an empty std::function throws.
    button->setTouchHandler([onRelease = std::move(onRelease)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended && onRelease) onRelease();
    });
    return place(parent, button, at, kCentre);
}

engine::ScrollView* addRowList(engine::Node& parent, float viewHeight, std::size_t rowCount, float top) {
    engine::ScrollView* list = engine::ScrollView::create();
    if (!list) return nullptr;
    const float width = parent.getContentSize().width;
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setContentSize({width, viewHeight});
    // Ten rows ask for 1700, which scrolls in a view of 1345; three rows ask for 510, less than
    // that view.
    list->setInnerContainerSize({width, kRowPitch * static_cast<float>(rowCount)});
    list->setAnchorPoint({0, 1});
    list->setPosition(0, top);
    parent.addChild(list);
    return list;
}

// y grows upwards, so rows count down from the top of the inner container. Three rows in a view of
// 1345 get their tops at 1330, 1160 and 990; worked out from their own 510 they would sit at the
// bottom of the view.
float rowTop(const engine::ScrollView& list, std::size_t row) {
    // The inner container is at least as high as the view.
    return list.getInnerContainerSize().height - kRowPitch * static_cast<float>(row) - kRowTopGap;
}

engine::EditBox* addNameField(engine::Node& parent, float blockWidth, const engine::Vec2& blockAt,
                              const engine::Vec2& fieldAt, const std::string& placeholder,
                              engine::EditBoxDelegate& delegate) {
    // The block is decoration: if its picture is missing, the field is still made.
    if (engine::Sprite* block = addSprite(parent, "chat_textblock.png", blockAt)) block->setContentSize({blockWidth, 105});
    engine::EditBox* field = engine::EditBox::create({550, 100}, "chat_textblock_over.png");
    if (!field) return nullptr;
    field->setPosition(fieldAt);
    field->setFont(kTextFont, 60);
    field->setPlaceHolder(placeholder);
    field->setPlaceholderFontSize(60);
    field->setPlaceholderFontColor(engine::kColorGray);
    field->setMaxLength(12);
    field->setInputMode(engine::EditBox::InputMode::SingleLine);
    field->setInputFlag(engine::EditBox::InputFlag::LowercaseAllCharacters);
    // Handed over by address, so the delegate must outlive the field. A screen that passes itself
    // and is also the parent fits this.
    field->setDelegate(&delegate);
    parent.addChild(field);
    return field;
}

// Fills in the texts before showing the dialog. The second button's text stays empty, as the mode
// has one button.
void showResult(CustDialogBox* dialog, const ReplyText& text) {
    if (!dialog) return;
    dialog->setDialogBox(text.line1, text.line2, "OK", "", CustDialogBox::kModeOneButton);
    dialog->setVisibleDialogBox(true);
}

LoadingSpinner* addTeamScreenFrame(NetworkedLayer& screen, TeamMenuBarPage page, bool waiting) {
    const engine::Size& size = screen.getVisibleSize();
    addSprite(screen, Tex::kHomescreenImg, {size.width / 2, size.height / 2});
    if (MenuBar* bottom = MenuBar::create()) {
        bottom->setPage(MenuBarPage::SQUAD);
        bottom->setPosition(size.width / 2, kMenuBarY);
        screen.addChild(bottom);
    }
    if (TeamMenuBar* tabs = TeamMenuBar::create()) {
        tabs->setPage(page);
        tabs->setPosition(size.width / 2, size.height - kTeamMenuBarTopGap);
        screen.addChild(tabs, INT_MAX);
    }
    // Added even when it starts hidden, so a screen can find it later by its tag, as TeamSearch
    // does. A null return means that the spinner alone is missing; by then the background and bars
    // have been dealt with.
    LoadingSpinner* spinner = LoadingSpinner::create();
    if (!spinner) return nullptr;
    spinner->setPosition(size.width / 2, size.height / 2);
    spinner->setVisible(waiting);
    // Over the rows and the member menu, under the dialogs.
    screen.addChild(spinner, INT_MAX - 1, 0);
    return spinner;
}

}  // namespace TeamWidgets
