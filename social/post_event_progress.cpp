/*
 * Shows a rank pop-up in which the trophy count runs from the start of the previous rank to the
 * amount in the wallet. init builds the background, the wallet bar and the touch handler;
 * setTrophies adds the rest and starts one action sequence that counts, swaps in the current rank
 * and fades in the next one. The step after the count sets `ready`, which lets onTouch open home,
 * and `leaving` then blocks further touches. The line about missing trophies runs on a timer of
 * its own.
 */
#include "social/post_event_progress.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/actions.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_text.hpp"
#include "platform/google_sign_in.hpp"
#include "ui/node_builders.hpp"
#include "ui/user_details.hpp"
#include "ui/screen_touches.hpp"

namespace {

const std::string kHelveticaFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
constexpr float kRankY = 960;
constexpr float kNextRankY = 540;
constexpr float kCountY = 850;
constexpr float kEarnY = 380;
constexpr float kIconGap = 20;
constexpr float kIconScale = 1.5f;
constexpr float kCountRun = 1.0f;
constexpr float kPopScale = 2.0f;
constexpr float kPopBack = 0.2f;
constexpr float kNextRankWait = 1.0f;
constexpr float kEarnWait = 2.0f;
constexpr float kFadeIn = 2.0f;

// The count at which the given rank ends and the next one begins, so a rank's own start is the
// threshold of the rank below it.
std::int32_t threshold(UserRank rank) { return lookup(kTrophyThresholds, rank); }

}  // namespace

const std::array<std::string, 6> PostEventProgress::kRankAchievementIds{"", VANTRY_RANK_ACHIEVEMENT_IDS};

PostEventProgress* PostEventProgress::create() { return createScreen<PostEventProgress>(); }

bool PostEventProgress::init() {
    if (!setUp()) return false;
    ui::addSprite(*this, Tex::kHomescreenImg, {visibleSize.width / 2, visibleSize.height / 2});
    walletBar = UserDetails::create(false, true, true, true, false);
    if (!walletBar) return false;
    addChild(walletBar);
    leaving = false;
    ui::onEveryTouch(*this, [this] { onTouch(); });
    return true;
}

void PostEventProgress::onTouch() {
    if (!ready || leaving) return;
    leaving = true;
    Global::routes.home.open(HomeOpening{});
}

void PostEventProgress::setTrophies(UserRank previous, UserRank current) {
    const float midX = visibleSize.width / 2;
    // A fall in rank counts as no gain: it gets the plain picture, no pop and the line about
    // missing trophies.
    const bool rankedUp = current > previous;
    // Read once here, so the wallet has to hold the new amount before setTrophies is called.
    const int trophies = amountOf(Global::rws, RewardType::TROPHIES);
    popup = ui::addSprite(*this, rankedUp ? "popup_progression.png" : "popup_progression_norank.png",
                          {midX, visibleSize.height / 2});
    rankLabel = ui::addLabel(*this, lookup(kRankNames, previous), kHelveticaFont, 70, {midX, kRankY});

    nextRankLayer = engine::Layer::create();
    if (nextRankLayer) {
        nextRankLayer->setCascadeOpacityEnabled(true);
        // Transparent as well as hidden, so that it fades in when shown.
        nextRankLayer->setVisible(false);
        nextRankLayer->setOpacity(0);
        addChild(nextRankLayer);
        const std::string next =
            current == UserRank::GOAT ? "NONE" : lookup(kRankNames, static_cast<int>(current) + 1);
        ui::addLabel(*nextRankLayer, next, kHelveticaFont, 85, {midX, kNextRankY});
    }

    // From ELITE the count starts at ALL_PRO's threshold, 1000. ROOKIE has no rank below it and
    // starts at 0, which also keeps the index from going negative.
    countStart = previous == UserRank::ROOKIE
                     ? 0.0f
                     : static_cast<float>(threshold(static_cast<UserRank>(static_cast<int>(previous) - 1)));
    countLabel = ui::addLabel(*this, vtos(threshold(current)), kHelveticaFont, 90, {midX, kCountY});
    if (countLabel) countLabel->setVerticalAlignment(engine::TextVAlignment::Bottom);
    trophyIcon = ui::addSprite(*this, lookup(Tex::kRewardIcons, RewardType::TROPHIES), {0, 0});
    if (trophyIcon) {
        // The anchor is the icon's top right corner, the point that placeIcon sets.
        trophyIcon->setAnchorPoint({1, 1});
        trophyIcon->setScale(kIconScale);
        if (countLabel) placeIcon();
    }

    // The callbacks below use the labels without a check, so the sequence starts only when all of
    // them exist.
    if (nextRankLayer && countLabel && rankLabel) {
        // Runs on the layer because show and fadeIn act on the node that runs them.
        nextRankLayer->runAction(engine::sequence({
            engine::floatTween(countStart, static_cast<float>(trophies), kCountRun,
                               [this](float value) {
                                   // The icon follows each new text, since the label's left edge
                                   // moves as the number grows wider.
                                   countLabel->setString(vtos(truncateSaturated<int>(value)));
                                   placeIcon();
                               }),
            engine::callFunc([this, current, rankedUp, trophies] {
                rankLabel->setString(lookup(kRankNames, current));
                if (rankedUp) {
                    rankLabel->setScale(kPopScale);
                    rankLabel->runAction(engine::scaleTo(kPopBack, 1.0f));
                }
                // Writes the exact integer, as the running value went through float and
                // truncation.
                countLabel->setString(vtos(trophies));
                placeIcon();
                ready = true;
            }),
            engine::delayTime(kNextRankWait),
            engine::show(),
            engine::fadeIn(kFadeIn),
        }));
    }
    if (!rankedUp && current != UserRank::GOAT) addEarnLine(current, trophies);

    // Stored as soon as the pop-up is built, without waiting for the animation or a tap.
    Setting::set(Setting::kLastChallenge, static_cast<std::int32_t>(current));
    // The range also keeps the index inside the array of six ids, of which the first is empty.
    if (GoogleSignInInterface::isGoogleConnected() && current >= UserRank::SEMI_PRO && current <= UserRank::MVP)
        GoogleSignInInterface::unlockAchievement(kRankAchievementIds[static_cast<std::size_t>(current)]);
}

// At GOAT there is no rank to earn, and the amount would be negative.
void PostEventProgress::addEarnLine(UserRank current, int trophies) {
    // ALL_PRO ends at 1000, so 800 trophies leave 200 to earn.
    const int missing = saturatingSubtract(threshold(current), trophies);
    earnLabel = ui::addLabel(*this, "EARN " + Util::getFormattedAmtStr(missing) + " MORE TROPHIES TO RANK UP",
                             kHelveticaFont, 40, {visibleSize.width / 2, kEarnY});
    if (!earnLabel) return;
    earnLabel->setVisible(false);
    earnLabel->setOpacity(0);
    earnLabel->runAction(engine::sequence({engine::delayTime(kEarnWait), engine::show(), engine::fadeIn(kFadeIn)}));
}

// Needs countLabel, which the callers have checked. The icon's corner goes 20 left of the text and
// level with its top.
void PostEventProgress::placeIcon() {
    if (!trophyIcon) return;
    const engine::Rect box = countLabel->getBoundingBox();
    trophyIcon->setPosition(box.getMinX() - kIconGap, box.getMaxY());
}
