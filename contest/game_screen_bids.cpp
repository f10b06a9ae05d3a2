/*
 * Carries a bid from the button to the server and its outcome back onto the screen. bidReq sends
 * the next price of the lot on display and locks the button; bidResponse writes an accepted bid
 * into the lot, and the price, bid displays and wallet are then redrawn from that data. canBid is
 * the one test behind both the button's state and the request. A touch on a locked button is
 * answered by touchBegan with a shake and, for some causes, a reason.
 */
#include "contest/game_screen.hpp"

#include "client/global.hpp"
#include "contest/game_screen_nodes.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "protocol/serializer_messages_contests.hpp"

using namespace game_screen_nodes;

namespace {

constexpr float kInfoFadeSeconds = 2;

// A whole of 0, as startCoins is until it is set, gives 0 instead of a division by zero. 150 of
// 200 gives 75.
float percentOf(std::int64_t part, std::int32_t whole) {
    return whole == 0 ? 0.0f : static_cast<float>(static_cast<double>(part) * 100.0 / whole);
}

// Whether the point lies in the node's box, the box taken in its parent's space.
bool touches(const engine::Node& node, const engine::Vec2& at) {
    const engine::Node* parent = node.getParent();
    return parent && node.getBoundingBox().containsPoint(parent->convertToNodeSpace(at));
}

}  // namespace

// Coins equal to the next price are enough, and a user who already leads the lot can't outbid
// themselves.
bool GameScreen::canBid() const {
    const Lot* lot = lotOnAuction();
    const Gamer* me = myGamer();
    return lot && me && me->openSlots > 0 && lot->highBidder != me->user.id && me->coins >= lot->nextBidPrice &&
           !inFreezeout();
}

void GameScreen::bidReq() {
    const std::optional<std::int32_t> lotId = lotOnDisplay();
    if (!lotId || !canBid()) return;
    std::int32_t id = *lotId;
    std::int32_t amount = game.lots.at(id).nextBidPrice;
    torvinet::packet request;
    Serializer::bidReq(true, request, id, amount);
    Global::send(request);
    // Locked until the answer arrives, so a second tap can't send the same bid twice.
    if (dock.bidButton) dock.bidButton->setEnabled(false);
}

void GameScreen::bidResponse(BidRespCode code, std::int32_t bidder, std::int32_t lot, std::int32_t amount,
                             std::int32_t next) {
    if (code == BidRespCode::ACCEPTED) bidAccepted(bidder, lot, amount, next);
    // Runs for a refused bid too, since bidReq has locked the button and nothing else here would
    // unlock it.
    refreshBidButton();
}

void GameScreen::bidAccepted(std::int32_t bidder, std::int32_t lotId, std::int32_t amount, std::int32_t next) {
    Lot* lot = findLot(lotId);
    if (!lot) {
        gameLog().error("Bid accepted on non-existent lot!");
        return;
    }
    // Both checks come before the first write, so a bid that fails either one leaves the lot as it
    // was.
    if (!findGamer(bidder)) {
        gameLog().error("Bid accepted for user {}, who is not in the game", bidder);
        return;
    }
    lot->currentBid = amount;
    lot->nextBidPrice = next;
    lot->highBidder = bidder;
    const int panel = panelOfPlayer(bidder);
    setText(panels[static_cast<std::size_t>(panel)].bidAmount, std::to_string(amount));
    showBidDisplay(panel, true);
    showBidDisplay(1 - panel, false);
    animateAvatar(panel, animationExpressions::BID, false);
    updateLotV(lotId);
    updateWalletV();
}

void GameScreen::showBidDisplay(int panel, bool shown) {
    UserPanel& display = panels[static_cast<std::size_t>(panel)];
    setShown(display.bidAmount, shown);
    setShown(display.bubble, shown);
    setShown(display.highlight, shown);
}

void GameScreen::updateLotV(std::int32_t lotId) {
    if (const Lot* lot = findLot(lotId)) setText(lotCard.price, std::to_string(lot->nextBidPrice));
}

void GameScreen::updateWalletV() {
    const Gamer* me = myGamer();
    if (!me) return;
    // A leading bid isn't taken from the coins yet, only shown as committed. With 200 starting
    // coins, 100 left and a leading bid of 30, the label reads 100, the coin bar stands at 50
    // percent and the committed bar at 35.
    std::int64_t committed = me->coins;
    for (const auto& [id, lot] : game.lots)
        if (lot.status == Lot::kStatusOnAuction && lot.highBidder == me->user.id) committed -= lot.currentBid;
    setText(dock.coinLabel, std::to_string(me->coins));
    if (dock.coinBar) dock.coinBar->setPercent(percentOf(me->coins, startCoins));
    if (dock.committedBar) dock.committedBar->setPercent(percentOf(committed, startCoins));
}

void GameScreen::refreshBidButton() {
    if (dock.bidButton) dock.bidButton->setEnabled(canBid());
}

void GameScreen::touchBegan(const engine::Vec2& at) {
    if (dock.bidButton && !dock.bidButton->isEnabled() && touches(*dock.bidButton, at)) {
        animateObjectWounded(nullptr, dock.bidButton);
        const std::optional<std::int32_t> lotId = lotOnDisplay();
        const Gamer* me = myGamer();
        if (lotId && me && dock.infoLine) {
            const char* reason = nullptr;
            // Too few coins wins when both reasons hold. A user who is frozen or already leads
            // gets the shake without a text.
            if (me->coins < game.lots.at(*lotId).nextBidPrice)
                reason = "NOT ENOUGH COINS!";
            else if (me->openSlots == 0)
                reason = "ROSTER IS FULL!";
            if (reason) {
                dock.infoLine->setString(reason);
                dock.infoLine->setOpacity(255);
                animateUserInfoDisplay(dock.infoLine, 0, kInfoFadeSeconds);
            }
        }
    }
    for (engine::Node* slot : dock.cardSlots) {
        // The cast passes over empty slots and the placeholder sprites, leaving only real cards.
        auto* card = dynamic_cast<engine::Button*>(slot);
        if (card && !card->isEnabled() && touches(*card, at)) animateObjectWounded(nullptr, card);
    }
}
