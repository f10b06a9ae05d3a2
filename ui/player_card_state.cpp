/*
 * Runs the card's condition as a small state machine drawn as one overlay child. applyInitialState
 * picks the first state from the record, and setState swaps overlays and starts the once-a-second
 * tick for states with a countdown. Each tick works out the time left from the clock again, and at
 * zero moves the card on through setState. A table maps each state to its overlay, and a state
 * without a row shows none.
 */
#include <algorithm>
#include <limits>

#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_time.hpp"
#include "ui/player_card.hpp"

namespace {

using CardState = PlayerCard::CardState;

// These two tags are looked up among the overlay's children, while the tags in kOverlays belong to
// the card's own children, so the two sets cannot clash.
constexpr int kCountdownTag = 1;
constexpr int kCheckmarkTag = 3;
constexpr const char* kTickKey = "cooldown";
constexpr const char* kOverlayFont = "fonts/Agency_FB_Bold.ttf";
constexpr float kCountdownFontSize = 80;
constexpr float kCaptionFontSize = 100;

struct Overlay {
    CardState state;
    // The cooling and both training states share tag 2, so the old overlay has to be removed
    // before the next one is looked up.
    int tag;
    const char* picture;
    // Shown on the overlay: a live countdown, a caption or the checkmark.
    bool countdown;
    const char* caption;
    bool checkmark;
};

// The cool-down picture is chosen at show time, since it follows showSpeedUp.
constexpr Overlay kOverlays[] = {
    {CardState::COOLDOWN, 2, "cooldown.png", true, nullptr, false},
    {CardState::TRAINING, 2, "training_overlay.png", true, nullptr, false},
    {CardState::TRAINED, 2, "training_overlay.png", false, nullptr, true},
    {CardState::OFF_DAY, 4, "not_playing.png", false, "OFF DAY", false},
    {CardState::PLAYING, 5, "not_playing.png", false, "PLAYING", false},
};

// Returns null for NONE, which has no row. The pointer refers to the static table, so it stays
// valid.
const Overlay* overlayOf(CardState state) {
    for (const Overlay& overlay : kOverlays)
        if (overlay.state == state) return &overlay;
    return nullptr;
}

// Saturating, so that a cool-down from the server can never overflow the sum.
std::int64_t secondsBetween(std::int64_t from, std::int64_t seconds, std::int64_t now) {
    // From 1000 with 60 seconds at time 1045, the end is 1060 and 15 are left; at 1100 the result
    // is -40, which getCooldownRemaining raises to 0. A sum too large for the type is held at its
    // maximum, and one too far below zero becomes 0.
    std::int64_t end = 0;
    if (__builtin_add_overflow(from, seconds, &end)) end = seconds > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    std::int64_t left = 0;
    if (__builtin_sub_overflow(end, now, &left)) left = end > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    return left;
}

engine::Label* overlayLabel(const std::string& text, float fontSize) {
    return engine::Label::createWithTTF(text, kOverlayFont, fontSize);
}

// The overlay with what it shows besides the countdown, on top of the card.
engine::Node* addOverlay(engine::Node& card, const Overlay& shape, bool speedUp) {
    // The speed-up picture replaces the one in the table.
    auto* overlay = engine::Sprite::create(speedUp ? "cooldown_speedup.png" : shape.picture);
    if (!overlay) return nullptr;
    overlay->setTag(shape.tag);
    overlay->setPosition(card.getContentSize().width / 2, card.getContentSize().height / 2);
    card.addChild(overlay);
    const engine::Size& size = overlay->getContentSize();
    if (shape.caption) {
        if (auto* caption = overlayLabel(shape.caption, kCaptionFontSize)) {
            caption->setPosition(size.width / 2, size.height / 2 + 35);
            overlay->addChild(caption);
        }
    }
    if (shape.checkmark) {
        if (auto* checkmark = engine::Sprite::create("train_checkmark.png")) {
            checkmark->setTag(kCheckmarkTag);
            checkmark->setPosition(size.width / 2, size.height / 2 - 50);
            overlay->addChild(checkmark);
        }
    }
    return overlay;
}

}  // namespace

