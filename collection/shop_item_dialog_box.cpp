/*
 * Builds the dialog that offers one card pack, with its picture, the user's rank, the XP gain and
 * a priced buy button. init creates all nodes once and leaves the dialog hidden; setDialogBox then
 * fills them for a pack type and records whether the wallet covers the price. A tap on buy acts on
 * that record, so setDialogBox has to run before the dialog is shown and again after the wallet
 * changes.
 */
#include "collection/shop_item_dialog_box.hpp"

#include <limits>
#include <string>

#include "collection/shop_offers.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/rules_progress.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/screen_touches.hpp"

namespace {

const std::string kFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
constexpr float kLineFontSize = 80;
constexpr float kPriceFontSize = 90;
const engine::Vec2 kPanelAt{540, 960};
const engine::Vec2 kLine1At{540, 1050};
const engine::Vec2 kLine2At{540, 650};
const engine::Color4B kLine2Colour{255, 0, 78, 255};
const engine::Vec2 kCloseOnPanelAt{730, 1240};
constexpr float kBuyY = 500;
constexpr float kBuyScale = 0.6f;
constexpr float kPriceOnBuyY = 60;

engine::Label* addLine(engine::Node& parent, const engine::Vec2& at) {
    engine::Label* line = engine::Label::createWithTTF("", kFont, kLineFontSize);
    if (!line) return nullptr;
    line->setPosition(at);
    parent.addChild(line);
    return line;
}

// A handler that acts when the touch ends, as every button of the game does.
void onTouchEnded(engine::Button& button, std::function<void()> act) {
    button.setTouchHandler([act = std::move(act)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) act();
    });
}

}  // namespace

// Stands outside the unnamed namespace, so other screens can show the same message. The second
// button's text is empty because the mode has only one button.
void setInsufficientFunds(CustDialogBox& dialog) {
    dialog.setDialogBox("SORRY, INSUFFICIENT FUNDS.", "PURCHASE MORE STACKS.", "OK", "", CustDialogBox::kModeOneButton);
}

ShopItemDialogBox* ShopItemDialogBox::create() { return engine::make<ShopItemDialogBox>(); }

bool ShopItemDialogBox::init() {
    if (!Layer::init()) return false;
    backdrop = engine::Sprite::create("dialog_BG_overlay.png");
    // The RARE picture only gives the panel something to start with; setDialogBox swaps in the
    // right one.
    panel = engine::Sprite::create(shopPackPopupPicture(CardPackType::RARE));
    if (!backdrop || !panel) return false;
    backdrop->setAnchorPoint({0, 0});
    addChild(backdrop);
    panel->setPosition(kPanelAt);
    backdrop->addChild(panel);
    line1 = addLine(*backdrop, kLine1At);
    line2 = addLine(*backdrop, kLine2At);
    // The buttons attach to the panel and the backdrop, so both must exist before addButtons runs.
    if (!line1 || !line2 || !addButtons()) return false;
    line2->setTextColor(kLine2Colour);

    insufficientFunds = CustDialogBox::create();
    if (!insufficientFunds) return false;
    setInsufficientFunds(*insufficientFunds);
    // The highest z-order keeps the funds message above the backdrop and everything on it.
    addChild(insufficientFunds, std::numeric_limits<int>::max());

    ui::swallowTouchesWhileVisible(*this);

    // By default closing just hides the dialog, so it can be filled and shown again. Whoever
    // replaces this action takes over the hiding.
    closeAction = [this] { setVisible(false); };
    setVisible(false);
    return true;
}

bool ShopItemDialogBox::addButtons() {
    closeButton = engine::Button::create("rs_results_base_CLOSEBUTTON.png");
    buyButton = engine::Button::create("shop_popup_buy.png");
    if (!closeButton || !buyButton) return false;
    closeButton->setPosition(kCloseOnPanelAt);
    // A child of the panel, so its position counts from the panel's corner and not the screen's.
    panel->addChild(closeButton);
    onTouchEnded(*closeButton, [this] {
        if (closeAction) closeAction();
    });

    buyButton->setPosition(backdrop->getContentSize().width / 2, kBuyY);
    buyButton->setScale(kBuyScale);
    backdrop->addChild(buyButton);
    onTouchEnded(*buyButton, [this] { onBuy(); });
    priceLabel = engine::Label::createWithTTF("0", kFont, kPriceFontSize);
    if (!priceLabel) return false;
    priceLabel->setPosition(buyButton->getContentSize().width / 2, kPriceOnBuyY);
    // As a child of the button the price shrinks with it: size 90 at scale 0.6 appears as 54.
    buyButton->addChild(priceLabel);
    return true;
}

// Without enough stacks the funds message opens over this dialog, which stays up. Otherwise the
// purchase is left to buyAction; no stacks are taken here.
void ShopItemDialogBox::onBuy() {
    if (!affordable) {
        insufficientFunds->setVisibleDialogBox(true);
        return;
    }
    if (buyAction) buyAction();
}

void ShopItemDialogBox::setDialogBox(CardPackType type) {
    panel->setTexture(shopPackPopupPicture(type));
    // One rank, worked out from the trophies, feeds both the rank line and the XP amount, so the
    // two agree.
    const UserRank rank = getNextTrophyProgressVal(walletAmount(RewardType::TROPHIES));
    line1->setString(lookup(kRankNames, rank));
    line2->setString("+" + std::to_string(packXPBoost(type, rank)) + "XP");
    const std::int32_t price = packStacks(type);
    priceLabel->setString(std::to_string(price));
    // An exact match is enough: with a price of 300, a wallet of 300 can buy and 299 cannot.
    affordable = walletAmount(RewardType::STACKS) >= price;
}

// Independent of affordable, which keeps its value while the button is switched off.
void ShopItemDialogBox::setBuyEnabled(bool enabled) { buyButton->setEnabled(enabled); }
