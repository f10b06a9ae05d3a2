/*
 * Runs the card-pack store from its opening to a purchase. init builds the screen and asks for the
 * offers; their reply is stored and the card count requested, and the count's reply calls
 * setupPacks, so the packs appear once both are in. A tap leaves its choice in selectedPackType or
 * selectedOffer, and the confirmation's callback sends it to the server. When the server accepts,
 * payAndReveal charges the wallet in Global::rws for that stored choice and replaces the store
 * with the reveal.
 */
#include "collection/card_pack_home_screen.hpp"

#include <climits>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "collection/card_pack_contents.hpp"
#include "collection/card_pack_screen.hpp"
#include "collection/collection_widgets.hpp"
#include "collection/shop_screen.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_abtest.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/error_code.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/user_details.hpp"

using namespace collection_widgets;

namespace {

constexpr float kTitleY = 1660;
const engine::Vec2 kBackButtonAt{120, 1670};
constexpr float kSpinnerY = 270;
const engine::Vec2 kPointerAt{170, 530};
constexpr float kPointerTravel = 30;
constexpr float kPointerLeg = 0.5f;
constexpr abTestTypes kTitleTest{3};
constexpr NavScreen kNavStore = 9;
constexpr FTUE kFtueStoreOverlay = 13;
constexpr CurrencyFlowType kFlowSpend = 2;
constexpr CurrencyFlowSource kSourceCardPack = 6;

std::int32_t trophies() { return amountOf(Global::rws, RewardType::TROPHIES); }

// Adds a dialog at the highest child order, in front of the packs and buttons. Returns null when
// the dialog cannot be created, which callers have to check.
CustDialogBox* addDialog(engine::Node& screen) {
    CustDialogBox* dialog = CustDialogBox::create();
    if (dialog) screen.addChild(dialog, INT_MAX);
    return dialog;
}

// The claim refusals the store explains; other codes leave the confirmation waiting.
const char* claimFailure(ErrorCode code) {
    // Switched on as an int because one of the codes is matched by its number and not by a name.
    switch (static_cast<int>(code)) {
        case ERR_ERROR: return "OOPS, AN ERROR OCCURRED";
        case ERR_INVALID: return "OFFER HAS EXPIRED";
        case ERR_INSUFFICIENT: return "NOT ENOUGH STACKS TO COMPLETE";
        case 9: return "DECK IS FULL";
        default: return nullptr;
    }
}

}  // namespace

CardPackHomeScreen* CardPackHomeScreen::create() { return createScreen<CardPackHomeScreen>(); }

bool CardPackHomeScreen::init() {
    if (!setUp()) return false;
    addSprite(*this, Tex::kHomescreenImg, {visibleSize.width / 2, visibleSize.height / 2});
    addTitleAndBackButton();
    packContainer = engine::Layer::create();
    // Apart from setUp, this is the one part whose failure stops the screen: setupPacks uses the
    // container without a check, while the spinner, dialogs and top bar may be missing.
    if (!packContainer) return false;
    addChild(packContainer);
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(visibleSize.width / 2, kSpinnerY);
        // The tag is how setupPacks finds the spinner again to hide it.
        addChild(spinner, 0, kTagSpinner);
    }
    // Has to come before the first layout, since it reads kShowCardPack and setupPacks clears it.
    addFirstVisitOverlay();
    addDialogs();
    topBar = UserDetails::create(false, true, true, true, false);
    if (topBar) addChild(topBar, INT_MAX);

    torvinet::packet request;
    // With true the serializer writes the message into the packet; the reply handlers pass false
    // to read one out.
    Serializer::cardPackOffersReq(true, request);
    Global::send(request);
    Analytics::navigate(kNavStore);
    return true;
}

void CardPackHomeScreen::addTitleAndBackButton() {
    // The title is created for everyone; the A/B test on the user's id decides only whether it is
    // visible.
    if (engine::Label* title = addLabel(*this, getTrophyProgressName(trophies()) + " PACKS", kHelveticaFont, 60,
                                        {visibleSize.width / 2, kTitleY}))
        title->setVisible(getABTestStatus(kTitleTest, Global::me()->id));
    addButton(*this, "back_button.png", kBackButtonAt, 1, [] {
        Util::soundNavBack();
        Global::routes.home.open(HomeOpening{});
    });
}

void CardPackHomeScreen::addFirstVisitOverlay() {
    const bool firstVisit = Setting::get(Setting::kShowCardPack);
    overlay = addSprite(*this, "tutorial_openpack_overlay.png", {visibleSize.width / 2, visibleSize.height / 2}, INT_MAX);
    pointer = addSprite(*this, "arrow.png", kPointerAt, INT_MAX);
    if (overlay) overlay->setVisible(firstVisit);
    if (pointer) {
        pointer->setVisible(firstVisit);
        // Up 30 units in half a second and back down in the next, so the arrow ends each round
        // where it began and does not drift.
        pointer->runAction(engine::repeatForever(engine::sequence(
            {engine::moveBy(kPointerLeg, {0, kPointerTravel}), engine::moveBy(kPointerLeg, {0, -kPointerTravel})})));
    }
    if (firstVisit) Analytics::ftue(kFtueStoreOverlay);
}

