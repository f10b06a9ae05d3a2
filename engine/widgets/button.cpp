/*
 * Draws a button from up to three pictures and an optional title, and lets the normal picture set
 * the size until a caller fixes one. Loading fills one slot per state, and each draw picks the
 * slot from the enabled and pressed state at that moment, so a state change needs no call here.
 * The title label is created on first use by any title setter and is positioned and drawn by the
 * button itself.
 */
#include "engine/widgets/button.hpp"

namespace engine {

Button::Button() = default;

Button* Button::create() {
    return make<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       PictureSource source) {
    return makeWith<Button>([&](Button& button) {
        if (!button.init()) return false;
        button.loadPictures(normal, pressed, disabled, source);
        return true;
    });
}

std::string Button::getTypeName() const {
    return "Button";
}

std::string Button::getDumpDetail() const {
    std::string detail;
    auto add = [&detail](const std::string& word) { detail += (detail.empty() ? "" : " ") + word; };
    if (const std::string& normal = picture(ButtonPicture::Normal).name; !normal.empty()) add(normal);
    if (title_) add("\"" + title_->getString() + "\"");
    if (isPressed()) add("pressed");
    if (!isEnabled()) add("disabled");
    return detail;
}

void Button::loadPictures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          PictureSource source) {
    loadPicture(ButtonPicture::Normal, normal, source);
    loadPicture(ButtonPicture::Pressed, pressed, source);
    loadPicture(ButtonPicture::Disabled, disabled, source);
}

void Button::loadPicture(ButtonPicture which, const std::string& name, PictureSource source) {
    // An empty name or a failed load empties the slot, so an earlier picture does not linger
    // there.
    std::optional<Picture> loaded = name.empty() ? std::nullopt : Picture::load(name, source);
    picture(which) = loaded ? std::move(*loaded) : Picture{};
    const Picture& normal = picture(ButtonPicture::Normal);
    // The base setter is called directly because the override would set sizeFixed_ and stop later
    // normal pictures from resizing the button.
    if (which == ButtonPicture::Normal && !sizeFixed_ && !normal.empty()) Widget::setContentSize(normal.sizeInPoints());
}

const std::string& Button::getPictureName(ButtonPicture which) const {
    return picture(which).name;
}

void Button::setContentSize(const Size& size) {
    sizeFixed_ = true;
    Widget::setContentSize(size);
}

Label& Button::title() {
    if (!title_) {
        // Created with empty text and the remembered font, so colour or font may be set before the
        // text.
        title_ = Label::createWithSystemFont({}, titleFontName_, titleFontSize_, {}, TextHAlignment::Center);
    }
    return *title_;
}

void Button::setTitleText(const std::string& text) {
    title().setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFont(const std::string& fontName, float fontSize) {
    titleFontName_ = fontName;
    titleFontSize_ = fontSize;
    title().setSystemFont(fontName, fontSize);
}

void Button::setTitleColor(const Color3B& colour) {
    title().setColor(colour);
}

const Picture& Button::shownPicture() const {
    const Picture& disabled = picture(ButtonPicture::Disabled);
    const Picture& pressed = picture(ButtonPicture::Pressed);
    // Disabled is tested first and so wins over pressed. An empty slot falls through, at last to
    // the normal picture, which may itself be empty.
    if (!isEnabled() && !disabled.empty()) return disabled;
    if (isPressed() && !pressed.empty()) return pressed;
    return picture(ButtonPicture::Normal);
}

void Button::draw(RenderContext& context, const Transform& nodeToWorld) {
    const Size& size = getContentSize();
    const std::uint8_t opacity = getDisplayedOpacity();
    shownPicture().draw(context, nodeToWorld, Rect(0, 0, size.width, size.height),
                        {getColor(), opacity, isFlippedX(), isFlippedY()});
    if (!title_) return;
    // Centred again on every draw, so the title follows any size change.
    title_->setPosition(size.width / 2, size.height / 2);
    // The title comes after the picture to lie on top of it, and its colour is multiplied by the
    // button's tint: a white title on a green button turns green.
    title_->drawText(context, nodeToWorld * title_->getNodeToParentTransform(),
                     multiply(title_->getColor(), getColor()), opacity);
}

}  // namespace engine
