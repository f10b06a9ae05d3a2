/*
 * Builds the deck screen, asks the server for the catalog and hands the replies to their handlers.
 * The widgets are built first and the request is sent after them, so a reply finds the grid, the
 * rating and the dialogs in place; until then a spinner covers the empty grid. Choosing a position
 * stores it and lays the grid out again from the cards already held, without a new request.
 * Selling takes two steps: the card dialog's button opens a confirmation, and only its YES sells
 * the shown card.
 */
#include "collection/deck_player_screen.hpp"

#include <climits>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "collection/collection_widgets.hpp"
#include "collection/deck_dialog_box.hpp"
#include "collection/deck_rules.hpp"
#include "collection/shop_screen.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/menu_bar.hpp"
#include "ui/user_details.hpp"

using namespace collection_widgets;

namespace {

constexpr NavScreen kNavDeck = 13;
constexpr FTUE kDeckTutorialStep = 14;

const engine::Vec2 kTopCentre{0.5f, 1};
const engine::Vec2 kLeftMiddle{0, 0.5f};
// The panel and the visible grid share this top edge, so the two move together.
constexpr float kPanelTop = 1500;
constexpr float kMenuBarY = 78.5f;
constexpr float kTitleY = 1695;
constexpr float kTitleSize = 80;
const engine::Vec2 kShopAt{900, 1715};
const engine::Vec2 kRatingTabAt{145, 1685};
const engine::Vec2 kRatingCaptionAt{65, 1760};
constexpr float kRatingCaptionSize = 30;
const engine::Vec2 kRatingAt{145, 1665};
constexpr float kRatingSize = 85;
constexpr float kGridViewHeight = 1343;
constexpr float kFilterY = 1550;
const engine::Vec2 kInfoAt{405, 1710};
constexpr float kInfoScale = 0.95f;
constexpr float kInfoButtonY = 400;
constexpr float kInfoButtonScaleY = 1.1f;
constexpr int kDialogZ = 1;
// Keeps the spinner and the level-up information above the dialogs, which sit at 1.
constexpr int kTopZ = INT_MAX;

}  // namespace

DeckPlayerScreen* DeckPlayerScreen::create() { return createScreen<DeckPlayerScreen>(); }

// Returns false as soon as a needed part cannot be built, and in that case no request has been
// sent.
bool DeckPlayerScreen::init() {
    if (!setUp() || !addStaticContent()) return false;
    // Has to come before the filter is built, which disables the button of the selected position.
    selectedPosition = deck_rules::positionFromSetting(Setting::get(Setting::kLastDeckPosSort));
    if (!addRating() || !addCardGrid() || !addPositionFilter() || !addDialogs() || !addLevelUpInfo()) return false;
    // The first catalog reply shows the grid from its top; later ones leave the user's scroll
    // position alone.
    keepScrollOnCatalog = false;

    torvinet::packet request;
    // The serializer reads and writes through one function, with true meaning write, so the id is
    // passed as a variable.
    std::int32_t userId = Global::me()->id;
    Serializer::catalogReq(true, request, userId);
    Global::send(request);
    LoadingSpinner* spinner = LoadingSpinner::create();
    if (!spinner) return false;
    spinner->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(spinner, kTopZ, kTagSpinner);
    // Needs the information dialog, so it cannot run before that has been added.
    startTutorialIfDue();
    Analytics::navigate(kNavDeck);
    return true;
}

// Missing pictures and a missing title are tolerated here. Without the wallet bar, the menu bar or
// the shop button the screen is not built.
bool DeckPlayerScreen::addStaticContent() {
    addSprite(*this, Tex::kHomescreenImg, {visibleSize.width / 2, visibleSize.height / 2});
    if (engine::Sprite* panel = addSprite(*this, "store_BG.png", {visibleSize.width / 2, kPanelTop}))
        panel->setAnchorPoint(kTopCentre);
    walletBar = UserDetails::create(false, true, true, true, false);
    MenuBar* menuBar = MenuBar::create();
    if (!walletBar || !menuBar) return false;
    addChild(walletBar);
    menuBar->setPage(MenuBarPage::DECK);
    menuBar->setPosition(visibleSize.width / 2, kMenuBarY);
    addChild(menuBar);
    addLabel(*this, "DECK", kHelveticaFont, kTitleSize, {visibleSize.width / 2, kTitleY});
    return addButton(*this, "shop_redirect.png", kShopAt, 0, [] {
               Util::soundNavFwd();
               Global::replaceScene(ShopScreen::create());
           }) != nullptr;
}

bool DeckPlayerScreen::addRating() {
    addSprite(*this, "deck_rating_tab.png", kRatingTabAt);
    if (engine::Label* caption = addLabel(*this, "DECK RATING", kHelveticaFont, kRatingCaptionSize, kRatingCaptionAt))
        caption->setAnchorPoint(kLeftMiddle);
    // Starts empty and gets its number from setDeck, which finds the label by its tag. That is why
    // a missing caption is accepted but a missing rating label is not.
    engine::Label* rating = addLabel(*this, "", kHelveticaFont, kRatingSize, kRatingAt);
    if (!rating) return false;
    rating->setTag(kTagRating);
    return true;
}

