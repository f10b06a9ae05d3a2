/*
 * Shows one card in a dialog with its boost, XP, rank and chart, and lets the user sell it or buy
 * a level for coins. init builds the parts once and leaves them hidden; setDialogBox then fills
 * them for a card and may request the recent games that setChart draws. The preview widget holds
 * the shown card, and the other methods read it back from there, so it has to be set before
 * anything is derived from it. Sales are passed to a callback and level-ups are sent as requests,
 * with completeUpgrade refreshing the dialog for the upgraded card.
 */
#include "collection/deck_dialog_box.hpp"

#include <climits>
#include <string>

#include "client/global.hpp"
#include "collection/collection_widgets.hpp"
#include "collection/deck_player_screen.hpp"
#include "collection/deck_rules.hpp"
#include "collection/shop_screen.hpp"
#include "engine/actions.hpp"
#include "engine/ref.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/player_card.hpp"
#include "ui/screen_touches.hpp"

using namespace collection_widgets;

namespace {

const engine::Vec2 kLeftMiddle{0, 0.5f};
const engine::Vec2 kRightMiddle{1, 0.5f};
const engine::Vec2 kCentreBottom{0.5f, 0};
const engine::Color3B kCaptionColour{kColourRed.r, kColourRed.g, kColourRed.b};
constexpr float kCaptionSize = 35;
constexpr float kValueSize = 70;
// The highest possible z order, so the flash and the nested dialogs are drawn above their
// siblings.
constexpr int kTopZ = INT_MAX;

constexpr float kTitleY = 1730;
constexpr float kTitleSize = 75;
constexpr float kTitleLimitX = 865;
constexpr float kAttributesX = 800;
const engine::Vec2 kCloseAt{990, 1745};

// A caption and the height of the value below it, both placed at kAttributesX. For kNextRank the
// value is the rank picture instead of a label.
struct Attribute {
    const char* caption;
    float captionY;
    float valueY;
};
constexpr Attribute kBoost{"STATS BOOST", 1580, 1505};
constexpr Attribute kNextRank{"NEXT RANK", 1360, 1265};
constexpr Attribute kPlayerXP{"PLAYER XP", 1120, 1045};
constexpr float kPointerY = 0.8f;

constexpr float kSellY = 220;
const engine::Vec2 kSellIconAt{620, 220};
constexpr float kSellIconScale = 0.5f;
constexpr float kSellStacksScale = 0.2f;
const engine::Vec2 kSellValueAt{630, 210};
constexpr float kAmountSize = 45;

constexpr float kLevelUpBlockY = 830;
constexpr float kLevelUpButtonX = 720;
constexpr float kPriceIconRight = 790;
constexpr float kPriceIconScale = 0.7f;
constexpr float kPriceLeft = 810;
constexpr float kPriceBelowMiddle = 10;
constexpr float kArrowBelowTop = 60;
constexpr float kArrowRise = 30;
constexpr float kArrowSeconds = 0.5f;
const engine::Vec2 kWalletCaptionAt{80, 790};
const engine::Vec2 kWalletIconAt{240, 798};
constexpr float kWalletIconScale = 0.6f;
const engine::Vec2 kWalletCoinsAt{275, 790};
constexpr float kWalletCoinsSize = 40;

const engine::Vec2 kPreviewAt{340, 1300};
const engine::Vec2 kChartAt{0, 175};
const engine::Vec2 kStatsBoostTutorialAt{540, 960};
constexpr float kFlashWait = 0.1f;
constexpr float kFlashFade = 0.1f;

std::string coinsIcon() { return lookup(Tex::kRewardIcons, RewardType::COINS); }

// Null passes straight through, so creating, anchoring and scaling can be chained and the caller
// tests the pointer once at the end.
template <class NodeType>
NodeType* anchored(NodeType* node, const engine::Vec2& anchor) {
    if (node) node->setAnchorPoint(anchor);
    return node;
}

template <class NodeType>
NodeType* scaled(NodeType* node, float scale) {
    if (node) node->setScale(scale);
    return node;
}

}  // namespace

DeckDialogBox* DeckDialogBox::create() { return engine::make<DeckDialogBox>(); }

