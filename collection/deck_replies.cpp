// The deck screen's requests after set-up and the replies it handles.
#include <algorithm>

#include "client/global.hpp"
#include "collection/collection_widgets.hpp"
#include "collection/deck_dialog_box.hpp"
#include "collection/deck_player_screen.hpp"
#include "collection/deck_rules.hpp"
#include "engine/ui/scroll_view.hpp"
#include "foundation/analytics.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/saturating.hpp"
#include "protocol/error_code.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/player_card.hpp"
#include "ui/user_details.hpp"

namespace {

constexpr CurrencyFlowType kEarn = 0;
constexpr CurrencyFlowType kSpend = 2;
constexpr CurrencyFlowSource kLevelUpSource = 3;
constexpr CurrencyFlowSource kSaleSource = 4;

// The card's XP, level and tier are sent with the amounts, so the caller decides which state is
// reported: a sale passes the card still held in the deck, a level-up the card from the server's
// reply.
void reportFlow(CurrencyFlowType flow, std::int32_t cash, std::int32_t coins, CurrencyFlowSource source, const Card& card) {
    Analytics::currency_flow(flow, cash, coins, source, static_cast<std::int32_t>(card.cardId), card.xp, card.level,
                             CardTier{static_cast<std::uint8_t>(card.athlete.tier)});
}

}  // namespace

// Only sends the request. The deck and the wallet stay as they are until onSold handles the reply.
// The card's id is read from the dialog's name, and a name that yields no id is logged and sends
// nothing.
void DeckPlayerScreen::sellShownCard() {
    const auto cardId = collection_widgets::idFromName<std::uint32_t>(cardDialog->getName());
    if (!cardId) {
        gameLog().error("Card dialog names no card to sell: \"{}\"", cardDialog->getName());
        return;
    }
    IdSet ids{static_cast<std::int32_t>(*cardId)};
    torvinet::packet request;
    Serializer::sellCardsReq(true, request, ids);
    Global::send(request);
}

void DeckPlayerScreen::onCatalog(torvinet::packet& packet) {
    std::int32_t userId = 0;
    std::vector<CatalogCard> catalog;
    deck.clear();
    Serializer::catalogResp(false, packet, userId, deck, catalog);
    missingCards = deck_rules::missingInCatalogOrder(std::move(catalog));
    // The flag is passed on before it is set, so this reply uses the value chosen earlier and
    // every later catalog reply keeps the scroll position, unless other code resets the flag.
    setDeck(keepScrollOnCatalog);
    keepScrollOnCatalog = true;
}

// The reply gives only the ids sold, so the proceeds are worked out here from the cards held. An
// id that is not in the deck earns nothing.
void DeckPlayerScreen::onSold(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    IdSet sold;
    Serializer::sellCardsResp(false, packet, code, sold);
    if (code == ERR_SUCCESS) {
        bool coinsAdded = false;
        bool cashAdded = false;
        const auto isSold = [&](const Card& card) { return sold.contains(static_cast<std::int32_t>(card.cardId)); };
        for (const Card& card : deck) {
            if (!isSold(card)) continue;
            const std::int32_t amount = calculateSellValue(card);
            const bool inCoins = getSellResource(card) == RewardType::COINS;
            Rewards wallet = Global::rws;
            Rewards gain;
            gain.emplace(inCoins ? RewardType::COINS : RewardType::STACKS, amount);
            wallet += gain;
            Global::updateRewards(wallet);
            (inCoins ? coinsAdded : cashAdded) = true;
            reportFlow(kEarn, amount, 0, kSaleSource, card);
        }
        // Must follow the loop, which needs the sold cards still in the deck to price and report
        // them.
        std::erase_if(deck, isSold);
        if (coinsAdded) walletBar->updateCoins(true);
        if (cashAdded) walletBar->updateCash(true);
    } else {
        showError();
    }
    // From here on success and failure are alike: both dialogs close and the grid is rebuilt at
    // its scroll position.
    cardDialog->setVisible(false);
    sellConfirmDialog->setVisibleDialogBox(false);
    setDeck(true);
}

void DeckPlayerScreen::onPerformances(torvinet::packet& packet) {
    LotChart chart;
    Serializer::lotPerformancesResp(false, packet, chart);
    cardDialog->setChart(chart);
}

void DeckPlayerScreen::onLevelledUp(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    Rewards price;
    Card card;
    Serializer::cardLevelUpResp(false, packet, code, price, card);
    // Leaves before the wallet, the deck or the dialog is touched, so a refused upgrade costs
    // nothing on screen.
    if (code != ERR_SUCCESS) return showError();

    Rewards wallet = Global::rws;
    wallet -= price;
    Global::updateRewards(wallet);
    if (wallet.contains(RewardType::COINS)) walletBar->updateCoins(true);
    cardDialog->completeUpgrade(this, card);
    // The reply's card replaces the held copy with the same id; if none matches, the deck stays
    // unchanged.
    std::replace_if(deck.begin(), deck.end(), [&](const Card& held) { return held.cardId == card.cardId; }, card);
    // Grid widgets are looked up by card id as their tag. The cast gives null when no player card
    // has that tag, and the redraw is then skipped.
    if (auto* widget = dynamic_cast<PlayerCard*>(cardGrid->getChildByTag(static_cast<int>(card.cardId))))
        widget->setCard(card, 0);
    // Spending is reported as negative amounts: a price of 20 coins goes out as -20.
    reportFlow(kSpend, saturatingNegate(amountOf(price, RewardType::STACKS)),
               saturatingNegate(amountOf(price, RewardType::COINS)), kLevelUpSource, card);
}

// The shared answer to a failed sale or level-up; the text does not depend on the error code.
void DeckPlayerScreen::showError() {
    errorDialog->setDialogBox("OOPS, AN ERROR OCCURRED.", "PLEASE TRY AGAIN LATER.", "OK", "",
                              CustDialogBox::kModeOneButton);
    errorDialog->setVisibleDialogBox(true);
}
