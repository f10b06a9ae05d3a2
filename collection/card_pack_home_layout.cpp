/*
 * Lays out the card-pack store's buttons and answers taps on them. setupPacks fills packContainer
 * either with the three standing packs alone or with a scroll view that has the stored offers
 * above them. Each button hands its pack type or its offer to a tap handler, which compares the
 * price with the wallet in Global::rws and opens either the shortage dialog or a confirmation. The
 * handler first stores the choice in selectedPackType or selectedOffer, where the confirmation's
 * callback finds it.
 */
#include <algorithm>
#include <array>

#include "client/global.hpp"
#include "collection/card_pack_contents.hpp"
#include "collection/card_pack_home_screen.hpp"
#include "collection/collection_widgets.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/time_conversion.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "ui/cust_dialog_box.hpp"

using namespace collection_widgets;

namespace {

const std::string kAgencyFont = "fonts/Agency_FB_Bold.ttf";
const std::string kCondensedFont = "fonts/Helvetica-Condensed.otf";
// Listed from top to bottom and paired by index with kPackHeights, so both arrays must keep the
// same order. The picture names do not follow the types: RARE, at the top, shows
// shop_epicpack.png.
constexpr std::array<CardPackType, 3> kStandingPacks{CardPackType::RARE, CardPackType::UNCOMMON, CardPackType::COMMON};
// The three packs' heights when no offers are shown.
constexpr std::array<float, 3> kPackHeights{1300, 820, 340};
// Three rows of kRowPitch, the room the standing packs take below the offers.
constexpr float kInnerBase = 1440;

// Horizontal places are given in the screen's units; a row's children take them relative to
// the row's left edge.
constexpr float kPackIconRight = 830;
// Starts 20 units right of the icon's edge, the same gap as in the offer rows.
constexpr float kPackAmountLeft = 850;
constexpr float kOfferIconRight = 875;
constexpr float kOfferPriceLeft = 895;
constexpr float kOfferTextInset = 60;
constexpr float kOfferPackScale = 0.48f;
constexpr float kBadgeAbovePack = 130;
constexpr float kStacksIconScale = 0.2f;
constexpr float kCoinsIconScale = 0.65f;
constexpr float kAmountSize = 50;

// The left edge of a node centred on the screen, in the screen's units.
float leftEdge(const engine::Node& node, float screenWidth) { return (screenWidth - node.getContentSize().width) / 2; }

// A currency icon with its right edge at iconRight and the amount starting at amountLeft.
void addPrice(engine::Node& holder, RewardType currency, std::int32_t amount, float iconRight, float amountLeft,
              float y) {
    if (engine::Sprite* icon = addSprite(holder, lookup(Tex::kRewardIcons, currency), {iconRight, y})) {
        icon->setScale(currency == RewardType::STACKS ? kStacksIconScale : kCoinsIconScale);
        // Anchored by its right edge, so the gap to the amount stays the same whatever the
        // picture's width and scale.
        icon->setAnchorPoint({1, 0.5f});
    }
    if (engine::Label* label = addLabel(holder, vtos(amount), kHelveticaFont, kAmountSize, {amountLeft, y}))
        label->setAnchorPoint({0, 0.5f});
}

// The anchor on the right edge lets longer text grow to the left, so all lines of a row end
// kOfferTextInset before its right edge.
engine::Label* addRightAligned(engine::Node& row, const std::string& text, const std::string& font, float size,
                               float y) {
    engine::Label* label = addLabel(row, text, font, size, {row.getContentSize().width - kOfferTextInset, y});
    if (label) label->setAnchorPoint({1, 0.5f});
    return label;
}

// "500 STACKS", "2000 COINS": no digit grouping.
std::string priceText(const Rewards& price) {
    std::string text;
    for (const auto& [currency, amount] : price) text += vtos(amount) + " " + Util::toupper(lookup(kRewardTypeNames, currency));
    return text;
}

}  // namespace

void CardPackHomeScreen::setupPacks(int, bool) {
    // A repeated reply replaces the earlier layout instead of adding a second one on top of it.
    packContainer->removeAllChildren();
    // The flag is read before the next line clears it. While it is set the standing packs show
    // alone even if there are offers; the next layout then shows the offers.
    const bool showOffers = !offers.empty() && !Setting::get(Setting::kShowCardPack);
    Setting::set(Setting::kShowCardPack, false);

    if (!showOffers) {
        for (std::size_t i = 0; i < kStandingPacks.size(); ++i)
            addPackButton(*packContainer, kStandingPacks[i], kPackHeights[i]);
    } else if (engine::ScrollView* view = engine::ScrollView::create()) {
        view->setDirection(engine::ScrollView::Direction::Vertical);
        view->setBounceEnabled(true);
        view->setContentSize({visibleSize.width, kViewHeight});
        view->setPosition(0, 0);
        const float innerHeight = kInnerBase + kRowPitch * static_cast<float>(offers.size());
        view->setInnerContainerSize({visibleSize.width, innerHeight});
        packContainer->addChild(view);
        // Rows are placed by their centres, so the first lies half a pitch below the top. With one
        // offer the inner height is 1440 + 480 = 1920: the offer sits at 1680 and the packs at
        // 1200, 720 and 240.
        float y = std::max(innerHeight, kViewHeight) - kRowPitch / 2;
        for (const CardPackOffer& offer : offers) {
            addOfferRow(*view, offer, y);
            y -= kRowPitch;
        }
        for (CardPackType type : kStandingPacks) {
            addPackButton(*view, type, y);
            y -= kRowPitch;
        }
    }
    // Hidden only here, so the spinner turns until there is something to tap.
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
}

