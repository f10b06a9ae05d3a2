#include "collection/shop_screen.hpp"

#include <functional>
#include <limits>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "collection/shop_item_dialog_box.hpp"
#include "collection/shop_offers.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/menu_bar.hpp"
#include "ui/user_details.hpp"

namespace {

const std::string kFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
constexpr float kTitleFontSize = 80;
constexpr float kTextFontSize = 40;
constexpr float kStoreTop = 1600;
constexpr float kTitleY = 1695;
constexpr float kMenuBarY = 78.5f;
constexpr float kViewHeight = 1443;
constexpr float kInnerHeight = 1950;
constexpr float kSectionTitleDrop = 75;
constexpr float kSectionRowDrop = 100;
constexpr float kPackRowHeight = 600;
constexpr float kConversionRowHeight = 500;
constexpr float kTileSpacing = 340;
constexpr float kTileMargin = 200;
constexpr float kScrollToEndSeconds = 0.1f;
constexpr int kDialogZ = std::numeric_limits<int>::max();
constexpr NavScreen kShopNavScreen = 14;
const std::string kLayoutKey = "shop_layout";

// Pack tile: the rank line and the name hang this far below the tile's top, the price sits here.
constexpr float kPackRankDrop = 50;
constexpr float kPackNameDrop = 100;
const engine::Vec2 kPackPriceAt{150, 75};
const engine::Color4B kRankColour{0, 180, 255, 255};
// Conversion tile.
constexpr float kConversionLabelY = 170;
const engine::Vec2 kStacksIconAt{130, 70};
constexpr float kStacksIconScale = 0.15f;
const engine::Vec2 kConversionPriceAt{160, 70};

engine::Label* addText(engine::Node& parent, const std::string& text, float size, const engine::Vec2& at,
                       const engine::Vec2& anchor = {0.5f, 0.5f}) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent.addChild(label);
    return label;
}

// A price in stacks, its left edge at `at`.
engine::Label* addPrice(engine::Node& parent, const std::string& text, const engine::Vec2& at) {
    engine::Label* price = engine::Label::createWithSystemFont(text, "", kTextFontSize);
    if (!price) return nullptr;
    price->setAnchorPoint({0, 0.5f});
    price->setPosition(at);
    parent.addChild(price);
    return price;
}

// A tile hanging from its top centre.
engine::Button* addTile(engine::Node& parent, const std::string& normal, const std::string& pressed, float x,
                        float top, std::function<void()> onTap) {
    engine::Button* tile = engine::Button::create(normal, pressed, normal);
    if (!tile) return nullptr;
    tile->setAnchorPoint({0.5f, 1});
    tile->setPosition(x, top);
    tile->setTouchHandler([onTap = std::move(onTap)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) onTap();
    });
    parent.addChild(tile);
    return tile;
}

void colourByWallet(engine::Label* price, std::int32_t stacks) {
    if (!price) return;
    const bool cannotPay = walletAmount(RewardType::STACKS) < stacks;
    price->setTextColor(cannotPay ? engine::Color4B{kColourRed.r, kColourRed.g, kColourRed.b, 255} : engine::kColor4White);
}

UserRank nextRank() { return getNextTrophyProgressVal(walletAmount(RewardType::TROPHIES)); }

}  // namespace

ShopScreen* ShopScreen::create() { return createScreen<ShopScreen>(); }

ShopScreen::~ShopScreen() { stopListening(); }

bool ShopScreen::init() {
    if (!setUp()) return false;
    addBackdrop();
    if (!addDialogs()) return false;
    Analytics::navigate(kShopNavScreen);
    RewardedVideo::setListener(this);
    schedule(
        [this](float) {
            unschedule(kLayoutKey);
            setupPacks();
            laidOut = true;
        },
        kLayoutKey);
    return true;
}

void ShopScreen::addBackdrop() {
    if (engine::Sprite* background = engine::Sprite::create(Tex::kHomescreenImg)) {
        background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(background);
    }
    topBar = UserDetails::create(false, true, true, true, false);
    if (topBar) addChild(topBar);
    if (engine::Sprite* store = engine::Sprite::create("store_BG.png")) {
        store->setAnchorPoint({0.5f, 1});
        store->setPosition(visibleSize.width / 2, kStoreTop);
        addChild(store);
    }
    addText(*this, "SHOP", kTitleFontSize, {visibleSize.width / 2, kTitleY});
    if (MenuBar* bottomBar = MenuBar::create()) {
        bottomBar->setPage(MenuBarPage::STORE);
        bottomBar->setPosition(visibleSize.width / 2, kMenuBarY);
        addChild(bottomBar);
    }
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(spinner, 0, kTagSpinner);
    }
}

bool ShopScreen::addDialogs() {
    for (CustDialogBox** dialog : {&insufficientFunds, &coinDialog, &ticketDialog, &videoUnavailable, &videoResult}) {
        *dialog = CustDialogBox::create();
        if (!*dialog) return false;
        addChild(*dialog, kDialogZ);
    }
    setInsufficientFunds(*insufficientFunds);
    videoUnavailable->setDialogBox("ADS CURRENTLY UNAVAILABLE.", "PLEASE TRY AGAIN LATER.", "OK", "",
                                   CustDialogBox::kModeOneButton);
    coinDialog->secondCallback = [this] { sendConversion(coinConversions()); };
    ticketDialog->secondCallback = [this] { sendConversion(ticketConversions()); };

    packDialog = ShopItemDialogBox::create();
    if (!packDialog) return false;
    packDialog->buyAction = [this] { buySelectedPack(); };
    addChild(packDialog, kDialogZ);
    return true;
}

