/*
 * A layer that shows up to two lines of text over optional pictures and fades out. init() builds
 * the two pictures once and leaves the layer transparent; each toast() call swaps the texts, picks
 * the pictures and starts the fade again. Children are found by tag, so the tags tie the two steps
 * together.
 */
#include "ui/toast.hpp"

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"

namespace {

const std::string kFont = "fonts/Agency_FB_Bold.ttf";
constexpr int kFadeActionTag = 1;

}  // namespace

Toast* Toast::create() {
    return engine::make<Toast>();
}

bool Toast::init() {
    if (!Layer::init()) return false;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::Sprite* overlay = engine::Sprite::create("dialog_BG_overlay.png");
    engine::Sprite* transition = engine::Sprite::create("game_screen_h2h_transition.png");
    // toast() uses both pictures without a null check, so a toast lacking either must not come
    // into being.
    if (!overlay || !transition) return false;
    overlay->setNormalizedPosition({0.5f, 0.5f});
    transition->setNormalizedPosition({0.5f, 0.5f});
    addChild(overlay, 0, kTagOverlay);
    addChild(transition, 0, kTagTransition);
    setOpacity(0);
    // Passes the layer's opacity on to pictures and texts, so one fade on the layer covers them
    // all.
    setCascadeOpacityEnabled(true);
    return true;
}

void Toast::toast(const std::string& text, float size, const engine::Vec2& pos, bool showTransition,
                  bool showOverlay, const engine::Color3B& color, const std::string& text2, float size2,
                  const engine::Vec2& pos2) {
    getChildByTag(kTagOverlay)->setVisible(showOverlay);
    getChildByTag(kTagTransition)->setVisible(showTransition);
    // The old labels go first, so each text tag stays on one child at most.
    removeChildByTag(kTagText);
    removeChildByTag(kTagText2);
    addText(text, size, pos, color, kTagText);
    addText(text2, size2, pos2, color, kTagText2);

    // A fade still running from the last message would cut this one short.
    stopActionByTag(kFadeActionTag);
    setOpacity(255);
    engine::Action* fade = engine::fadeTo(kFadeSeconds, 0);
    fade->setTag(kFadeActionTag);
    runAction(fade);
}

void Toast::addText(const std::string& text, float size, const engine::Vec2& pos, const engine::Color3B& color,
                    int tag) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size, {}, engine::TextHAlignment::Center,
                                                        engine::TextVAlignment::Top);
    // Without a label the rest of the message is still shown.
    if (!label) return;
    label->setColor(color);
    label->setNormalizedPosition(pos);
    addChild(label, 0, tag);
}
