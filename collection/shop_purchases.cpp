/*
 * Sends the shop's purchases and applies the server's replies. A pack purchase is remembered in
 * pendingPack until its reply, which carries packs but no wallet, so the price is subtracted here
 * before the reveal screen opens. A conversion's reply carries the new wallet, which is stored as
 * it comes. In both, the code is preset to a refusal, so a reply cut short changes no money.
 */
#include "collection/shop_screen.hpp"

#include "client/global.hpp"
#include "collection/card_pack_screen.hpp"
#include "collection/shop_item_dialog_box.hpp"
#include "collection/shop_offers.hpp"
#include "foundation/analytics.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/error_code.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/user_details.hpp"

namespace {

constexpr CurrencyFlowType kFlowBuy = 1;
constexpr CurrencyFlowSource kSourceConversion = 1;
// What a reply too short to carry its code counts as: a refusal, never a purchase.
constexpr ErrorCode kCodeMissing = ERR_UNKNOWN;

}  // namespace

void ShopScreen::processNetwork(torvinet::packet& packet) {
    if (packet.id == ID_BUY_CARD_PACK)
        onPackBought(packet);
    else if (packet.id == ID_BUY_RESOURCE)
        onResourceBought(packet);
}

// The type is taken when buy is sent: the selected tile may change before the reply comes.
void ShopScreen::buySelectedPack() {
    // One pack purchase at a time: the reply does not say which type it is for, so a second
    // request would make the pending type ambiguous.
    if (pendingPack) return;
    CardPackType type = kShopCardPackTypes[selectedIndex];
    torvinet::packet request;
    // The serializer works in both directions through references, so it is given a local copy and
    // not the global itself.
    std::int32_t period = Global::activePeriod;
    Serializer::buyCardPackReq(true, request, period, type);
    Global::send(request);
    pendingPack = type;
    packDialog->setBuyEnabled(false);
}

void ShopScreen::onPackBought(torvinet::packet& packet) {
    ErrorCode code = kCodeMissing;
    std::vector<CardPack> packs;
    Serializer::buyCardPackResp(false, packet, code, packs);
    // Checked before the code, so an unexpected refusal is ignored as well.
    if (!pendingPack) {
        gameLog().error("Card packs bought without a purchase waiting; ignored");
        return;
    }
    const CardPackType type = *pendingPack;
    // Cleared on success and refusal alike; left set, it would block the next purchase.
    pendingPack.reset();
    if (code != ERR_SUCCESS) {
        gameLog().error("Error! Code {}", errorCodeName(code));
        packDialog->setBuyEnabled(true);
        return;
    }
    Rewards wallet = Global::rws;
    wallet -= lookup(kCardPackPrices, type);
    Global::updateRewards(wallet);
    if (topBar) topBar->updateCash(false);
    // Falls back to 0 trophies when the wallet has no such entry.
    const UserRank rank = getNextTrophyProgressVal(walletAmount(RewardType::TROPHIES));
    Global::replaceScene(CardPackScreen::create(std::move(packs), type, CardPackPage::SHOP, rank));
}

void ShopScreen::sendConversion(const ConversionRow& row) {
    const std::int32_t amount = row.offers[selectedIndex].amount;
    RewardType wanted = row.currency;
    std::int32_t requested = amount;
    torvinet::packet request;
    Serializer::buyResourceReq(true, request, wanted, requested);
    Global::send(request);
    // Stacks spent are reported as negative: 10000 coins give -750 and 10000.
    Analytics::currency_flow(kFlowBuy, -conversionStacks(row, amount), amount, kSourceConversion, 0, 0, 0,
                             CardTier::FLAT);
}

void ShopScreen::onResourceBought(torvinet::packet& packet) {
    RewardType type = RewardType::NONE;
    ErrorCode code = kCodeMissing;
    Rewards wallet;
    Serializer::buyResourceResp(false, packet, type, code, wallet);
    if (code != ERR_SUCCESS) return;
    Global::updateRewards(wallet);
    // Must follow the wallet update, because the prices are coloured by what the stacks now cover.
    updateCostLabels();
    if (topBar) topBar->updateCash(false);
    Util::soundEffect(kSoundPayday);
    if (type == RewardType::COINS) {
        if (topBar) topBar->updateCoins(true);
        coinDialog->setVisibleDialogBox(false);
    } else {
        if (topBar) topBar->updateTickets(true);
        ticketDialog->setVisibleDialogBox(false);
    }
}
