/*
 * Runs the reveal of received packs as a small state machine held in stage. fill stores the packs
 * and shows the closed pack, a tap starts the opening animation, and from then on
 * displayCardFacedDown and displayCardFacedUp alternate until cardIndex reaches the number of
 * cards. Taps, the frame timer in update and the callbacks of the animations all move the stage,
 * and onTouch and update act according to it. cardIndex advances in the face-up half, and
 * executeNextStage reads it to choose between another turn and leaving.
 */
#include "collection/card_pack_screen.hpp"

#include <climits>
#include <utility>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "collection/card_pack_contents.hpp"
#include "collection/collection_widgets.hpp"
#include "collection/shop_screen.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/saturating.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "ui/screen_touches.hpp"

using namespace collection_widgets;

namespace {

constexpr float kCaptionY = 1750;
constexpr float kCaptionScale = 0.5556f;
constexpr float kPackWait = 1.1f;
constexpr float kFlashTime = 0.1f;
constexpr float kAutoTurnDelay = 0.1f;
constexpr float kProgressBarScale = 1.18f;
constexpr std::uint8_t kFtueServerPacks = 4;

}  // namespace

CardPackScreen* CardPackScreen::create() { return createScreen<CardPackScreen>(); }

CardPackScreen* CardPackScreen::create(std::vector<CardPack> packs, CardPackType type, CardPackPage page,
                                       UserRank rank) {
    CardPackScreen* screen = create();
    // fill draws into the layers that init has made, so it runs after a successful create and is
    // skipped on null.
    if (screen) screen->fill(std::move(packs), type, page, rank);
    return screen;
}

bool CardPackScreen::init() {
    if (!setUp()) return false;
    stage = kStageNone;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    addSprite(*this, Tex::kHomescreenImg, centre);
    addSprite(*this, "au_gamewinner_greyarea.png", centre);
    packLayer = engine::Layer::create();
    cardLayer = engine::Layer::create();
    if (!packLayer || !cardLayer) return false;
    addChild(packLayer);
    addChild(cardLayer);
    // Taps are taken by the screen as a whole; the pack and card back buttons get no callback of
    // their own.
    ui::onEveryTouch(*this, [this] { onTouch(); });
    scheduleUpdate();
    return true;
}

void CardPackScreen::fill(std::vector<CardPack>&& given, CardPackType type, CardPackPage page, UserRank rank) {
    packs = std::move(given);
    packType = type;
    returnPage = page;
    userRank = rank;
    // The cards become one list across packs, while packs stays a member because
    // displayCardFacedUp totals the coins and stacks from it. The members have to be set before
    // displayPack, which reads returnPage.
    cards = takePackCards(packs);
    faceUpSteps = 0;
    cardIndex = 0;
    if (!cards.empty()) displayPack(type);
}

void CardPackScreen::onTouch() {
    // During a turn a tap merely ends the wait early: the animation goes on, and a second tap is
    // needed to move to the next card. While the pack is opening, or before anything is shown,
    // taps are ignored.
    switch (stage) {
        case kStagePackShown:
            Util::soundEffect("sound/openpack.mp3");
            openPack();
            break;
        case kStageFaceDown: displayCardFacedUp(); break;
        case kStageTurning: stage = kStageWaiting; break;
        case kStageWaiting: executeNextStage(); break;
        case kStageNone:
        case kStageOpening: break;
    }
}

void CardPackScreen::update(float dt) {
    // Nothing to reveal: there would be no way out of an empty screen.
    if (cards.empty()) {
        executeNextStage();
        return;
    }
    // The countdown restarts whenever the stage is not waiting, so a card gets its full two
    // seconds after its turn, or after the tap that cut the turn short.
    if (stage != kStageWaiting) {
        autoAdvanceTimer = kAutoAdvanceMs;
        return;
    }
    // dt is in seconds and the timer in whole milliseconds, with the fraction dropped on each
    // frame: a frame of 1/60 s takes 2000 to 1983.33, stored as 1983.
    autoAdvanceTimer = truncateSaturated<std::int64_t>(static_cast<float>(autoAdvanceTimer) - dt * 1000);
    if (autoAdvanceTimer < 0) {
        autoAdvanceTimer = kAutoAdvanceMs;
        executeNextStage();
    }
}

