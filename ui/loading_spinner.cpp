/*
 * Builds a wheel sprite that fades in while it turns without end. Both actions start in init(),
 * not when the owner shows the node.
 */
#include "ui/loading_spinner.hpp"

#include "engine/actions.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"

namespace {

constexpr float kSecondsPerTurn = 1.0f;
constexpr float kFadeInSeconds = 0.5f;

}  // namespace

LoadingSpinner* LoadingSpinner::create() {
    return engine::make<LoadingSpinner>();
}

bool LoadingSpinner::init() {
    if (!Node::init()) return false;
    engine::Sprite* wheel = engine::Sprite::create(Tex::kLoading);
    if (!wheel) return false;
    // Starts fully clear, so the fade has the whole range to climb.
    wheel->setOpacity(0);
    wheel->runAction(engine::repeatForever(engine::rotateBy(kSecondsPerTurn, 360)));
    wheel->runAction(engine::fadeIn(kFadeInSeconds));
    addChild(wheel);
    return true;
}