// Fails when a part is missing that later methods use without a check, such as the title or the
// sell button. The flash may be missing, because completeUpgrade looks it up by tag and tests for
// null.
bool DeckDialogBox::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size& screen = getContentSize();
    engine::Sprite* backdrop = addSprite(*this, "dialog_BG_overlay.png", {screen.width / 2, screen.height / 2});
    if (!backdrop) return false;
    const engine::Size& area = backdrop->getContentSize();
    addSprite(*backdrop, "deck_block.png", {area.width / 2, area.height / 2});
    titleLabel = addLabel(*backdrop, "", kHelveticaFont, kTitleSize, {area.width / 2, kTitleY});
    if (!titleLabel || !addAttributes(*backdrop)) return false;
    // The callback is looked up when the button is pressed, so it may be assigned after the button
    // is made, as happens below.
    addButton(*backdrop, "rs_results_base_CLOSEBUTTON.png", kCloseAt, 0, [this] {
        if (closeCallback) closeCallback();
    });
    if (!addSellBlock(*backdrop) || !addLevelUpBlock(*backdrop) || !addCardHolder(*backdrop) || !addDialogs(*backdrop))
        return false;
    if (engine::Sprite* flash = addSprite(*this, "flash.png", {screen.width / 2, screen.height / 2}, kTopZ)) {
        flash->setTag(kTagFlash);
        flash->setVisible(false);
    }
    ui::swallowTouchesWhileVisible(*this);
    // Closing only hides the dialog. Its nodes stay alive and are filled again by the next
    // setDialogBox.
    closeCallback = [this] { setVisible(false); };
    setVisible(false);
    return true;
}

bool DeckDialogBox::addAttributes(engine::Node& backdrop) {
    for (const Attribute& attribute : {kBoost, kNextRank, kPlayerXP})
        if (engine::Label* caption =
                addLabel(backdrop, attribute.caption, kHelveticaFont, kCaptionSize, {kAttributesX, attribute.captionY}))
            caption->setColor(kCaptionColour);
    // These texts and the bronze picture below are placeholders until initializeCardAttributes
    // puts in the card's own values.
    multiplierLabel = addLabel(backdrop, "1x", kHelveticaFont, kValueSize, {kAttributesX, kBoost.valueY});
    xpLabel = addLabel(backdrop, "0/100", kHelveticaFont, kValueSize, {kAttributesX, kPlayerXP.valueY});
    rankBlock = addSprite(backdrop, lookup(Tex::kRankUpBlocks, CardTier::BRONZE), {kAttributesX, kNextRank.valueY});
    if (!multiplierLabel || !xpLabel || !rankBlock) return false;
    // The pointer is a child of the rank picture, so its normalized position is a fraction of that
    // picture's size and stays right when the texture changes.
    rankPointer = addSprite(*rankBlock, "deck_levelindicator.png", {});
    return rankPointer != nullptr;
}

bool DeckDialogBox::addSellBlock(engine::Node& backdrop) {
    sellButton = addButton(backdrop, "deck_block_sell.png", {backdrop.getContentSize().width / 2, kSellY}, 0,
                           [this] { onSell(); });
    // The icon ends at x 620 and the amount starts at 630, so an amount of any length grows away
    // from the icon.
    sellCurrencyIcon = scaled(anchored(addSprite(backdrop, coinsIcon(), kSellIconAt), kRightMiddle), kSellIconScale);
    sellValueLabel = anchored(addLabel(backdrop, "", kHelveticaFont, kAmountSize, kSellValueAt), kLeftMiddle);
    return sellButton && sellCurrencyIcon && sellValueLabel;
}

bool DeckDialogBox::addLevelUpBlock(engine::Node& backdrop) {
    // The button, price, arrow and wallet hang under one layer, so setDialogBox can hide them
    // together for a card at the top level.
    levelUpBlock = engine::Layer::create();
    if (!levelUpBlock) return false;
    backdrop.addChild(levelUpBlock);
    engine::Sprite* block =
        addSprite(*levelUpBlock, "level_up_block.png", {backdrop.getContentSize().width / 2, kLevelUpBlockY});
    if (!block) return false;
    const engine::Size& size = block->getContentSize();
    const float middle = size.height / 2;
    levelUpButton = addButton(*block, "level_up_button.png", {kLevelUpButtonX, middle}, 0, [this] { onLevelUp(); });
    if (!levelUpButton) return false;
    // Stays off until setDialogBox has found that the card may level up.
    levelUpButton->setEnabled(false);
    scaled(anchored(addSprite(*block, coinsIcon(), {kPriceIconRight, middle}), kRightMiddle), kPriceIconScale);
    levelUpPriceLabel =
        anchored(addLabel(*block, "", kHelveticaFont, kAmountSize, {kPriceLeft, middle - kPriceBelowMiddle}), kLeftMiddle);
    tutorialArrow = anchored(addSprite(*block, "arrow.png", {kLevelUpButtonX, size.height - kArrowBelowTop}), kCentreBottom);
    if (!levelUpPriceLabel || !tutorialArrow) return false;
    tutorialArrow->setVisible(false);
    // Moves 30 up in half a second and the same distance down again, so the arrow does not drift
    // however often this repeats.
    tutorialArrow->runAction(engine::repeatForever(engine::sequence(
        {engine::moveBy(kArrowSeconds, {0, kArrowRise}), engine::moveBy(kArrowSeconds, {0, -kArrowRise})})));

    anchored(addLabel(*levelUpBlock, "WALLET", kHelveticaFont, kCaptionSize, kWalletCaptionAt), kLeftMiddle);
    scaled(addSprite(*levelUpBlock, coinsIcon(), kWalletIconAt), kWalletIconScale);
    // This is the amount at the time of building; setDialogBox writes the current one each time it
    // fills the dialog.
    walletCoinsLabel = anchored(addLabel(*levelUpBlock, Util::getFormattedAmtStr(amountOf(Global::rws, RewardType::COINS)),
                                         kHelveticaFont, kWalletCoinsSize, kWalletCoinsAt),
                                kLeftMiddle);
    return walletCoinsLabel != nullptr;
}