void ShopScreen::setupPacks() {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    scrollView = engine::ScrollView::create();
    if (!scrollView) return;
    scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView->setBounceEnabled(true);
    scrollView->setContentSize({visibleSize.width, kViewHeight});
    scrollView->setAnchorPoint({0, 1});
    scrollView->setPosition(0, kStoreTop);
    scrollView->setInnerContainerSize({visibleSize.width, kInnerHeight});
    addChild(scrollView);

    float y = addSectionTitle("PURCHASE CARD PACKS", kInnerHeight);
    addPackTiles(y);
    y = addSectionTitle("GET COINS BY CONVERTING STACKS", y - kPackRowHeight);
    addConversionTiles(coinConversions(), *coinDialog, coinPrices, y);
    y = addSectionTitle("GET TOURNAMENT TICKETS", y - kConversionRowHeight);
    addConversionTiles(ticketConversions(), *ticketDialog, ticketPrices, y);

    updateCostLabels();
    if (openAtEnd) scrollView->scrollToBottom(kScrollToEndSeconds, false);
}

// The title above the running height; returns where the section's row hangs from.
float ShopScreen::addSectionTitle(const std::string& title, float y) {
    addText(*scrollView, title, kTextFontSize, {visibleSize.width / 2, y - kSectionTitleDrop});
    return y - kSectionRowDrop;
}

void ShopScreen::addPackTiles(float top) {
    const std::string& rankName = lookup(kRankNames, nextRank());
    for (std::size_t i = 0; i < kShopCardPackTypes.size(); ++i) {
        const CardPackType type = kShopCardPackTypes[i];
        const std::string& picture = shopPackTilePicture(type);
        engine::Button* tile = addTile(*scrollView, picture, picture, kTileMargin + kTileSpacing * static_cast<float>(i),
                                       top, [this, i] { onPackTile(i); });
        if (!tile) continue;
        const engine::Size& size = tile->getContentSize();
        if (engine::Label* rank =
                addText(*tile, rankName, kTextFontSize, {size.width / 2, size.height - kPackRankDrop}, {0.5f, 1}))
            rank->setTextColor(kRankColour);
        addText(*tile, shopPackName(type), kTextFontSize, {size.width / 2, size.height - kPackNameDrop}, {0.5f, 1});
        packPrices[i] = addPrice(*tile, std::to_string(packStacks(type)), kPackPriceAt);
    }
}

void ShopScreen::addConversionTiles(const ConversionRow& row, CustDialogBox& confirmation, PriceLabels& prices,
                                    float top) {
    for (std::size_t i = 0; i < row.offers.size(); ++i) {
        const ConversionOffer& offer = row.offers[i];
        const float x = visibleSize.width - kTileMargin - kTileSpacing * static_cast<float>(i);
        engine::Button* tile =
            addTile(*scrollView, offer.tilePicture + ".png", offer.tilePicture + "_pressed.png", x, top,
                    [this, &row, &confirmation, i] { onConversionTile(row, confirmation, i); });
        if (!tile) continue;
        addText(*tile, Util::getFormattedAmtStr(offer.amount) + row.unit, kTextFontSize,
                {tile->getContentSize().width / 2, kConversionLabelY});
        if (engine::Sprite* icon = engine::Sprite::create(lookup(Tex::kRewardIcons, RewardType::STACKS))) {
            icon->setPosition(kStacksIconAt);
            icon->setScale(kStacksIconScale);
            tile->addChild(icon);
        }
        const float price = static_cast<float>(conversionStacks(row, offer.amount));
        prices[i] = addPrice(*tile, Util::getFloatWPrecision(price, 0), kConversionPriceAt);
    }
}

void ShopScreen::updateCostLabels() {
    for (std::size_t i = 0; i < kTiles; ++i) {
        colourByWallet(coinPrices[i], conversionStacks(coinConversions(), coinConversions().offers[i].amount));
        colourByWallet(ticketPrices[i], conversionStacks(ticketConversions(), ticketConversions().offers[i].amount));
        colourByWallet(packPrices[i], packStacks(kShopCardPackTypes[i]));
    }
}

void ShopScreen::onPackTile(std::size_t index) {
    selectedIndex = index;
    packDialog->setDialogBox(kShopCardPackTypes[index]);
    packDialog->setVisible(true);
}

void ShopScreen::onConversionTile(const ConversionRow& row, CustDialogBox& confirmation, std::size_t index) {
    Util::soundNavFwd();
    selectedIndex = index;
    const ConversionOffer& offer = row.offers[index];
    const std::int32_t price = conversionStacks(row, offer.amount);
    if (walletAmount(RewardType::STACKS) < price) {
        insufficientFunds->setVisibleDialogBox(true);
        return;
    }
    confirmation.setDialogBox("GET " + Util::getFormattedAmtStr(offer.amount) + row.unit,
                              "FOR " + Util::getFloatWPrecision(static_cast<float>(price), 0) + " STACKS?", "CANCEL",
                              "OK", CustDialogBox::kModeTwoButtons);
    confirmation.setVisibleDialogBox(true);
}

void ShopScreen::deinit() { stopListening(); }

// Only the shop's own registration: a shop opened from this one has already replaced it.
void ShopScreen::stopListening() {
    if (RewardedVideo::getListener() == this) RewardedVideo::setListener(nullptr);
}
