/*
 * Stacks a head sprite over a ring sprite in one square node and swaps their pictures as the card
 * changes. setTier touches only the ring and setImg only the head, while setLot sets the head and
 * returns the ring to unowned, so call setTier after setLot.
 */
#include "ui/lot_icon.hpp"

#include "engine/services/sprite_frame_cache.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_text.hpp"

LotIcon* LotIcon::create() {
    return engine::make<LotIcon>();
}

bool LotIcon::init() {
    if (!Node::init()) return false;
    ring = engine::Sprite::create(Tex::kLotRingUnowned);
    head = engine::Sprite::createWithSpriteFrameName("playertile_player.png");
    if (!ring || !head) return false;
    setContentSize({kSize, kSize});
    setAnchorPoint({0.5f, 0.5f});
    const engine::Vec2 centre(kSize / 2, kSize / 2);
    ring->setPosition(centre);
    head->setPosition(centre);
    // The ring goes in first so that the head draws over it.
    addChild(ring);
    addChild(head);
    return true;
}

void LotIcon::setTier(PlayerTier, CardTier tier, bool owned) {
    if (!owned) {
        ring->setTexture(Tex::kLotRingUnowned);
        return;
    }
    // An owned card whose tier has no ring is logged and shown as unowned.
    if (auto it = Tex::kLotRingsOwned.find(tier); it != Tex::kLotRingsOwned.end()) {
        ring->setTexture(it->second);
        return;
    }
    gameLog().error("Bad card tier of {} passed to setTier", vtos(tier));
    ring->setTexture(Tex::kLotRingUnowned);
}

void LotIcon::setImg(Sport, const LotBase& lot) {
    // Ann O'Neil, for example, becomes "ann_oneil_head.png".
    const std::string frame = Tex::getLotFilebase(lot.firstName, lot.lastName) + "_head.png";
    if (engine::SpriteFrameCache::instance().getSpriteFrameByName(frame)) head->setSpriteFrame(frame);
}

void LotIcon::setLot(Sport sport, const LotBase& lot) {
    setImg(sport, lot);
    ring->setTexture(Tex::kLotRingUnowned);
}