void CardPackScreen::displayPack(CardPackType type) {
    stage = kStagePackShown;
    cardLayer->removeAllChildren();
    if (engine::Layer* caption = engine::Layer::create()) {
        if (engine::Label* text =
                engine::Label::createWithBMFont("fonts/AvenirNextLTPro-BoldItalic.fnt", "TAP TO OPEN YOUR CARD PACK!")) {
            text->setScale(kCaptionScale);
            text->setPosition(visibleSize.width / 2, kCaptionY);
            caption->addChild(text);
        }
        packLayer->addChild(caption, 0, kTagCaption);
    }
    // An unknown type draws no pack; the reveal still runs.
    if (engine::Button* pack = addButton(*packLayer, packPicture(type), {visibleSize.width / 2, visibleSize.height / 2},
                                         0, nullptr)) {
        // A button that swallowed the touch could keep it from onTouch, which is what opens the
        // pack.
        pack->setSwallowTouches(false);
        pack->setTag(kTagPack);
        const engine::Size& size = pack->getContentSize();
        addParticles(*pack, "particles/cardpack_open_glow", {size.width / 2, size.height / 2}, -1);
    }
    if (returnPage == CardPackPage::HOME_SERVER_PACKS) Analytics::ftue(kFtueServerPacks);
}

void CardPackScreen::openPack() {
    stage = kStageOpening;
    addParticles(*packLayer, "particles/pack_implode", {visibleSize.width / 2, visibleSize.height / 2}, -1);
    engine::Node* pack = packLayer->getChildByTag(kTagPack);
    // With no pack node there is nothing to carry the animation, so the first card back appears at
    // once. Otherwise it appears after 1.1 + 0.1 = 1.2 seconds.
    if (!pack) {
        displayCardFacedDown();
        return;
    }
    pack->runAction(engine::sequence({
        engine::delayTime(kPackWait),
        engine::hide(),
        engine::callFunc([this] {
            if (engine::Sprite* flash =
                    addSprite(*packLayer, "flash.png", {visibleSize.width / 2, visibleSize.height / 2}))
                flash->setTag(kTagFlash);
        }),
        engine::delayTime(kFlashTime),
        engine::callFunc([this] {
            if (engine::Node* flash = packLayer->getChildByTag(kTagFlash)) flash->runAction(engine::fadeOut(kFlashTime));
            displayCardFacedDown();
        }),
    }));
}

void CardPackScreen::displayCardFacedDown() {
    stage = kStageFaceDown;
    // Clears what came before: the pack with its caption and flash, and the previous back with the
    // card or reward on it. cardBack is assigned anew right after, so it does not keep pointing at
    // the removed button.
    packLayer->removeAllChildren();
    cardLayer->removeAllChildren();
    cardBack = addButton(*cardLayer, "cardback.png", {visibleSize.width / 2, visibleSize.height / 2}, INT_MAX, nullptr);
    if (cardBack) {
        cardBack->setSwallowTouches(false);
        // The card turns by itself unless a tap turned it first.
        cardBack->runAction(engine::sequence({engine::delayTime(kAutoTurnDelay), engine::callFunc([this] {
                                                  if (stage == kStageFaceDown) displayCardFacedUp();
                                              })}));
    }
    // The card about to be turned already counts, so the last one fills the bar: with three cards
    // it reads 33.3, 66.7 and 100. A coin or stack turn leaves cardIndex alone, so the bar stands
    // still after it.
    const float percent = static_cast<float>(cardIndex + 1) * 100 / static_cast<float>(cards.size());
    if (engine::LoadingBar* bar = engine::LoadingBar::create("tournament_milestone_bar.png", percent)) {
        bar->setAnchorPoint({0, 0});
        bar->setPosition(0, 0);
        bar->setScale(kProgressBarScale);
        cardLayer->addChild(bar, INT_MAX);
    }
}

void CardPackScreen::executeNextStage() {
    // cardIndex already points past the card on show, so once it equals the size that card was the
    // last.
    if (cardIndex < cards.size()) {
        displayCardFacedDown();
        return;
    }
    leave();
}

void CardPackScreen::leave() {
    if (leaving) return;
    leaving = true;
    if (returnPage == CardPackPage::SHOP)
        Global::replaceScene(ShopScreen::create());
    else
        Global::routes.home.open(HomeOpening{});
}