std::int64_t PlayerCard::getCooldownRemaining() const {
    // fetchTime is unsigned, so it is capped before the cast; a larger value would otherwise turn
    // negative.
    const auto from = static_cast<std::int64_t>(std::min<std::uint64_t>(fetchTime, std::numeric_limits<std::int64_t>::max()));
    return std::max<std::int64_t>(0, secondsBetween(from, card.coolDown, static_cast<std::int64_t>(cur_time() / 1000)));
}

// A training card with time left is TRAINING, and with none left TRAINED. A card that is neither
// training nor cooling keeps the NONE set by setCard.
void PlayerCard::applyInitialState() {
    const bool training = card.training != 0;
    if (getCooldownRemaining() >= 1)
        setState(training ? CardState::TRAINING : CardState::COOLDOWN);
    else if (training)
        setState(CardState::TRAINED);
}

void PlayerCard::stopCountdown() { unschedule(kTickKey); }

void PlayerCard::setState(CardState next) {
    // The tick and the overlay of the old state go before state is overwritten, since removal
    // looks up the tag of the old state. If TRAINING's overlay stayed when TRAINED came,
    // showOverlay would find it under the shared tag and reuse it without a checkmark.
    stopCountdown();
    removeOverlayOf(state);
    state = next;
    // The panel is drawn with byPlayerTier false just when stateOn is set and the state is not
    // NONE.
    redrawStarPanel(next == CardState::NONE || !stateOn);
    // With stateOn off the state is still recorded, but nothing is drawn and no tick is scheduled.
    if (!stateOn || !overlayOf(next)) return;
    showOverlay();
}

void PlayerCard::removeOverlayOf(CardState shown) {
    if (const Overlay* overlay = overlayOf(shown)) removeChildByTag(overlay->tag);
}

void PlayerCard::redrawStarPanel(bool byPlayerTier) {
    // There is no panel until setCard has built one, yet setState is public and can be called
    // before that.
    if (!starPanel) return;
    starPanel->setTexture(Tex::getCardStarPanel(static_cast<CardTier>(cardTierOfLevel(card.level)), card.athlete.tier,
                                                byPlayerTier));
}

void PlayerCard::showOverlay() {
    // Dereferenced without a test because setState returns early for a state that has no row. Any
    // new caller must check the same.
    const Overlay& shape = *overlayOf(state);
    engine::Node* overlay = getChildByTag(shape.tag);
    if (!overlay) overlay = addOverlay(*this, shape, state == CardState::COOLDOWN && showSpeedUp);
    if (!overlay) return;
    overlay->setVisible(true);
    if (shape.countdown) {
        showCountdown(*overlay);
        // Scheduled under kTickKey so that stopCountdown can find it. The last tick ends the
        // schedule itself, by way of update and setState.
        schedule([this](float) { update(); }, 1.0f, kTickKey);
    }
}

void PlayerCard::showCountdown(engine::Node& overlay) {
    engine::Node* countdown = overlay.getChildByTag(kCountdownTag);
    if (!countdown) {
        // The label starts with the current time left, so it is right before the first tick
        // arrives.
        auto* label = overlayLabel(Util::secs_to_str(getCooldownRemaining()), kCountdownFontSize);
        if (!label) return;
        label->enableOutline(engine::kColor4Black, 2);
        label->setTag(kCountdownTag);
        const engine::Size& size = overlay.getContentSize();
        label->setPosition(size.width / 2, size.height / 2 - 50);
        overlay.addChild(label);
        countdown = label;
    }
    countdown->setVisible(true);
}

void PlayerCard::update() {
    // Computed from the clock and not counted down, so late or missed ticks do not make the
    // display drift.
    const std::int64_t left = getCooldownRemaining();
    if (left > 0) {
        if (!stateOn) return;
        const Overlay* shape = overlayOf(state);
        engine::Node* overlay = shape ? getChildByTag(shape->tag) : nullptr;
        // A missing overlay or label just skips the text; the tick goes on, so the change of state
        // at zero still happens.
        if (auto* countdown = overlay ? dynamic_cast<engine::Label*>(overlay->getChildByTag(kCountdownTag)) : nullptr)
            countdown->setString(Util::secs_to_str(left));
        return;
    }
    // A finished cool-down clears the card, while any other state ends as TRAINED. Both go through
    // setState, which also stops this tick.
    setState(state == CardState::COOLDOWN ? CardState::NONE : CardState::TRAINED);
}
