#pragma once

#include <string>
#include <vector>

#include "engine/ui/scroll_view.hpp"

namespace engine {

// A scroll view that lines its items up along its direction: top down when vertical, left to
// right when horizontal, each bounding box the items margin after the one before it and
// centred across the view. The inner container is as long as the items (at least the view),
// and the list starts at its first item. Items are laid out again whenever one is added or
// removed, or the view changes; an item that changes its own size calls doLayout().
class ListView : public ScrollView {
public:
    static ListView* create();

    std::string getTypeName() const override;
    // The direction and the number of items.
    std::string getDumpDetail() const override;

    // Null, a node that already has a parent, or an ancestor of the list is refused with an
    // error.
    void pushBackCustomItem(Node* item);
    // An index past the end appends.
    void insertCustomItem(Node* item, std::size_t index);
    // An index past the end is ignored.
    void removeItem(std::size_t index);
    void removeAllItems();
    std::vector<Node*> getItems() const;
    // Null past the end.
    Node* getItem(std::size_t index) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    void doLayout();

protected:
    void relayout() override { doLayout(); }
    void contentChildRemoved() override;

private:
    std::vector<RefPtr<Node>> items_;
    float margin_ = 0;
};

}  // namespace engine
