/*
 * Keeps an ordered list of items and places them in a column or row inside the scroll view's inner
 * container. An insertion is adopted by the container first; a removal detaches the item from its
 * parent, and contentChildRemoved then drops it from the list. Both paths end in doLayout, which
 * sizes the container from the items before placing them.
 */
#include "engine/ui/list_view.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

ListView* ListView::create() {
    return make<ListView>();
}

std::string ListView::getTypeName() const {
    return "ListView";
}

std::string ListView::getDumpDetail() const {
    return fmt::format("{} items={}", getDirection() == Direction::Vertical ? "vertical" : "horizontal", items_.size());
}

void ListView::pushBackCustomItem(Node* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Node* item, std::size_t index) {
    // A refused node must not reach items_, which would then hold something that is not in the
    // container.
    if (!adoptIntoContainer(item)) return;
    items_.emplace(items_.begin() + std::ptrdiff_t(std::min(index, items_.size())), item);
    doLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index < items_.size()) items_[index]->removeFromParent();
}

void ListView::removeAllItems() {
    // Loops over a copy, because each removal shrinks items_ through contentChildRemoved.
    for (const RefPtr<Node>& item : std::vector<RefPtr<Node>>(items_)) item->removeFromParent();
}

std::vector<Node*> ListView::getItems() const {
    std::vector<Node*> items;
    for (const RefPtr<Node>& item : items_) items.push_back(item.get());
    return items;
}

Node* ListView::getItem(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::contentChildRemoved() {
    if (dropDetached(items_)) doLayout();
}

void ListView::doLayout() {
    const bool vertical = getDirection() == Direction::Vertical;
    // The count is unsigned, so an empty list would wrap at size() - 1.
    float length = items_.empty() ? 0 : margin_ * float(items_.size() - 1);
    for (const RefPtr<Node>& item : items_) {
        const Size box = item->getBoundingBox().size;
        length += vertical ? box.height : box.width;
    }
    const Size& view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));

    // Read back because the container may be longer than asked: items 270 long in a view of 500
    // start from 500, not 270.
    const Size& inner = getInnerContainerSize();
    float cursor = vertical ? inner.height : 0;
    for (const RefPtr<Node>& item : items_) {
        const Size box = item->getBoundingBox().size;
        if (vertical) {
            placeBoxAt(*item, Vec2((inner.width - box.width) / 2, cursor - box.height));
            cursor -= box.height + margin_;
        } else {
            placeBoxAt(*item, Vec2(cursor, (inner.height - box.height) / 2));
            cursor += box.width + margin_;
        }
    }
}

}  // namespace engine
