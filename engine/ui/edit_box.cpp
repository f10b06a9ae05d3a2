/*
 * Holds a text, changes it while an editing session is open, and draws it or a placeholder. A tap
 * leads to beginEditing, which opens the session; insertText then filters what is typed through
 * acceptTyped, appends it and tells the delegate, until endEditing closes the session and reports
 * the return. The editing_ flag ties these together: without it insertText and endEditing do
 * nothing.
 */
#include "engine/ui/edit_box.hpp"

#include "engine/render/render_context.hpp"
#include "engine/services/utf8.hpp"
#include "engine/widgets/color4b.hpp"

namespace engine {

namespace {

std::size_t countCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) nextCodepoint(text, pos);
    return count;
}

// How many bytes the first `characters` characters take.
std::size_t prefixBytes(std::string_view text, std::size_t characters) {
    std::size_t pos = 0;
    // Stops at whichever runs out first, so asking for more characters than there are gives the
    // whole text. Four characters of "a€😀bé" take 1 + 3 + 4 + 1 = 9 bytes.
    for (; characters > 0 && pos < text.size(); --characters) nextCodepoint(text, pos);
    return pos;
}

}  // namespace

EditBox::EditBox() {
    setTouchHandler([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended) beginEditing();
    });
}

bool EditBox::init() {
    if (!Widget::init()) return false;
    textLabel_ = Label::createWithSystemFont({}, {}, kDefaultFontSize);
    placeholder_ = Label::createWithSystemFont({}, {}, kDefaultFontSize);
    // The setters, getters and draw use both labels without a check, so a box missing either must
    // not come into being.
    if (!textLabel_ || !placeholder_) return false;
    placeholder_->setColor(kColorGray);
    // With the anchor at the left edge and half height, the position given in setContentSize is
    // where the text starts, whatever its length.
    textLabel_->setAnchorPoint(Vec2(0, 0.5f));
    placeholder_->setAnchorPoint(Vec2(0, 0.5f));
    return true;
}

EditBox* EditBox::create(const Size& size, const std::string& background, PictureSource source) {
    return makeWith<EditBox>([&](EditBox& box) {
        if (!box.init()) return false;
        // The background has to exist before setContentSize below, which stretches it to the box.
        if (!background.empty()) box.background_ = NineSliceSprite::create(background, {}, source);
        if (box.background_) box.background_->setAnchorPoint(Vec2(0, 0));
        box.setContentSize(size);
        return true;
    });
}

std::string EditBox::getTypeName() const {
    return "EditBox";
}

std::string EditBox::getDumpDetail() const {
    std::string detail = getBackgroundPictureName();
    auto add = [&detail](const std::string& word) { detail += (detail.empty() ? "" : " ") + word; };
    if (!text_.empty())
        add("\"" + text_ + "\"");
    else if (!getPlaceHolder().empty())
        add("placeholder \"" + getPlaceHolder() + "\"");
    if (editing_) add("editing");
    return detail;
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (background_) background_->setContentSize(size);
    textLabel_->setPosition(kTextInset, size.height / 2);
    placeholder_->setPosition(kTextInset, size.height / 2);
}

std::string EditBox::getBackgroundPictureName() const {
    return background_ ? background_->getPictureName() : std::string();
}

// Tells the delegate nothing; insertText does that after calling this.
void EditBox::setText(const std::string& text) {
    text_ = text;
    textLabel_->setString(text_);
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_->setString(text);
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    textLabel_->setSystemFont(fontName, fontSize);
}

void EditBox::setFontSize(float fontSize) {
    textLabel_->setFontSize(fontSize);
}

void EditBox::setFontColor(const Color3B& colour) {
    textLabel_->setColor(colour);
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    placeholder_->setSystemFont(fontName, fontSize);
}

void EditBox::setPlaceholderFontSize(float fontSize) {
    placeholder_->setFontSize(fontSize);
}

void EditBox::setPlaceholderFontColor(const Color3B& colour) {
    placeholder_->setColor(colour);
}

bool EditBox::beginEditing() {
    if (editing_) return true;
    if (!isEnabled() || !isVisibleInHierarchy() || !isRunning()) return false;
    // Set before the callback, so the delegate already sees the box as editing.
    editing_ = true;
    // The delegate may drop the last other reference to the box; this one keeps it alive until the
    // method returns. insertText and endEditing do the same.
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxEditingBegan(*this);
    return true;
}

std::string EditBox::acceptTyped(std::string_view typed) const {
    std::string accepted(typed);
    if (inputFlag_ == InputFlag::LowercaseAllCharacters)
        for (char& c : accepted)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (maxLength_ > 0) {
        const std::size_t limit = std::size_t(maxLength_), used = countCharacters(text_);
        // A set text may already exceed the limit, and the unsigned difference would then wrap to
        // a huge number, hence the comparison. With a limit of 5 and "ab" present, three more
        // characters fit.
        accepted.resize(prefixBytes(accepted, used < limit ? limit - used : 0));
    }
    return accepted;
}

void EditBox::insertText(std::string_view typed) {
    if (!editing_) return;
    // On a single line, what follows the first break is dropped: "ab\ncd" adds "ab" and ends
    // editing. With no break, npos makes substr take everything.
    const std::size_t lineBreak = inputMode_ == InputMode::SingleLine ? typed.find('\n') : std::string_view::npos;
    const std::string accepted = acceptTyped(typed.substr(0, lineBreak));
    RefPtr<EditBox> keep(this);
    if (!accepted.empty()) {
        setText(text_ + accepted);
        if (delegate_) delegate_->editBoxTextChanged(*this, text_);
    }
    // Runs even when nothing was accepted, so return works on a full box. If the delegate has
    // already ended editing in its callback, this does nothing.
    if (lineBreak != std::string_view::npos) endEditing();
}

void EditBox::endEditing() {
    if (!editing_) return;
    // Cleared before the callback, so a delegate that calls endEditing again gets no second
    // return.
    editing_ = false;
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxReturn(*this);
}

void EditBox::cleanup() {
    Widget::cleanup();
    // The session is dropped without a return callback.
    editing_ = false;
}

void EditBox::draw(RenderContext& context, const Transform& nodeToWorld) {
    const std::uint8_t opacity = getDisplayedOpacity();
    if (background_) {
        // The box draws its background itself, so its colour and opacity have to be handed over at
        // each draw.
        background_->setColor(getColor());
        background_->setOpacity(opacity);
        background_->draw(context, nodeToWorld * background_->getNodeToParentTransform());
    }
    const Label& shown = text_.empty() ? *placeholder_ : *textLabel_;
    // Pushed after the background is drawn, so the clip applies to the text alone; popClip must
    // match it.
    context.pushClip(Quad::of(nodeToWorld, getContentSize()));
    shown.drawText(context, nodeToWorld * shown.getNodeToParentTransform(), multiply(shown.getColor(), getColor()),
                   opacity);
    context.popClip();
}

}  // namespace engine
