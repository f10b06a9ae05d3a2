#pragma once

#include <vector>

#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/menu_item.hpp"
#include "engine/widgets/node_touch_listener.hpp"

namespace engine {

class Touch;

// Holds menu items and handles their touches with one swallowing listener. A touch is claimed
// when it begins on an enabled item (the front-most one) while the menu is enabled and it and
// the item are visible with their ancestors, inside every clipping ancestor; disabled items are
// passed over. The item shows selected while the finger is over it and is activated when the
// finger lifts over that same item; lifting elsewhere activates nothing.
// Like a layer it covers the visible area and puts its origin on its position; items are placed
// relative to that origin.
class Menu : public Layer {
public:
    Menu();
    static Menu* create();
    // Items in order; null entries are refused with an error.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    std::string getTypeName() const override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // One row centred on the menu's origin, in child order, each item's scaled width apart
    // plus the padding between neighbours.
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    void onEnter() override;
    void cleanup() override;

private:
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void releaseTrackedItem();

    NodeTouchListener listener_;
    RefPtr<MenuItem> tracked_;
    bool enabled_ = true;
};

}  // namespace engine
