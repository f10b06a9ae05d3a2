/*
 * Drives the card-pack purchase from tile to reveal screen against a scripted server. A test sets
 * the wallet, opens a shop, taps a pack tile and then its dialog's buttons, and checks the request
 * sent, the stacks left and the screen shown. Replies are either prepared before the tap or pushed
 * by hand when their timing matters. The wallet has to be set before the shop opens, because
 * labels and affordability are worked out from it.
 */
#include <gtest/gtest.h>

#include "client/global.hpp"
#include "collection/card_pack_screen.hpp"
#include "collection/shop_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"

namespace {

// Uses the client's own serializer in its writing direction, so the reply has the layout the shop
// reads. Each pack holds one card, whose id serves only as filler.
torvinet::packet boughtPacks(ErrorCode code, std::size_t packCount = 1) {
    std::vector<CardPack> packs(packCount);
    for (CardPack& pack : packs) pack.cards.emplace_back().cardId = 77;
    torvinet::packet reply;
    Serializer::buyCardPackResp(true, reply, code, packs);
    return reply;
}

// The defaults, period 0 and COMMON, differ from what the tests expect, so a field that was not
// read fails the comparison.
struct PackRequest {
    std::int32_t period = 0;
    CardPackType type = CardPackType::COMMON;
};

// The same serializer function writes with true and reads with false. Taking the packet by value
// leaves the caller's copy untouched by the reading.
PackRequest read(torvinet::packet request) {
    PackRequest read;
    Serializer::buyCardPackReq(false, request, read.period, read.type);
    return read;
}

// The pack tile i of a shop at the top of its list, its dialog opened.
class ShopPackTest : public ShopTest {
protected:
    // Opens a new shop on each call and keeps it in the fixture, so pointers to tiles and dialogs
    // from an earlier call should not be used afterwards.
    ShopItemDialogBox* openPack(std::size_t index) {
        shop = openShop();
        tapOn(*tiles(*shop)[index]);
        return shop->getPackDialog();
    }

    ShopScreen* shop = nullptr;
};

// The rank shown is the one the user is working towards, not the one held; at the top rank, GOAT
// stands for itself.
TEST_F(ShopPackTest, TilesAndDialogShowTheNextRankItsXPBonusAndThePackPrice) {
    struct Case {
        std::size_t tile;
        std::int32_t trophies;
        const char* name;
        const char* rank;
        const char* bonus;
        const char* price;
        const char* panel;
    };
    // 150 trophies reach PRO (2): the next rank is ALL-PRO (3); 30001 reach GOAT, which has no next.
    const Case cases[] = {
        {0, 150, "RARE PACK", "ALL-PRO", "+3000XP", "500", "shop_rare_popup.png"},
        {1, 150, "EPIC PACK", "ALL-PRO", "+6000XP", "1000", "shop_epic_popup.png"},
        {2, 30001, "LEGENDARY PACK", "GOAT", "+26000XP", "2000", "shop_legendary_popup.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 5000 stacks cover the dearest pack at 2000, so affordability is true in all three cases.
        setWallet(5000, c.trophies);
        ShopItemDialogBox* dialog = openPack(c.tile);
        EXPECT_EQ(textsOn(*tiles(*shop)[c.tile]), (std::vector<std::string>{c.rank, c.name, c.price}));
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->getLine1()->getString(), c.rank);
        EXPECT_EQ(dialog->getLine2()->getString(), c.bonus);
        EXPECT_EQ(dialog->getPriceLabel()->getString(), c.price);
        EXPECT_EQ(dialog->getPanel()->getPictureName(), c.panel);
        EXPECT_TRUE(dialog->isAffordable());
        tapOn(*dialog->getCloseButton());
        EXPECT_FALSE(dialog->isVisible());
    }
}

// The reply holds two packs, so the test also shows that the whole list reaches the reveal screen,
// not just its first pack.
TEST_F(ShopPackTest, BuyTappedThreeTimesBuysOnceAndTheRevealOpensOnTheShopPage) {
    setWallet(1200, 150);
    Global::activePeriod = 7;
    server.setAnswer(ID_BUY_CARD_PACK, {boughtPacks(ERR_SUCCESS, 2)});
    ShopItemDialogBox* dialog = openPack(1);
    // The first tap sends the request, records the pending pack and disables the button; the other
    // two must add no request.
    for (int tap = 0; tap < 3; ++tap) tapOn(*dialog->getBuyButton());
    EXPECT_FALSE(dialog->getBuyButton()->isEnabled());

    const PackRequest sent = read(awaitRequest(ID_BUY_CARD_PACK));
    EXPECT_EQ(sent.period, 7);
    EXPECT_EQ(sent.type, CardPackType::EPIC);
    ASSERT_TRUE(session.pumpUntil([&] { return currentScreenName() == "CardPackScreen"; }));
    settle();
    EXPECT_EQ(server.requestCount(ID_BUY_CARD_PACK), 1u);
    // 1200 stacks less the EPIC price of 1000 leaves 200. The reply carries no wallet, so the
    // client does this subtraction itself.
    EXPECT_EQ(Global::rws[RewardType::STACKS], 200);
    EXPECT_EQ(Global::rws[RewardType::COINS], 500) << "only the price's currency changes";
    auto* reveal = dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer());
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getPacks().size(), 2u);
    EXPECT_EQ(reveal->getPackType(), CardPackType::EPIC);
    EXPECT_EQ(reveal->getReturnPage(), CardPackPage::SHOP);
    // 150 trophies give PRO, and the reveal is passed the next rank, the same one the dialog used
    // for its bonus.
    EXPECT_EQ(reveal->getUserRank(), UserRank::ALL_PRO);
}

