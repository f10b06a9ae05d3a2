/*
 * Builds a placeholder screen from a centred background and a caption, with a bottom menu bar
 * added by setPage. A sprite or label that cannot be created is left out; only a failing setUp
 * makes init fail.
 */
#include "ui/coming_soon.hpp"

#include "client/screen_factory.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"
#include "ui/scaling_bm_label.hpp"

namespace {

constexpr float kBottomBarY = 78.5f;
constexpr float kCaptionScale = 25.0f / 27.0f;

}  // namespace

ComingSoon* ComingSoon::create() { return createScreen<ComingSoon>(); }

bool ComingSoon::init() {
    if (!setUp()) return false;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    if (auto* background = engine::Sprite::create(Tex::kHomescreenImg)) {
        background->setPosition(centre);
        addChild(background);
    }
    auto* caption = ScalingBMLabel::createWithBMFont(kCaptionBitmapFont, "COMING SOON",
                                                     engine::TextHAlignment::Center, 0);
    if (caption) {
        caption->setScale(kCaptionScale);
        // The height of the bar doubles as the caption's offset above the centre, so changing that
        // constant moves both.
        caption->setPosition(centre.x, centre.y + kBottomBarY);
        addChild(caption);
    }
    return true;
}

void ComingSoon::setPage(MenuBarPage page) {
    // Each call adds another bar and leaves an earlier one in place, so call it once per screen.
    auto* bar = MenuBar::create();
    if (!bar) return;
    bar->setPage(page);
    bar->setPosition(visibleSize.width / 2, kBottomBarY);
    addChild(bar);
}