bool DeckDialogBox::addCardHolder(engine::Node& backdrop) {
    cardHolder = engine::Node::create();
    chartHolder = engine::Node::create();
    // An empty card fills the place until setDialogBox supplies one. shownCard uses the preview
    // without a null check, so init must not succeed without it.
    PlayerCard* preview = PlayerCard::create(Card{}, 0, true, true);
    if (!cardHolder || !chartHolder || !preview) return false;
    backdrop.addChild(cardHolder);
    preview->setPosition(kPreviewAt);
    cardHolder->addChild(preview, 0, kTagPreviewCard);
    // Cool-down and training overlays would hide the card the dialog is about.
    preview->stateOn = false;
    // Changing the flag alone runs no code, so the present state is applied once more to bring the
    // card's look into line with it.
    preview->setState(preview->getState());
    chartHolder->setPosition(kChartAt);
    // The chart has a holder of its own beside the preview, so setChart can remove all its
    // children without losing the card.
    cardHolder->addChild(chartHolder);
    return true;
}

bool DeckDialogBox::addDialogs(engine::Node& backdrop) {
    trainingRefusalDialog = CustDialogBox::create();
    insufficientFundsDialog = CustDialogBox::create();
    if (!trainingRefusalDialog || !insufficientFundsDialog) return false;
    trainingRefusalDialog->setDialogBox("CARD IS IN TRAINING", "AND CANNOT BE SOLD", "OK", "",
                                        CustDialogBox::kModeOneButton);
    backdrop.addChild(trainingRefusalDialog, kTopZ);
    insufficientFundsDialog->setDialogBox("SORRY, INSUFFICIENT FUNDS", "COINS AVAILABLE IN THE SHOP", "CANCEL", "SHOP",
                                          CustDialogBox::kModeTwoButtons);
    insufficientFundsDialog->secondCallback = [] {
        ShopScreen* shop = ShopScreen::create();
        // Set before the scene change, so the flag is in place when the shop comes up.
        if (shop) shop->openAtEnd = true;
        Global::replaceScene(shop);
    };
    addChild(insufficientFundsDialog, kTopZ);
    return true;
}

// The cast is not checked at run time, so kTagPreviewCard must belong to no other child of
// cardHolder.
PlayerCard* DeckDialogBox::previewCard() const {
    return static_cast<PlayerCard*>(cardHolder->getChildByTag(kTagPreviewCard));
}

const Card& DeckDialogBox::shownCard() const { return previewCard()->getCard(); }

void DeckDialogBox::setDialogBox(DeckPlayerScreen* screen, const Card& card, bool fetchPerformances) {
    // The screen must not be null, as its deck size is read below to decide whether the card can
    // be sold.
    deckScreen = screen;
    // Comes first because initializeCardAttributes reads the card back from the preview and would
    // otherwise show the former card's values.
    previewCard()->setCard(card, 0);
    Util::setShrinkableText(titleLabel, card.athlete.firstName + " " + card.athlete.lastName, 1.0f,
                            titleLabel->getPositionX(), kTitleLimitX, kTitleY, 0);
    initializeCardAttributes();

    const RewardType sellsFor = getSellResource(card);
    sellCurrencyIcon->setTexture(lookup(Tex::kRewardIcons, sellsFor));
    // The icon node is reused from card to card, so the scale is set along with the picture. After
    // a card sold for stacks at 0.2, the next one sold for coins needs 0.5 again.
    sellCurrencyIcon->setScale(sellsFor == RewardType::STACKS ? kSellStacksScale : kSellIconScale);
    sellValueLabel->setString(Util::getFormattedAmtStr(calculateSellValue(card)));
    walletCoinsLabel->setString(Util::getFormattedAmtStr(amountOf(Global::rws, RewardType::COINS)));
    // The last card cannot be sold.
    sellButton->setEnabled(screen->getDeck().size() > 1);

    // A card at kMaxLevel has no next level to price, so the price text is left as it is and the
    // whole block is hidden.
    const bool belowTop = card.level < deck_rules::kMaxLevel;
    // Only the card is passed in here. Coins are compared when the button is tapped, so a user
    // with too few still gets the dialog that leads to the shop.
    levelUpButton->setEnabled(deck_rules::canLevelUp(card));
    if (belowTop) levelUpPriceLabel->setString(Util::getFormattedAmtStr(deck_rules::levelUpPrice(card.level)));
    // Reads the button's state, so it has to follow the line that enables the button.
    tutorialArrow->setVisible(levelUpButton->isEnabled() && Setting::get(Setting::kShowLvlUpTutorial));
    levelUpBlock->setVisible(belowTop);

    // The refresh after a level-up passes false: the athlete is the same, so the chart already
    // drawn can stay.
    if (!fetchPerformances) return;
    torvinet::packet request;
    std::int32_t lotId = card.athlete.lotId;
    Serializer::lotPerformancesReq(true, request, lotId);
    Global::send(request);
}

