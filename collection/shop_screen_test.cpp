/*
 * Tests the shop's layout, its conversions of stacks into coins or tickets, and where its list
 * opens. Most tests set a wallet, open a shop, tap a tile and compare dialogs, requests and wallet
 * with a table that has one tile from each conversion row. Tiles are addressed by position in one
 * list: three packs, then three coin tiles, then three ticket tiles. Conversion replies bring a
 * whole wallet, so the tests choose values that a local calculation would not produce.
 */
#include <gtest/gtest.h>

#include "client/global.hpp"
#include "collection/shop_test_support.hpp"
#include "foundation/colours.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/user_details.hpp"

namespace {

// Text colours have four channels, so the shared red is given full opacity before it is compared.
constexpr engine::Color4B kRed{kColourRed.r, kColourRed.g, kColourRed.b, 255};

using Tag = CustDialogBox::Tag;

// Writes the reply with the serializer the shop reads it with. The arguments are by value because
// that function needs variables it can refer to.
torvinet::packet boughtResource(RewardType type, ErrorCode code, Rewards wallet) {
    torvinet::packet reply;
    Serializer::buyResourceResp(true, reply, type, code, wallet);
    return reply;
}

// One conversion tile of each row, and what buying it asks for and costs.
struct Conversion {
    const char* name;
    // Position in the list of all nine tiles, not within the row.
    std::size_t tile;
    RewardType currency;
    std::int32_t amount;
    // In stacks; the same number appears on the tile and in line2.
    std::int32_t price;
    const char* line1;
    const char* line2;
    // Name of the top bar node that blinks after this currency is bought.
    const char* glow;
};
// The coin entry is the first of its row and the ticket entry the middle one, so a mix-up of index
// and amount would show.
const Conversion kConversions[] = {
    {"coins", ShopTest::kFirstCoinTile, RewardType::COINS, 10000, 750, "GET 10,000 COINS", "FOR 750 STACKS?",
     "coins_glow"},
    {"tickets", ShopTest::kFirstTicketTile + 1, RewardType::TICKETS, 25, 1000, "GET 25 TICKETS", "FOR 1000 STACKS?",
     "tickets_glow"},
};

// Each currency has a confirmation dialog of its own, so looking at the wrong one would find it
// hidden.
CustDialogBox* confirmationOf(const ShopScreen& shop, const Conversion& c) {
    return c.currency == RewardType::COINS ? shop.getCoinDialog() : shop.getTicketDialog();
}

// The tiles appear only with the first frame; until then there is the spinner alone.
TEST_F(ShopTest, SetUpShowsTheSpinnerUntilTheFirstFrameLaysOutThreeRowsOfThreeTiles) {
    // Created through the route and started by hand, so the state before the first frame can be
    // examined.
    auto* shop = dynamic_cast<ShopScreen*>(Global::routes.shop.create(ShopOpening::AT_TOP));
    ASSERT_NE(shop, nullptr);
    start(shop);
    EXPECT_TRUE(shop->acceptGlobalMessages());
    ASSERT_NE(shop->getChildByTag(ShopScreen::kTagSpinner), nullptr);
    // The shop listens for videos from set-up on, before any tile exists.
    EXPECT_EQ(RewardedVideo::getListener(), shop);
    engine.stepFrames(1);
    EXPECT_FALSE(shop->getChildByTag(ShopScreen::kTagSpinner)->isVisible());
    ASSERT_NE(shop->getScrollView(), nullptr);
    // 1950 units of content in a view 1443 high leave 507 to scroll.
    EXPECT_EQ(shop->getScrollView()->getInnerContainerSize().height, 1950);
    EXPECT_EQ(shop->getScrollView()->getContentSize().height, 1443);

    const auto all = tiles(*shop);
    ASSERT_EQ(all.size(), 9u);
    // Packs run left to right, but both conversion rows run right to left: their first and largest
    // offer is at 880 and the smallest at 200.
    const float xs[] = {200, 540, 880, 880, 540, 200, 880, 540, 200};
    const float tops[] = {1850, 1850, 1850, 1150, 1150, 1150, 550, 550, 550};
    const char* prices[] = {"500", "1000", "2000", "750", "120", "15", "2000", "1000", "500"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->getPositionX(), xs[i]);
        EXPECT_EQ(all[i]->getPositionY(), tops[i]);
        ASSERT_NE(priceOf(*all[i]), nullptr);
        EXPECT_EQ(priceOf(*all[i])->getString(), prices[i]);
    }
    EXPECT_EQ(textsOn(*all[kFirstCoinTile])[0], "10,000 COINS");
    EXPECT_EQ(textsOn(*all[kFirstTicketTile + 2])[0], "10 TICKETS");
    // The pressed picture is built from the tile's picture base with "_pressed.png" added.
    EXPECT_EQ(all[kFirstTicketTile]->getPictureName(engine::ButtonPicture::Pressed), "store_tickets_2_pressed.png");
}

