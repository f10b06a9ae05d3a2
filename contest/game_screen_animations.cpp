/*
 * Plays the auction's visible and audible reactions and the closing sequence. An expression picks
 * a row of one table, and the acting panel picks the column in it, which gives the figure's
 * animation, its sound and what the other figure suffers. The remaining effects are short action
 * sequences that end by themselves on the node they are given. At the end of the game gameOver
 * slides the screen apart and hands the game to the results once.
 */
#include "contest/game_screen.hpp"

#include <array>

#include "client/global.hpp"
#include "contest/game_screen_nodes.hpp"
#include "contest/results.hpp"
#include "engine/actions.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/skeleton_animation.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/util_sound.hpp"

using namespace game_screen_nodes;

namespace {

constexpr int kTrack = 0;
constexpr const char* kIdle = "casual";
constexpr int kShakes = 5;
constexpr float kShakeStep = 15;
constexpr float kShakeSeconds = 0.02f;
constexpr int kWoundBlinks = 2;
constexpr int kGlowBlinks = 3;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kFlashHoldSeconds = 1;
constexpr float kFlashFadeSeconds = 1;
constexpr float kBurstSeconds = 1;
constexpr const char* kWinParticles = "particles/win_explosion.plist";
constexpr const char* kWinParticlesPicture = "particles/win_explosion.png";
constexpr engine::Vec2 kLotCentre{540, 1290};
constexpr float kOutroPauseSeconds = 0.5f;
constexpr float kDraftCompleteSeconds = 1.5f;

// What each panel's figure plays and sounds for an expression, and what the other panel plays
// when the expression hits it (empty: nothing).
struct Expression {
    // Index 0 is used when the signed-in user acts and index 1 when the opponent does, the same
    // order as the panels.
    std::array<const char*, GameScreen::kPanelCount> animation;
    std::array<const std::string*, GameScreen::kPanelCount> sound;
    const char* hurt;
};

// Rows are found by the numeric value of animationExpressions, so a new value needs its row at the
// same place. Sounds are held by address, so building the table doesn't read strings that may not
// be constructed yet. In the MONEY row the user's figure plays "money" with a sound, while the
// opponent's plays "bid" in silence.
const std::array<Expression, 7> kExpressions{{
    {{nullptr, nullptr}, {nullptr, nullptr}, nullptr},
    {{"bid", "bid"}, {&kSoundBid, &kSoundBid}, nullptr},
    {{"winning", "winning"}, {&kSoundLotWon, &kSoundLotLost}, nullptr},
    {{"money", "bid"}, {&kSoundPayday, nullptr}, nullptr},
    {{"buzzer", "bid"}, {&kSoundBuzzerBeater, nullptr}, nullptr},
    {{"freeze", "freeze"}, {&kSoundFreezeOut, &kSoundFreezeOut}, "freeze_hurt"},
    {{"steal", "steal"}, {&kSoundPickpocket, &kSoundPickpocket}, "energy_hit"},
}};

// The idle loop is queued behind the one-shot animation on the same track, so the figure falls
// back to it instead of freezing on the last frame.
void playOnce(engine::SkeletonAnimation* figure, const char* animation) {
    if (!figure || !animation) return;
    figure->setAnimation(kTrack, animation, false);
    figure->addAnimation(kTrack, kIdle, true);
}

// Each round sets full opacity again, since an earlier fade may have left the sprite transparent.
// The last step is a hide, so the sprite ends up invisible. Three rounds of 0.1 s shown and 0.1 s
// gone take 0.6 s.
engine::FiniteAction* blink(unsigned times, float shownSeconds, float goneSeconds) {
    return engine::repeat(engine::sequence({engine::show(), engine::fadeTo(0, 255), engine::delayTime(shownSeconds),
                                            engine::hide(), engine::delayTime(goneSeconds)}),
                          times);
}

}  // namespace

void GameScreen::animateAvatar(int panel, animationExpressions expression, bool blocked) {
    const auto row = static_cast<std::size_t>(expression);
    // A panel of -1, the answer for a user with no panel, ends here before it can index anything.
    if (panel < 0 || panel >= kPanelCount || row >= kExpressions.size()) return;
    const Expression& act = kExpressions[row];
    const auto index = static_cast<std::size_t>(panel);
    playOnce(panels[index].figure, act.animation[index]);
    if (act.sound[index]) Util::soundEffect(*act.sound[index]);
    // Being blocked spares the other figure its hurt animation only; the acting figure has already
    // played and sounded. The 1 - index relies on there being exactly two panels.
    if (act.hurt && !blocked) playOnce(panels[1 - index].figure, act.hurt);
    if (expression == animationExpressions::MONEY && panel == 0 && dock.moneyGlow) {
        dock.moneyGlow->stopAllActions();
        dock.moneyGlow->runAction(blink(kGlowBlinks, kBlinkSeconds, kBlinkSeconds));
    }
}