// The view's lower edge comes out at 1500 - 1343 = 157. The inner container gets its height later,
// in setDeck, once the number of cards is known.
bool DeckPlayerScreen::addCardGrid() {
    cardGrid = engine::ScrollView::create();
    if (!cardGrid) return false;
    cardGrid->setDirection(engine::ScrollView::Direction::Vertical);
    cardGrid->setTouchEnabled(true);
    cardGrid->setBounceEnabled(true);
    cardGrid->setContentSize({visibleSize.width, kGridViewHeight});
    // Its top-left corner at (0, 1500).
    cardGrid->setPosition(0, kPanelTop - kGridViewHeight);
    addChild(cardGrid);
    return true;
}

bool DeckPlayerScreen::addPositionFilter() {
    engine::Menu* filter = engine::Menu::create();
    if (!filter) return false;
    // Index i stands for position i + 1, since guards are 1, forwards 2 and centers 3. The picture
    // table is looked up by the same number.
    for (std::size_t i = 0; i < positionButtons.size(); ++i) {
        const std::string name = lookup(Tex::kDeckSortByPosImg, i + 1);
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            name + ".png", name + "_pressed.png", name + "_pressed.png", [this, i](engine::MenuItem*) { choosePosition(i); });
        if (!item) return false;
        // The button of the shown position is disabled, so it marks the selection and cannot
        // trigger a pointless new layout.
        item->setEnabled(i + 1 != static_cast<std::size_t>(selectedPosition));
        filter->addChild(item);
        positionButtons[i] = item;
    }
    filter->alignItemsHorizontallyWithPadding(0);
    // A menu puts its origin, the items' middle, on its position, whatever its anchor.
    filter->setPosition(visibleSize.width / 2, kFilterY);
    addChild(filter);
    return true;
}

bool DeckPlayerScreen::addDialogs() {
    cardDialog = DeckDialogBox::create();
    if (!cardDialog) return false;
    // The confirmation dialog does not exist yet at this point. The callback reads the member when
    // the button is tapped, by which time the loop below has filled it.
    cardDialog->sellCallback = [this] { sellConfirmDialog->setVisibleDialogBox(true); };
    addChild(cardDialog, kDialogZ);
    // Goes through the addresses of the members, so each new dialog is stored in the member itself
    // and not in a copy of the pointer.
    for (CustDialogBox** dialog : {&sellConfirmDialog, &errorDialog, &cardStatusDialog}) {
        *dialog = CustDialogBox::create();
        if (!*dialog) return false;
        addChild(*dialog, kDialogZ);
    }
    sellConfirmDialog->setDialogBox("SELLING THIS CARD IS PERMANENT!", "ARE YOU SURE?", "CANCEL", "YES",
                                    CustDialogBox::kModeTwoButtons);
    sellConfirmDialog->secondCallback = [this] { sellShownCard(); };
    return true;
}

bool DeckPlayerScreen::addLevelUpInfo() {
    levelUpInfoDialog = CustDialogBox::create();
    if (!levelUpInfoDialog) return false;
    // Both text lines stay empty because the full-screen picture carries the content; the button
    // is then moved to fit that picture.
    levelUpInfoDialog->setDialogBox("", "", "DONE", "", CustDialogBox::kModeOneButton);
    levelUpInfoDialog->setFullScreenBackground("deck_levelup_info.jpg", false);
    levelUpInfoDialog->setButtonPositionY(kInfoButtonY, kInfoButtonScaleY);
    addChild(levelUpInfoDialog, kTopZ);
    engine::Button* info =
        addButton(*this, "information.png", kInfoAt, 0, [this] { levelUpInfoDialog->setVisibleDialogBox(true); });
    if (!info) return false;
    info->setScale(kInfoScale);
    return true;
}

void DeckPlayerScreen::startTutorialIfDue() {
    if (Setting::get(Setting::kShowDeckTut)) {
        Analytics::ftue(kDeckTutorialStep);
        levelUpInfoDialog->setVisibleDialogBox(true);
    }
    // Cleared on every visit, whether or not the tutorial was due, so the information opens by
    // itself once at most.
    Setting::set(Setting::kShowDeckTut, false);
}

void DeckPlayerScreen::choosePosition(std::size_t index) {
    Util::soundNavFwd();
    // Index 2 gives position 3, the centers; the same number is stored and read back by init on
    // the next visit.
    selectedPosition = static_cast<PlayerPosition>(index + 1);
    Setting::set(Setting::kLastDeckPosSort, static_cast<std::int32_t>(index + 1));
    // The new position starts without the old scroll offset, which belonged to a grid of another
    // length.
    setDeck(false);
    for (std::size_t j = 0; j < positionButtons.size(); ++j) positionButtons[j]->setEnabled(j != index);
}

// The card dialog has no network entry of its own, so the replies to its chart and level-up
// requests arrive here too. Messages with other ids are ignored.
void DeckPlayerScreen::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
    case ID_CATALOG: return onCatalog(packet);
    case ID_SELL_CARDS: return onSold(packet);
    case ID_LOT_PERFORMANCES: return onPerformances(packet);
    case ID_CARD_LEVEL_UP: return onLevelledUp(packet);
    default: return;
    }
}
