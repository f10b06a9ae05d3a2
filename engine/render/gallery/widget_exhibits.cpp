/*
 * Builds the widget samples for the gallery, one small maker for each kind. Makers that need
 * several setters are named functions; short ones are lambdas in the exported table. Creation that
 * fails is passed on as null, so the gallery can report the exhibit by its caption. Sizes and
 * scales are chosen to keep each sample within its cell, because the gallery does not shrink what
 * it is given.
 */
#include <array>

#include "engine/render/gallery/exhibit.hpp"
#include "engine/services/sprite_frame_cache.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/draw_node.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/menu_item.hpp"
#include "engine/widgets/nine_slice_sprite.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/progress_timer.hpp"
#include "engine/widgets/skeleton_animation.hpp"
#include "engine/widgets/sprite.hpp"

namespace engine::gallery {

namespace {

constexpr Color4B kYellow{255, 228, 0, 255};

// Lets null through, so a create() call can be wrapped directly and its failure still reaches the
// gallery.
Node* scaled(Node* node, float scale) {
    if (node) node->setScale(scale);
    return node;
}

Node* framedSprite() {
    // The sheet has to be loaded first: the sprite is looked up by frame name in this cache, not
    // by file.
    SpriteFrameCache::instance().addSpriteFramesWithFile("nbaplayers/heads.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("playertile_player.png");
    if (!sprite) return nullptr;
    // Mirroring, rotation and scale are combined on one sprite, so the frame's drawing is tried
    // with all three at once.
    sprite->setFlippedX(true);
    sprite->setRotation(15);
    sprite->setScale(0.7f);
    return sprite;
}

Node* tintedSprite() {
    Sprite* sprite = Sprite::create("button_blank.png");
    if (!sprite) return nullptr;
    sprite->setColor({255, 120, 120});
    // 160 of 255 is about 63%, so the dark background shows through the tinted picture.
    sprite->setOpacity(160);
    sprite->setScale(0.8f);
    return sprite;
}

Node* outlinedLabel() {
    Label* label = Label::createWithTTF("Vantry 123", "fonts/Agency_FB_Bold.ttf", 64);
    if (!label) return nullptr;
    label->setTextColor(kYellow);
    label->enableOutline(kColor4Black, 3);
    return label;
}

Node* titledButton() {
    Button* button = Button::create("button_blank.png");
    if (!button) return nullptr;
    button->setTitleText("PLAY");
    button->setTitleFont("fonts/Agency_FB_Bold.ttf", 48);
    button->setTitleColor({40, 40, 40});
    button->setScale(0.75f);
    return button;
}

// Gives up on the first item that fails, so a bad picture is reported as a missing menu and not as
// a shorter row.
Node* imageMenu() {
    std::vector<MenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        MenuItemImage* item = MenuItemImage::create("loading_wheel.png", "loading_wheel.png");
        if (!item) return nullptr;
        item->setScale(0.6f);
        // The vector owns nothing. The items live on their pool reference until the menu takes
        // them.
        items.push_back(item);
    }
    Menu* menu = Menu::createWithItems(items);
    if (menu) menu->alignItemsHorizontallyWithPadding(20);
    return menu;
}

Node* progressTimer(ProgressTimer::Type type, const char* picture, float percentage) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create(picture));
    if (!timer) return nullptr;
    timer->setType(type);
    // A bar needs a direction: a midpoint at x = 0 and a change rate along x alone make it grow
    // from the left edge, so 40% shows the left part. The radial type keeps its defaults.
    if (type == ProgressTimer::Type::Bar) {
        timer->setMidpoint({0, 0.5f});
        timer->setBarChangeRate({1, 0});
    }
    timer->setPercentage(percentage);
    return timer;
}

Node* nineSlice() {
    NineSliceSprite* panel = NineSliceSprite::create("dialog_box_text.png");
    // Stretches the panel to a fixed size that still fits a cell about 360 wide and 224 high.
    if (panel) panel->setContentSize({320, 170});
    return panel;
}

// Coordinates are relative to the node's origin, which the gallery puts at the centre of the cell.
// The shapes reach from -150 to 160 across and about -90 to 70 up, within the cell's half sizes of
// 180 and 112. No content size is set, so the node has no useful box to check against.
Node* shapes() {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({-150, -70}, {-60, 70}, {0, 160, 255, 255});
    // Spans -45 to 65, clear of the rectangle and the triangle, so its partial alpha blends with
    // the background alone.
    node->drawSolidCircle({10, 0}, 55, {255, 80, 80, 200});
    const std::array<Vec2, 3> triangle = {Vec2(70, -70), Vec2(160, -70), Vec2(115, 70)};
    node->drawSolidPolygon(triangle, {80, 220, 80, 255});
    node->drawSegment({-150, -90}, {160, -90}, 4, kColor4White);
    return node;
}

}  // namespace

// Entries without a third value expect pixels. The two inert ones must still be created, but leave
// their cells blank. The lambdas return various widget pointers, which std::function converts to
// Node*, so the widget headers are needed here.
std::vector<Exhibit> widgetExhibits() {
    return {
        {"Sprite", [] { return scaled(Sprite::create("deck_playerbase_starpanel_gold_3.png"), 0.45f); }},
        {"Sprite frame, flipped", framedSprite},
        {"Sprite tint, opacity", tintedSprite},
        {"Label TTF, outline", outlinedLabel},
        {"Label system font",
         [] {
             return Label::createWithSystemFont("Two centred lines\nof system text", Label::kSystemFontFile, 34, {}, TextHAlignment::Center);
         }},
        {"Label bitmap font", [] { return scaled(Label::createWithBMFont("fonts/Gotham-Medium.fnt", "BM 42"), 0.7f); }},
        {"Button with title", titledButton},
        {"Menu of image items", imageMenu},
        {"Loading bar 60%", [] { return scaled(LoadingBar::create("deck_playerbase_xp_bar.png", 60), 1.2f); }},
        {"Radial progress 70%", [] { return progressTimer(ProgressTimer::Type::Radial, "loading_wheel.png", 70); }},
        {"Bar progress 40%", [] { return progressTimer(ProgressTimer::Type::Bar, "home_progress.png", 40); }},
        {"Nine-slice sprite", nineSlice},
        {"Draw node", shapes},
        {"Particle system (inert)", [] { return ParticleSystem::create("particles/collect_coin.plist"); },
         Exhibit::Shows::Nothing},
        {"Skeleton (inert)",
         [] { return SkeletonAnimation::create("animations/user_avatar.json", "animations/user_avatar.atlas"); },
         Exhibit::Shows::Nothing},
    };
}

}  // namespace engine::gallery
