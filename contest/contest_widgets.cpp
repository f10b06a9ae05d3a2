/*
 * Builds the pieces the contest screens share, from captioned buttons to page views, and looks up
 * amounts in the wallet. The picture helpers turn a name into the three button states, which the
 * button functions then pass to addButton. A function that adds a piece takes the parent first and
 * hands back a pointer, so the caller can go on setting the piece up.
 */
#include "contest/contest_widgets.hpp"

#include "client/global.hpp"
#include "engine/actions.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "ui/scaling_bm_label.hpp"

namespace contest_widgets {

namespace {

constexpr float kBounceHeight = 30;
constexpr float kBounceSeconds = 0.5f;

}  // namespace

ButtonPictures samePicture(const std::string& picture) { return {picture, picture, picture}; }

ButtonPictures pictureSet(const std::string& base) {
    return {base + ".png", base + "_pressed.png", base + "_disabled.png"};
}

engine::Button* addCaptionButton(engine::Node& parent, const engine::Vec2& at, const engine::Color3B& tint,
                                 const std::string& caption, float captionScale, std::function<void()> onTap) {
    engine::Button* button = addButton(parent, samePicture("button_blank.png"), at, 0, std::move(onTap));
    if (!button) return nullptr;
    button->setColor(tint);
    // The button already stands with its handler by now, so a caption that can't be made leaves a
    // bare but working button rather than none.
    ScalingBMLabel* label =
        ScalingBMLabel::createWithBMFont(kCaptionBitmapFont, caption, engine::TextHAlignment::Center, 0);
    if (!label) return button;
    label->setScale(captionScale);
    // A child is placed from the button's lower-left corner, so half the content size centres it:
    // on a 200 by 80 button the caption sits at 100, 40.
    const engine::Size& size = button->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label);
    return button;
}

// The handler is null on purpose: the button is there to take the touch, not to act on it.
engine::Button* addTouchBlocker(engine::Node& parent, const std::string& picture, int z) {
    engine::Button* blocker = addButton(parent, samePicture(picture), {0, 0}, z, nullptr);
    if (blocker) blocker->setAnchorPoint({0, 0});
    return blocker;
}

// The two moves cancel out, so the node is back where it started after each second and doesn't
// drift.
void bounceForever(engine::Node& node) {
    node.runAction(engine::repeatForever(engine::sequence({engine::moveBy(kBounceSeconds, {0, kBounceHeight}),
                                                           engine::moveBy(kBounceSeconds, {0, -kBounceHeight})})));
}

engine::PageView* addPageView(engine::Node& parent, const engine::Size& size, const engine::Vec2& at,
                              const engine::Vec2& indicatorAt) {
    engine::PageView* view = engine::PageView::create();
    if (!view) return nullptr;
    view->setDirection(engine::ScrollView::Direction::Horizontal);
    view->setBounceEnabled(true);
    view->setContentSize(size);
    view->setPosition(at);
    view->setIndicatorEnabled(true);
    view->setIndicatorPosition(indicatorAt);
    view->setIndicatorSelectedIndexColor({kColourRed.r, kColourRed.g, kColourRed.b});
    parent.addChild(view);
    return view;
}

// Uses find rather than operator[], which would add an empty entry to the shared wallet for each
// type merely asked about.
std::int32_t walletAmount(RewardType type) {
    const auto it = Global::rws.find(type);
    return it == Global::rws.end() ? 0 : it->second;
}

}  // namespace contest_widgets
