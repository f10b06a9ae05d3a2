/*
 * Turns a card's XP into the progress text and the XP bar, and animates a gain. The level table
 * gives each level's start and span, from which the bar's percentage is worked out in whole
 * numbers. addXPBar creates the bar, addXP steps it upwards, and both end in cardXPIncreased,
 * which marks a full bar. The methods share xpBar, where null means that the card has no bar.
 */
#include <algorithm>

#include "engine/actions.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/util_text.hpp"
#include "ui/player_card.hpp"

namespace {

// Level n has its start at index n - 1, so the top level has no next entry and therefore no span.
// Callers rule out level 0 and the top level before they look up a span.
constexpr int kMaxLevel = static_cast<int>(kCardXPLevels.size());
constexpr int kCompleteMarkTag = 0;
constexpr float kBarY = 30;
// The bar moves a quarter of a percent per step, so it is full after this many.
constexpr std::int64_t kStepsPerFullBar = 400;
// A quarter is exact in binary, so the steps add up without rounding error and a bar can land on
// exactly 100.
constexpr float kStepPercent = 0.25f;

bool isMaxed(int level) { return level >= kMaxLevel; }

std::int64_t levelStart(int level) { return kCardXPLevels[static_cast<std::size_t>(level - 1)]; }

// Levels 1 to 29 only.
std::int64_t levelSpan(int level) { return levelStart(level + 1) - levelStart(level); }

}  // namespace

std::string PlayerCard::getProgress(std::uint8_t level, int xp) {
    if (level == 0) return "";
    if (isMaxed(level)) return "MAX LEVEL!";
    return vtos(xp - levelStart(level)) + "/" + vtos(levelSpan(level));
}

// For level 12 at 15000 XP this is 1000 * 100 / 4000 = 25.
int PlayerCard::getAdjustedXP(int xp) const {
    if (card.level == 0) return 0;
    if (isMaxed(card.level)) return 100;
    return static_cast<int>((xp - levelStart(card.level)) * 100 / levelSpan(card.level));
}

// The fraction is dropped: a gain of 1516 in a level of 4000 gives 37, and 39 gives 0.
int PlayerCard::getAdjustedAdditionXP(int gain) const {
    if (card.level == 0) return 0;
    if (isMaxed(card.level)) return 100;
    return static_cast<int>(std::int64_t{gain} * 100 / levelSpan(card.level));
}

void PlayerCard::addXPBar() {
    // Reset first, so that the early returns leave null for the other methods to test.
    xpBar = nullptr;
    if (card.level == 0 || !levelBarOn) return;
    const int percent = getAdjustedXP(card.xp);
    xpBar = engine::LoadingBar::create("deck_playerbase_xp_bar.png", static_cast<float>(percent));
    if (!xpBar) return;
    xpBar->setPosition(getContentSize().width / 2, kBarY);
    xpBar->setCascadeOpacityEnabled(true);
    xpBar->setVisible(percent > 0 && !isMaxed(card.level));
    addChild(xpBar);
    // A bar created at 100 percent gets its mark here, as no animation will run for it.
    cardXPIncreased();
}

void PlayerCard::showLevelBar(bool on) {
    levelBarOn = on;
    if (xpBar) xpBar->setVisible(on);
}

void PlayerCard::addXP(int xp) {
    // Shows a bar that was hidden at 0 percent. The card's own XP is not changed here, only the
    // bar.
    showLevelBar(true);
    if (!xpBar) return;
    const std::int64_t steps = isMaxed(card.level) ? kStepsPerFullBar : 4 * std::int64_t{getAdjustedAdditionXP(xp)};
    if (steps <= 0) {
        // Nothing to animate, but a bar that is already full may still need its mark.
        cardXPIncreased();
        return;
    }
    // A gain of more than a whole level still fills the bar at the pace of the whole gain, but
    // stops stepping once it is full.
    const auto shownSteps = static_cast<unsigned>(std::min(steps, kStepsPerFullBar));
    engine::LoadingBar* bar = xpBar;
    // Each step waits 1/steps of a second, so 148 steps take about one second in all.
    auto* step = engine::sequence({engine::callFunc([bar] { bar->setPercent(bar->getPercent() + kStepPercent); }),
                                   engine::delayTime(1.0f / static_cast<float>(steps))});
    bar->runAction(engine::sequence({engine::repeat(step, shownSteps), engine::callFunc([this] { cardXPIncreased(); })}));
}

void PlayerCard::animateDuplicateCard(UserRank rank) { addXP(kXPBoostsByPTier(card.athlete.tier, rank)); }

// Does nothing on a bar that has its mark, so repeated calls do not stack sprites.
void PlayerCard::cardXPIncreased() {
    if (!xpBar || xpBar->getPercent() < 100 || xpBar->getChildByTag(kCompleteMarkTag)) return;
    auto* complete = engine::Sprite::create("deck_playerbase_xp_bar_complete.png");
    if (!complete) return;
    const engine::Size& size = xpBar->getContentSize();
    complete->setPosition(size.width / 2, size.height / 2);
    complete->setTag(kCompleteMarkTag);
    xpBar->addChild(complete);
}
