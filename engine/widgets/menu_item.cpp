/*
 * Menu entries with a callback and two state flags, one kind drawn from pictures and one wrapping
 * a label. The create functions check their inputs first and do the rest inside makeWith's
 * initialiser, which returns false when init() fails. Changing a flag only stores it: activate()
 * and the picture item's draw() read the flags when they run.
 */
#include "engine/widgets/menu_item.hpp"

namespace engine {

namespace {

// An empty name means the picture was left out on purpose, so it skips Picture::load and its error
// log. A name that fails to load gives the same empty Picture, which draw() then passes over.
Picture loadOptional(const std::string& name) {
    std::optional<Picture> picture = name.empty() ? std::nullopt : Picture::load(name, PictureSource::File);
    return picture ? std::move(*picture) : Picture{};
}

}  // namespace

MenuItem::MenuItem() : Node(Vec2(0.5f, 0.5f)) {}

void MenuItem::setCallback(Callback callback) {
    callback_ = std::move(callback);
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void MenuItem::setSelected(bool selected) {
    selected_ = selected;
}

void MenuItem::activate() {
    if (!enabled_) return;
    // A copy: the callback may replace itself or drop the item.
    RefPtr<MenuItem> keep(this);
    if (Callback callback = callback_) callback(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    std::optional<Picture> normalPicture = Picture::load(normal, PictureSource::File);
    if (!normalPicture) return nullptr;
    return makeWith<MenuItemImage>([&](MenuItemImage& item) {
        if (!item.init()) return false;
        item.normal_ = std::move(*normalPicture);
        item.selected_ = loadOptional(selected);
        item.disabled_ = loadOptional(disabled);
        item.setContentSize(item.normal_.sizeInPoints());
        item.setCallback(std::move(callback));
        return true;
    });
}

std::string MenuItemImage::getTypeName() const {
    return "MenuItemImage";
}

std::string MenuItemImage::getDumpDetail() const {
    std::string detail = normal_.name;
    if (isSelected()) detail += " selected";
    if (!isEnabled()) detail += " disabled";
    return detail;
}

void MenuItemImage::draw(RenderContext& context, const Transform& nodeToWorld) {
    const Picture* shown = &normal_;
    // An item both disabled and selected shows disabled_ if it has one, and otherwise still gets
    // its selected_ picture.
    if (!isEnabled() && !disabled_.empty())
        shown = &disabled_;
    else if (isSelected() && !selected_.empty())
        shown = &selected_;
    // Whichever picture is shown is stretched over the content size taken from the normal one, so
    // a larger selected picture doesn't make the item grow.
    const Size& size = getContentSize();
    shown->draw(context, nodeToWorld, Rect(0, 0, size.width, size.height),
                {getColor(), getDisplayedOpacity(), isFlippedX(), isFlippedY()});
}

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    if (!label || label->getParent()) return nullptr;
    return makeWith<MenuItemLabel>([&](MenuItemLabel& item) {
        if (!item.init()) return false;
        item.label_ = label;
        // Anchor and position at zero make the label cover exactly the content size copied from it
        // below.
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(0, 0);
        item.addChild(label);
        item.setContentSize(label->getContentSize());
        item.setCallback(std::move(callback));
        return true;
    });
}

std::string MenuItemLabel::getTypeName() const {
    return "MenuItemLabel";
}

}  // namespace engine