// The server stays silent here, which leaves time to select another tile before the reply is
// pushed by hand.
TEST_F(ShopPackTest, TheReplyIsForThePackBoughtNotForTheTileSelectedSince) {
    setWallet(3000);
    server.setDropped(ID_BUY_CARD_PACK, true);
    ShopItemDialogBox* dialog = openPack(0);
    tapOn(*dialog->getBuyButton());
    EXPECT_EQ(read(awaitRequest(ID_BUY_CARD_PACK)).type, CardPackType::RARE);
    tapOn(*dialog->getCloseButton());
    // The hidden dialog lets the shop have its touches: the 100-coin tile, the third, opens.
    tapOn(*tiles(*shop)[kFirstCoinTile + 2]);
    // The tap makes 2 the selected index. Read as a pack, that would be LEGENDARY at 2000 stacks
    // and leave 1000 instead of the 2500 expected below.
    ASSERT_TRUE(shop->getCoinDialog()->isVisible());
    tapDialogButton(*shop->getCoinDialog(), CustDialogBox::kTagLeftButton);

    server.push(boughtPacks(ERR_SUCCESS));
    ASSERT_TRUE(session.pumpUntil([&] { return currentScreenName() == "CardPackScreen"; }));
    EXPECT_EQ(Global::rws[RewardType::STACKS], 2500);
    EXPECT_EQ(dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer())->getPackType(), CardPackType::RARE);
}

// The second reply has an id and no body. Its code is never read, so the shop's preset ERR_UNKNOWN
// remains and it is handled as a refusal.
TEST_F(ShopPackTest, ARefusalOrAReplyWithoutItsCodeIsLoggedAndLetsTheUserBuyAgain) {
    torvinet::packet codeless;
    codeless.id = ID_BUY_CARD_PACK;
    struct Case {
        torvinet::packet reply;
        const char* logged;
    };
    const Case cases[] = {
        {boughtPacks(ERR_DENIED), "error Error! Code ERR_DENIED"},
        {codeless, "error Error! Code ERR_UNKNOWN"},
    };
    // Counts requests across both cases, since the server's count is not restarted between them:
    // the first case waits for requests 1 and 2, the second for 3 and 4.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        setWallet(3000);
        server.setAnswer(ID_BUY_CARD_PACK, {c.reply});
        ShopItemDialogBox* dialog = openPack(2);
        tapOn(*dialog->getBuyButton());
        awaitRequest(ID_BUY_CARD_PACK, ++sent);
        // The button coming back on is the sign that the refusal was handled, as the shop logs
        // before enabling it.
        ASSERT_TRUE(session.pumpUntil([&] { return dialog->getBuyButton()->isEnabled(); }));
        EXPECT_NE(log.text().find(c.logged), std::string::npos);
        EXPECT_EQ(Global::rws[RewardType::STACKS], 3000);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Global::getNetworkedLayer(), shop);

        // A second request can leave only if the pending pack was cleared along with the button
        // being enabled.
        tapOn(*dialog->getBuyButton());
        awaitRequest(ID_BUY_CARD_PACK, ++sent);
    }
}

// A success code alone must not charge the wallet: with no pending pack there is no type to price,
// so the shop stops before touching the stacks.
TEST_F(ShopPackTest, PacksNobodyBoughtAreLoggedAndIgnored) {
    setWallet(3000);
    openShop();
    server.push(boughtPacks(ERR_SUCCESS));
    ASSERT_TRUE(session.pumpUntil([&] { return log.text().find("without a purchase waiting") != std::string::npos; }));
    EXPECT_EQ(Global::rws[RewardType::STACKS], 3000);
    EXPECT_EQ(currentScreenName(), "ShopScreen");
}

TEST_F(ShopPackTest, APackTheStacksDoNotCoverOpensTheDialogsOwnInsufficientFundsNotice) {
    // One stack short of the LEGENDARY price of 2000.
    setWallet(1999);
    ShopItemDialogBox* dialog = openPack(2);
    EXPECT_FALSE(dialog->isAffordable());
    tapOn(*dialog->getBuyButton());
    EXPECT_TRUE(dialog->getInsufficientFundsDialog()->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    // Gives a request sent by mistake time to arrive before the count is checked.
    settle();
    EXPECT_EQ(server.requestCount(ID_BUY_CARD_PACK), 0u);
}

}  // namespace