TEST_F(ShopTest, APriceTheStacksDoNotCoverIsRedAndOpensTheInsufficientFundsDialog) {
    for (const Conversion& c : kConversions) {
        // Both sides of the limit: for the coin tile, 749 stacks are too few and 750 are exactly
        // enough.
        for (std::int32_t stacks : {c.price - 1, c.price}) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(stacks));
            setWallet(stacks);
            ShopScreen* shop = openShop();
            engine::Button* tile = tiles(*shop)[c.tile];
            const bool cannotPay = stacks < c.price;
            EXPECT_EQ(priceOf(*tile)->getTextColor(), cannotPay ? kRed : engine::kColor4White);
            // At the top the view shows heights 507 to 1950, while a ticket tile spans 250 to 550.
            // Most of it is cut off, so the list is scrolled before the tap.
            if (c.currency == RewardType::TICKETS) shop->getScrollView()->scrollToBottom(0, false);
            tapOn(*tile);
            EXPECT_EQ(shop->getInsufficientFundsDialog()->isVisible(), cannotPay);
            CustDialogBox* confirmation = confirmationOf(*shop, c);
            EXPECT_EQ(confirmation->isVisible(), !cannotPay);
            if (cannotPay) {
                EXPECT_EQ(line(*shop->getInsufficientFundsDialog(), Tag::kTagLine1), "SORRY, INSUFFICIENT FUNDS.");
                EXPECT_EQ(line(*shop->getInsufficientFundsDialog(), Tag::kTagLine2), "PURCHASE MORE STACKS.");
            } else {
                EXPECT_EQ(line(*confirmation, Tag::kTagLine1), c.line1);
                EXPECT_EQ(line(*confirmation, Tag::kTagLine2), c.line2);
                EXPECT_EQ(line(*confirmation, Tag::kTagLeftCaption), "CANCEL");
                EXPECT_EQ(line(*confirmation, Tag::kTagRightCaption), "OK");
            }
            EXPECT_EQ(effectsPlayed().back(), kSoundClick);
            settle();
            // Opening a confirmation asks the server for nothing; the request waits for its OK
            // button.
            EXPECT_EQ(server.requestCount(ID_BUY_RESOURCE), 0u);
        }
    }
}

TEST_F(ShopTest, AConfirmedConversionStoresTheRepliedWalletBlinksAndRecoloursThePrices) {
    std::size_t bought = 0;
    for (const Conversion& c : kConversions) {
        SCOPED_TRACE(c.name);
        setWallet(2000);
        // 1250 stacks remain after the coins and 1000 after the tickets.
        const std::int32_t left = 2000 - c.price;
        // 7777 is neither the old amount nor the old amount plus the purchase, so finding it in
        // the wallet proves that the reply was stored and not a sum made by the client.
        server.setAnswer(ID_BUY_RESOURCE,
                         {boughtResource(c.currency, ERR_SUCCESS, {{c.currency, 7777}, {RewardType::STACKS, left}})});
        ShopScreen* shop = openShop(c.currency == RewardType::TICKETS ? ShopOpening::AT_END : ShopOpening::AT_TOP);
        // The scroll to the end happens a tenth of a second after opening; this waits past it so
        // that the ticket tile is in place for the tap.
        engine.advance(0.2);
        tapOn(*tiles(*shop)[c.tile]);
        CustDialogBox* confirmation = confirmationOf(*shop, c);
        // Drops the click of the tile tap, so the list compared later holds only what the purchase
        // plays.
        engine::AudioEngine::instance().reset();
        tapDialogButton(*confirmation, Tag::kTagRightButton);

        torvinet::packet request = awaitRequest(ID_BUY_RESOURCE, ++bought);
        RewardType wanted = RewardType::NONE;
        std::int32_t amount = 0;
        Serializer::buyResourceReq(false, request, wanted, amount);
        EXPECT_EQ(wanted, c.currency);
        EXPECT_EQ(amount, c.amount);

        // Closing the dialog is the last thing the reply's handler does, so wallet, sound, labels
        // and top bar are settled by then.
        ASSERT_TRUE(session.pumpUntil([&] { return !confirmation->isVisible(); }));
        EXPECT_EQ(Global::rws[c.currency], 7777);
        EXPECT_EQ(Global::rws[RewardType::STACKS], left);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{kSoundPayday});
        engine::Node* glow = shop->getTopBar()->findByName(c.glow);
        ASSERT_NE(glow, nullptr);
        EXPECT_GT(glow->getNumberOfRunningActions(), 0u) << "blinks";
        EXPECT_EQ(dynamic_cast<engine::Label*>(shop->getTopBar()->findByName("cash_amount"))->getString(),
                  Util::getFormattedAmtStr(left));
        // Checks all nine prices, packs included. With 1000 left, a price of 1000 stays white and
        // 2000 turns red.
        for (engine::Button* tile : tiles(*shop)) {
            const std::int32_t price = std::stoi(priceOf(*tile)->getString());
            EXPECT_EQ(priceOf(*tile)->getTextColor(), left < price ? kRed : engine::kColor4White) << price;
        }
    }
}

