/*
 * Lines up menu items and turns touches into item activations. The listener's callbacks lead to
 * touchBegan(), touchMoved() and touchEnded(), which share tracked_, the item the current touch
 * began on. itemAt() decides afresh at each step which item is under the finger, so changes during
 * a touch count.
 */
#include "engine/widgets/menu.hpp"

#include "engine/event.hpp"
#include "engine/widgets/clip_region.hpp"

namespace engine {

Menu::Menu() {
    EventListenerTouchOneByOne& listener = listener_.get();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(*touch); };
    listener.onTouchMoved = [this](Touch* touch, Event*) { touchMoved(*touch); };
    listener.onTouchEnded = [this](Touch* touch, Event*) { touchEnded(*touch); };
    listener.onTouchCancelled = [this](Touch*, Event*) { releaseTrackedItem(); };
}

Menu* Menu::create() {
    return make<Menu>();
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return makeWith<Menu>([&](Menu& menu) {
        if (!menu.init()) return false;
        for (MenuItem* item : items) menu.addChild(item);
        return true;
    });
}

std::string Menu::getTypeName() const {
    return "Menu";
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void Menu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(0);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& items = getChildren();
    // Starting at -padding cancels the one padding too many that the loop adds. Widths 40 and 60
    // with padding 10 give 110, so the row runs from -55 to 55 with centres at -35 and 25.
    float width = items.empty() ? 0 : -padding;
    for (const Node* item : items) width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2;
    for (Node* item : items) {
        const float itemWidth = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + itemWidth / 2, 0);
        x += itemWidth + padding;
    }
}

void Menu::onEnter() {
    Layer::onEnter();
    listener_.attach(*this);
}

void Menu::cleanup() {
    Layer::cleanup();
    listener_.forget();
    // A touch may still be held here; without this the item would stay selected and tracked_ would
    // block the next touch.
    releaseTrackedItem();
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Goes backwards because later children are in front. An item that fails a check does not
    // block those behind it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && item->isVisibleInHierarchy() && item->hitTest(worldPoint) &&
            isInsideClippingAncestors(*item, worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    // While one touch is tracked, a second finger is refused. Returning false leaves the touch
    // unclaimed.
    if (tracked_ || !enabled_ || !isVisibleInHierarchy()) return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    tracked_ = item;
    item->setSelected(true);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    // Sliding off the item deselects it and sliding back selects it again.
    if (tracked_) tracked_->setSelected(itemAt(touch.getLocation()) == tracked_.get());
}

void Menu::touchEnded(const Touch& touch) {
    // This local reference keeps the item alive after tracked_ is cleared. Activation comes last,
    // when the menu's touch state is already reset and no member is needed any more, so the item's
    // action may change the menu.
    RefPtr<MenuItem> item = tracked_;
    const bool overItem = item && enabled_ && isVisibleInHierarchy() && itemAt(touch.getLocation()) == item.get();
    releaseTrackedItem();
    if (overItem) item->activate();
}

void Menu::releaseTrackedItem() {
    if (tracked_) tracked_->setSelected(false);
    tracked_ = RefPtr<MenuItem>();
}

}  // namespace engine