engine::Node* CardPackHomeScreen::addOfferRow(engine::Node& parent, const CardPackOffer& offer, float y) {
    // The callback holds its own copy of the offer, because a new offers reply clears the list
    // while this row stays up until the next layout.
    engine::Button* row =
        addButton(parent, "limitedoffer.png", {visibleSize.width / 2, y}, 0, [this, offer] { onOfferTapped(offer); });
    if (!row) return nullptr;
    const engine::Size size = row->getContentSize();
    // Turns screen places into places within the row. A row 1000 wide on a screen 1080 wide starts
    // at 40, so an icon edge at 875 on the screen is at 835 in the row.
    const float left = leftEdge(*row, visibleSize.width);
    const engine::Vec2 packAt{size.width / 4, size.height / 2};
    if (engine::Sprite* pack = addSprite(*row, packPicture(offer.type), packAt)) pack->setScale(kOfferPackScale);
    addSprite(*row, "limitedoffer_badge.png", {packAt.x, packAt.y + kBadgeAbovePack});
    addPrice(*row, RewardType::STACKS, offer.price, kOfferIconRight - left, kOfferPriceLeft - left, size.height * 0.2f);
    addRightAligned(*row, "GET " + vtos(offer.packCount) + " " + packColourWord(offer.type) + " PACKS!", kAgencyFont,
                    80, size.height * 0.75f);
    addRightAligned(*row, "TIME REMAINING: " + TimeConversion::relTimeStr(offer.timeLeft, false), kCondensedFont, 35,
                    size.height * 0.55f);
    addRightAligned(*row, "LIMIT: " + vtos(offer.limit) + " PER OFFER", kCondensedFont, 35, size.height * 0.43f);
    return row;
}

engine::Node* CardPackHomeScreen::addPackButton(engine::Node& parent, CardPackType type, float y) {
    // The callback carries only the type; the price is looked up again at the tap.
    engine::Button* button = addButton(parent, lookup(Tex::kCardPackBuyButtons, type), {visibleSize.width / 2, y}, 0,
                                       [this, type] { onPackTapped(type); });
    if (!button) return nullptr;
    const float left = leftEdge(*button, visibleSize.width);
    for (const auto& [currency, amount] : lookup(kCardPackPrices, type))
        addPrice(*button, currency, amount, kPackIconRight - left, kPackAmountLeft - left,
                 button->getContentSize().height / 2);
    return button;
}

void CardPackHomeScreen::onPackTapped(CardPackType type) {
    Util::soundNavFwd();
    // Done before the wallet is checked, so a tap on a pack that cannot be paid for puts the
    // first-visit overlay away too.
    if (overlay) overlay->setVisible(false);
    if (pointer) pointer->setVisible(false);
    const Rewards price = lookup(kCardPackPrices, type);
    // Only a currency the wallet has an entry for can make it short: 499 STACKS do not reach a
    // price of 500, while a wallet without COINS goes on to the confirmation.
    if (Global::rws < price) {
        if (insufficientFundsDialog) insufficientFundsDialog->setVisibleDialogBox(true);
        return;
    }
    // Read twice later: by the confirmation's callback for the request, and by onPackBought for
    // the price to charge.
    selectedPackType = type;
    if (!packConfirmDialog) return;
    packConfirmDialog->setDialogBox("PURCHASE A PACK OF " + vtos(4) + " CARDS", "FOR " + priceText(price) + "?",
                                    "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    packConfirmDialog->setVisibleDialogBox(true);
}

void CardPackHomeScreen::onOfferTapped(const CardPackOffer& offer) {
    Util::soundNavFwd();
    // Unlike the pack check, a wallet with no STACKS entry counts as short here.
    if (amountOf(Global::rws, RewardType::STACKS) < offer.price) {
        if (insufficientFundsDialog) insufficientFundsDialog->setVisibleDialogBox(true);
        return;
    }
    selectedOffer = offer;
    if (!offerConfirmDialog) return;
    // Text and mode are set again at each tap, because a refused claim turns this same dialog into
    // a one-button message.
    offerConfirmDialog->setDialogBox("PURCHASE " + packColourWord(offer.type) + " PACK SPECIAL",
                                     "FOR " + vtos(offer.price) + " STACKS?", "CANCEL", "OK",
                                     CustDialogBox::kModeTwoButtons);
    offerConfirmDialog->setVisibleDialogBox(true);
}