void DeckDialogBox::initializeCardAttributes() {
    const Card& card = shownCard();
    xpLabel->setString(PlayerCard::getProgress(card.level, card.xp));
    xpLabel->setColor(engine::kColorWhite);
    // Each level adds a tenth: level 0 gives 1.0 and level 5 gives 1.5.
    multiplierLabel->setString(Util::getBoostStr(1.0f + 0.1f * static_cast<float>(card.level)));
    multiplierLabel->setColor(engine::kColorWhite);
    rankBlock->setTexture(lookup(Tex::kRankUpBlocks, static_cast<CardTier>(cardTierOfLevel(card.level))));
    rankPointer->setNormalizedPosition({deck_rules::rankPointerX(card.level), kPointerY});
}

void DeckDialogBox::onSell() {
    Util::soundNavBack();
    // The training check comes before the callback, so a card in training never reaches it. The
    // dialog removes nothing from the deck itself.
    if (shownCard().training != 0) {
        trainingRefusalDialog->setVisibleDialogBox(true);
        return;
    }
    // Cards in cool-down may be sold.
    if (sellCallback) sellCallback();
}

void DeckDialogBox::onLevelUp() {
    const Card& card = shownCard();
    // Having exactly the price is enough. Neither the coins nor the level change here; the new
    // level is shown once completeUpgrade is called with the upgraded card.
    if (amountOf(Global::rws, RewardType::COINS) >= deck_rules::levelUpPrice(card.level)) {
        torvinet::packet request;
        std::int32_t cardId = static_cast<std::int32_t>(card.cardId);
        // The price was compared with coins, so the request says that stacks are not used.
        bool paidInStacks = false;
        Serializer::cardLevelUpReq(true, request, cardId, paidInStacks);
        Global::send(request);
    } else {
        insufficientFundsDialog->setVisibleDialogBox(true);
    }
    tutorialArrow->setVisible(false);
    // Applies to both branches. After a request it stops a second tap from sending another for the
    // same card; after a refusal the button stays off until setDialogBox decides again.
    levelUpButton->setEnabled(false);
}

void DeckDialogBox::completeUpgrade(DeckPlayerScreen* screen, const Card& card) {
    Util::soundEffect(kSoundLevelUp);
    // An earlier flash ended faded out, so the zero-length fade-in restores full opacity at once.
    // The picture then holds for 0.1 seconds and fades over another 0.1.
    if (engine::Node* flash = getChildByTag(kTagFlash))
        flash->runAction(engine::sequence({engine::show(), engine::fadeIn(0), engine::delayTime(kFlashWait),
                                           engine::fadeOut(kFlashFade)}));
    setDialogBox(screen, card, false);
    // setDialogBox leaves the node's name alone, so it is brought in line with the card's id here.
    setName(std::to_string(card.cardId));
    // Has to follow setDialogBox, which reads the same setting and may show the arrow again; the
    // tutorial then hides it.
    if (Setting::get(Setting::kShowLvlUpTutorial)) showStatsBoostTutorial();
}

void DeckDialogBox::showStatsBoostTutorial() {
    // The picture is made as a button so that it can take touches. Lifting the finger hides it,
    // while other touch phases leave it in place.
    if (engine::Button* tutorial = addButton(*cardHolder, "tutorial_statsboost.png", kStatsBoostTutorialAt, 0, {}))
        tutorial->setTouchHandler([](engine::Widget* widget, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) widget->setVisible(false);
        });
    // Cleared even when the picture could not be made, so the next level-up does not try again.
    Setting::set(Setting::kShowLvlUpTutorial, false);
    tutorialArrow->setVisible(false);
}