void GameScreen::preloadWinnerLightning() { engine::TextureCache::instance().addImage(kWinParticlesPicture); }

void GameScreen::animateWinnerLightning() {
    // A flash still fading from the last win is stopped and brought back to full opacity, or the
    // old fade would go on dimming the new one.
    if (engine::Sprite* flash = lotCard.winnerFlash) {
        flash->stopAllActions();
        flash->setVisible(true);
        flash->setOpacity(255);
        flash->runAction(engine::sequence({engine::delayTime(kFlashHoldSeconds), engine::fadeOut(kFlashFadeSeconds)}));
    }
    engine::ParticleSystem* burst = engine::ParticleSystem::create(kWinParticles);
    if (!burst) return;
    burst->setName("winExplosion");
    burst->setTexture(engine::TextureCache::instance().addImage(kWinParticlesPicture));
    burst->setPosition(kLotCentre);
    board->addChild(burst);
    // The burst removes itself after a second, so bursts don't pile up on the board over a game.
    burst->runAction(engine::sequence({engine::delayTime(kBurstSeconds), engine::removeSelf()}));
}

void GameScreen::animateObjectWounded(engine::Sprite* sprite, engine::Node* node) {
    if (sprite) {
        sprite->setVisible(true);
        sprite->runAction(blink(kWoundBlinks, kBlinkSeconds, 2 * kBlinkSeconds));
    }
    if (node) {
        // The steps of -15, +15, +15 and -15 add up to zero, so the node comes to rest where it
        // began. Five rounds of four 0.02 s steps shake it for 0.4 s.
        node->runAction(engine::repeat(engine::sequence({engine::moveBy(kShakeSeconds, {-kShakeStep, 0}),
                                                         engine::moveBy(kShakeSeconds, {kShakeStep, 0}),
                                                         engine::moveBy(kShakeSeconds, {kShakeStep, 0}),
                                                         engine::moveBy(kShakeSeconds, {-kShakeStep, 0})}),
                                       kShakes));
    }
}

// The label is left at scale s2, so that should be its resting scale. Stopping its actions first
// keeps two quick changes from pulling the scale in different directions.
void GameScreen::animateTextChange(engine::Node* label, float d1, float s1, float d2, float s2) {
    if (!label) return;
    label->stopAllActions();
    label->runAction(engine::sequence({engine::scaleTo(d1, s1), engine::scaleTo(d2, s2)}));
}

// At the end the label is still visible but fully transparent, so whoever shows it again must
// restore its opacity or fade it in.
void GameScreen::animateUserInfoDisplay(engine::Node* label, float fadeIn, float fadeOut) {
    if (!label) return;
    label->setVisible(true);
    label->stopAllActions();
    label->runAction(engine::sequence({engine::fadeIn(fadeIn), engine::fadeOut(fadeOut)}));
}

void GameScreen::gameOver() {
    // A second announcement would open a second results screen.
    if (gameEnded) return;
    gameEnded = true;
    board->runAction(engine::moveTo(kSlideSeconds, {0, 2 * visibleSize.height}));
    // The dock's action drives the rest of the ending: 0.5 s pause, 0.5 s slide, 0.5 s pause, then
    // the closing text for 1.5 s, so the results open 3 s after the call. Stopping the dock's
    // actions before then would keep them from opening.
    dock.node->runAction(engine::sequence({
        engine::delayTime(kOutroPauseSeconds),
        engine::moveTo(kSlideSeconds, {0, -2 * visibleSize.height}),
        engine::delayTime(kOutroPauseSeconds),
        engine::callFunc([this] {
            setShown(draftComplete, true);
            pop(draftComplete, 1.4f, 0.2f);
        }),
        engine::delayTime(kDraftCompleteSeconds),
        engine::callFunc([this] { handOverToResults(); }),
    }));
}

void GameScreen::handOverToResults() {
    Results* results = Results::create(sport());
    if (results) results->setResults(game);
    Util::soundStopAuctionMusic();
    Global::replaceScene(results);
}