// Covers a refusal that carries a wallet and a reply that ends before its code; neither may reach
// the stored wallet.
TEST_F(ShopTest, ARefusedOrTruncatedConversionChangesNothingAndLeavesItsConfirmationWaiting) {
    // The type alone: the code and the wallet are cut off.
    torvinet::packet truncated;
    RewardType coins = RewardType::COINS;
    // Writes one field of the reply by itself. The reader then finds no code and keeps its preset
    // refusal.
    Serializer::enumeration(true, truncated, coins);
    truncated.id = ID_BUY_RESOURCE;
    const torvinet::packet replies[] = {
        boughtResource(RewardType::COINS, ERR_DENIED, {{RewardType::STACKS, 0}}),
        truncated,
    };
    std::size_t sent = 0;
    // The refusal's wallet says 0 stacks, so storing it by mistake would break the check for 2000.
    for (const torvinet::packet& reply : replies) {
        setWallet(2000);
        server.setAnswer(ID_BUY_RESOURCE, {reply});
        ShopScreen* shop = openShop();
        tapOn(*tiles(*shop)[kFirstCoinTile]);
        tapDialogButton(*shop->getCoinDialog(), Tag::kTagRightButton);
        awaitRequest(ID_BUY_RESOURCE, ++sent);
        // A refusal gives no visible sign to wait for, so the test lets everything finish before
        // looking.
        settle();
        EXPECT_EQ(Global::rws[RewardType::STACKS], 2000);
        EXPECT_TRUE(shop->getCoinDialog()->isVisible());
        EXPECT_FALSE(dialogButton(*shop->getCoinDialog(), Tag::kTagRightButton)->isEnabled());
        // Clicks from the taps may be in the list; only the purchase sound must be absent.
        for (const std::string& effect : effectsPlayed()) EXPECT_NE(effect, kSoundPayday);
    }
}

TEST_F(ShopTest, OpenedAtItsEndTheTicketRowSitsAtTheBottomOfTheViewAfterATenthOfASecond) {
    for (ShopOpening opening : {ShopOpening::AT_TOP, ShopOpening::AT_END}) {
        ShopScreen* shop = openShop(opening);
        EXPECT_EQ(shop->openAtEnd, opening == ShopOpening::AT_END);
        // The scroll is delayed, so time is advanced first and one more frame applies the result.
        engine.advance(0.1);
        engine.stepFrames(1);
        engine::ScrollView* view = shop->getScrollView();
        const float innerY = view->getInnerContainerPosition().y;
        // The inner container sits at 0 when its bottom meets the view's bottom, and at 1443 -
        // 1950 = -507 when its top meets the view's top.
        EXPECT_EQ(innerY, opening == ShopOpening::AT_END ? 0.0f : 1443.0f - 1950.0f);
        // The ticket tiles hang 300 units from 550 of the 1950: at the end they show whole, the
        // row's last 250 units below them.
        engine::Button* ticket = tiles(*shop)[kFirstTicketTile];
        // Both corners are taken in world space, so their difference includes the scroll: 550 -
        // 300 = 250 at the end, and 250 - 507 = -257 at the top, below the view.
        const float bottom = ticket->convertToWorldSpace({0, 0}).y;
        const float viewBottom = view->convertToWorldSpace({0, 0}).y;
        if (opening == ShopOpening::AT_END)
            EXPECT_FLOAT_EQ(bottom - viewBottom, 250);
        else
            EXPECT_LT(bottom, viewBottom) << "cut off at the top";
    }
}

}  // namespace
