#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

// A list that callbacks may change while it is being walked: a walk visits the items present
// when it started, skips those removed meanwhile, and keeps each visited item alive until
// its callback returns. Items added during a walk are first visited by the next one.
// Item needs a `bool removed` member.
template <class Item>
class StableList {
public:
    using Ptr = std::shared_ptr<Item>;

    void append(Ptr item) { items_.push_back(std::move(item)); }

    // Inserts after every item that does not sort after it, keeping equal items in arrival order.
    template <class Less>
    void insertSorted(Ptr item, Less less) {
        auto at = std::upper_bound(items_.begin(), items_.end(), item,
                                   [&](const Ptr& a, const Ptr& b) { return less(*a, *b); });
        items_.insert(at, std::move(item));
    }

    template <class Pred>
    void removeIf(Pred pred) {
        for (const Ptr& item : items_)
            if (!item->removed && pred(*item)) item->removed = true;
        compact();
    }

    template <class Fn>
    void forEach(Fn fn) {
        const std::vector<Ptr> visiting = items_;
        ++walks_;
        for (const Ptr& item : visiting)
            if (!item->removed) fn(*item);
        --walks_;
        compact();
    }

    // The same walk without the copy, for callbacks that neither add nor remove items.
    template <class Fn>
    void forEachInPlace(Fn fn) const {
        for (const Ptr& item : items_)
            if (!item->removed) fn(*item);
    }

    // The items not removed, in list order, kept alive by the returned pointers.
    std::vector<Ptr> snapshot() const {
        std::vector<Ptr> live;
        for (const Ptr& item : items_)
            if (!item->removed) live.push_back(item);
        return live;
    }

    template <class Pred>
    Item* find(Pred pred) const {
        for (const Ptr& item : items_)
            if (!item->removed && pred(*item)) return item.get();
        return nullptr;
    }

    template <class Pred>
    std::size_t count(Pred pred) const {
        return std::size_t(std::count_if(items_.begin(), items_.end(),
                                         [&](const Ptr& item) { return !item->removed && pred(*item); }));
    }

private:
    // Dropped items die only after the list is whole again: their destructors may call back in.
    void compact() {
        if (walks_ > 0 || std::none_of(items_.begin(), items_.end(), [](const Ptr& item) { return item->removed; }))
            return;
        std::vector<Ptr> kept;
        std::vector<Ptr> dropped;
        kept.reserve(items_.size());
        for (Ptr& item : items_) (item->removed ? dropped : kept).push_back(std::move(item));
        items_ = std::move(kept);
    }

    std::vector<Ptr> items_;
    int walks_ = 0;
};

// For lists of items that belong to a target (`target` member) and can wait (`paused` member).
template <class Item, class Target>
void setPausedForTarget(StableList<Item>& list, const Target* target, bool paused) {
    list.forEachInPlace([&](Item& item) {
        if (item.target == target) item.paused = paused;
    });
}

}  // namespace engine