void CardPackHomeScreen::addDialogs() {
    insufficientFundsDialog = addDialog(*this);
    if (insufficientFundsDialog) {
        insufficientFundsDialog->setDialogBox("SORRY, INSUFFICIENT FUNDS", "STACKS AND COINS AVAILABLE IN THE SHOP",
                                              "CANCEL", "SHOP", CustDialogBox::kModeTwoButtons);
        // The dialog's second button is SHOP, so this runs only when the user chooses to go there.
        insufficientFundsDialog->secondCallback = [] { Global::replaceScene(ShopScreen::create()); };
    }
    // Built for a deck capacity the store does not know; nothing shows it.
    deckFullDialog = addDialog(*this);
    if (deckFullDialog)
        deckFullDialog->setDialogBox("SORRY, DECK IS OUT OF SPACE", "SELL CARDS TO MAKE SPACE", "OK", "",
                                     CustDialogBox::kModeOneButton);
    packConfirmDialog = addDialog(*this);
    if (packConfirmDialog)
        packConfirmDialog->secondCallback = [this] {
            // Period and type are read when OK is tapped, not when the dialog is built, so one
            // dialog serves all the packs. The period is copied because the serializer also reads
            // into its arguments and so takes a variable.
            torvinet::packet request;
            std::int32_t period = Global::activePeriod;
            Serializer::buyCardPackReq(true, request, period, selectedPackType);
            Global::send(request);
        };
    offerConfirmDialog = addDialog(*this);
    if (offerConfirmDialog)
        offerConfirmDialog->secondCallback = [this] {
            torvinet::packet request;
            // Only the id is sent; price and type stay in selectedOffer until the reply comes.
            Serializer::cardPackOfferClaimReq(true, request, selectedOffer.offerId);
            Global::send(request);
        };
}

void CardPackHomeScreen::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
        case ID_CARDPACK_OFFERS: onOffers(packet); break;
        case ID_NUM_CARDS: onCardCount(packet); break;
        case ID_BUY_CARD_PACK: onPackBought(packet); break;
        case ID_CARDPACK_OFFER_CLAIM: onOfferClaimed(packet); break;
        default: break;
    }
}

void CardPackHomeScreen::onOffers(torvinet::packet& packet) {
    // Drops the offers of an earlier reply, so that the store shows just the latest ones.
    offers.clear();
    Serializer::cardPackOffersResp(false, packet, offers);
    torvinet::packet request;
    // The count is asked for only now, so that its reply finds the offers already stored when it
    // triggers the layout.
    Serializer::numCardsReq(true, request);
    Global::send(request);
}

void CardPackHomeScreen::onCardCount(torvinet::packet& packet) {
    std::uint16_t count = 0;
    Serializer::numCardsResp(false, packet, count);
    setupPacks(count, false);
}

void CardPackHomeScreen::onPackBought(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    std::vector<CardPack> packs;
    Serializer::buyCardPackResp(false, packet, code, packs);
    // A refusal is only logged: the confirmation keeps waiting until the user leaves.
    if (code != ERR_SUCCESS) {
        gameLog().error("Error! Code {}", errorCodeName(code));
        return;
    }
    // The reply carries a code and the packs but no type or price, so both come from the selection
    // made at the tap.
    payAndReveal(lookup(kCardPackPrices, selectedPackType), selectedPackType, packs);
}

void CardPackHomeScreen::onOfferClaimed(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    std::vector<CardPack> packs;
    Serializer::cardPackOfferClaimResp(false, packet, code, packs);
    if (code == ERR_SUCCESS) {
        // Taken as a copy because payAndReveal replaces this screen before the analytics below are
        // sent.
        const CardPackOffer offer = selectedOffer;
        payAndReveal(Rewards{{RewardType::STACKS, offer.price}}, offer.type, packs);
        sendAnalytics(offer.type, packs, offer.price);
        return;
    }
    const char* failure = claimFailure(code);
    if (!failure || !offerConfirmDialog) return;
    // Reuses the confirmation for the refusal, with a single button. The next tap on an offer sets
    // its text and both buttons again.
    offerConfirmDialog->setDialogBox(failure, "PURCHASE UNSUCCESSFUL", "OK", "", CustDialogBox::kModeOneButton);
    offerConfirmDialog->setVisibleDialogBox(true);
}

// Subtracts the price from a copy of the wallet and hands the whole result to Global, so
// currencies outside the price keep their amounts: 2600 COINS and 10 STACKS less 2000 COINS leave
// 600 and 10. What the packs contain is not added here. The wallet is updated before the top bar,
// which would otherwise show the old amounts.
void CardPackHomeScreen::payAndReveal(const Rewards& price, CardPackType type, const std::vector<CardPack>& packs) {
    Rewards wallet = Global::rws;
    wallet -= price;
    Global::updateRewards(wallet);
    if (topBar) topBar->updateCash(false);
    // The rank passed to the reveal comes from the user's trophies; duplicateBonus needs a rank to
    // find a duplicate's XP.
    Global::replaceScene(
        CardPackScreen::create(packs, type, CardPackPage::SHOP, getNextTrophyProgressVal(trophies())));
}

void CardPackHomeScreen::sendAnalytics(CardPackType type, const std::vector<CardPack>& packs, std::int32_t price) {
    IdSet cardIds;
    std::vector<PlayerTier> tiers;
    for (const CardPack& pack : packs)
        for (const Card& card : pack.cards) {
            cardIds.insert(static_cast<std::int32_t>(card.cardId));
            // One entry for each card, so a tier that occurs twice is reported twice.
            tiers.push_back(card.athlete.tier);
        }
    Analytics::buy_cardpack(type, cardIds, tiers);
    // Spending is reported as a negative amount: a price of 750 goes out as -750. Plain negation
    // would overflow for the lowest 32-bit value, and the price comes from the server.
    Analytics::currency_flow(kFlowSpend, saturatingNegate(price), 0, kSourceCardPack, 0, 0, 0, CardTier::FLAT);
}
