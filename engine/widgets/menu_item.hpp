#pragma once

#include <functional>
#include <string>

#include "engine/node.hpp"
#include "engine/ref.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/picture.hpp"

namespace engine {

// One entry of a Menu, which does the touch handling: an item is selected while a touch that
// began on it is down over it and activated when that touch lifts over it. Anchored at its
// centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* item)>;

    void setCallback(Callback callback);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Runs the callback when enabled.
    void activate();

protected:
    MenuItem();

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item drawn with a picture: disabled while disabled, selected while selected, otherwise
// normal; a missing selected or disabled picture shows the normal one. Its content size is the
// normal picture's.
class MenuItemImage : public MenuItem {
public:
    // Null when the normal picture is missing; a missing selected or disabled one is logged and
    // left out.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = {}, Callback callback = {});

    std::string getTypeName() const override;
    // The normal picture, and "selected" / "disabled" when so.
    std::string getDumpDetail() const override;

    void draw(RenderContext& context, const Transform& nodeToWorld) override;

private:
    Picture normal_;
    Picture selected_;
    Picture disabled_;
};

// An item showing a label, which it holds as its child at its own origin; its content size is
// the label's at the time it was made.
class MenuItemLabel : public MenuItem {
public:
    // Null without a label, or with one that already has a parent.
    static MenuItemLabel* create(Label* label, Callback callback = {});

    std::string getTypeName() const override;
    Label* getLabel() const { return label_.get(); }

private:
    RefPtr<Label> label_;
};

}  // namespace engine
