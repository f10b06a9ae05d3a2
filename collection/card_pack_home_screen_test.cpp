// The card-pack store against the scripted game server: the real Network and dispatch carry
// its requests and the server's replies.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "client/network.hpp"
#include "client/network_time_source.hpp"
#include "collection/card_pack_home_screen.hpp"
#include "collection/card_pack_test_support.hpp"
#include "engine/testing/node_query.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/setting.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

using namespace card_pack_test;
using namespace std::chrono_literals;

// Takes the offers by value because the serializer, which also reads into its arguments, needs a
// list it may change.
torvinet::packet offersReply(std::vector<CardPackOffer> offers) {
    torvinet::packet p;
    Serializer::cardPackOffersResp(true, p, offers);
    return p;
}

torvinet::packet countReply(std::uint16_t count) {
    torvinet::packet p;
    Serializer::numCardsResp(true, p, count);
    return p;
}

// What each accepted purchase delivers: two new cards and 40 COINS. The tests count the two cards
// in the reveal.
std::vector<CardPack> boughtPacks() { return {pack({{RewardType::COINS, 40}}, {newCard(61), newCard(62)})}; }

torvinet::packet buyReply(ErrorCode code) {
    torvinet::packet p;
    // The serializer is given the packs whatever the code, so a refusal differs from a success
    // only in the code passed.
    std::vector<CardPack> packs = boughtPacks();
    Serializer::buyCardPackResp(true, p, code, packs);
    return p;
}

torvinet::packet claimReply(ErrorCode code) {
    torvinet::packet p;
    std::vector<CardPack> packs = boughtPacks();
    Serializer::cardPackOfferClaimResp(true, p, code, packs);
    return p;
}

// Each offer is for three packs, has two days left and allows two purchases; the texts the tests
// expect use these numbers.
CardPackOffer offer(std::int32_t id, CardPackType type, std::int32_t price = 300) {
    return {id, 3, type, price, 2 * 86400, 2};
}

// A button's main picture and its height in its parent.
struct Placed {
    std::string picture;
    float y = 0;

    // Heights are compared exactly, which works because they are whole numbers that a float holds
    // without rounding.
    friend bool operator==(const Placed&, const Placed&) = default;
    // Lets a failed comparison print picture and height in place of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Placed& placed) {
        return out << placed.picture << "@" << placed.y;
    }
};

// Runs the store on the real Network against a scripted server. A test scripts the answers, opens
// the store, taps, and pumps the session until the effect it waits for has arrived; requests and
// replies make progress through that pumping.
class CardPackStoreTest : public CollectionScreenTest {
protected:
    // The screens send through Global::net, so it has to point at this test's network before a
    // store is created.
    CardPackStoreTest() { Global::net = &network; }
    ~CardPackStoreTest() override {
        // The network is stopped and the global pointer put back before the members are destroyed,
        // so a later test does not reach a network that is gone.
        network.stop();
        Global::net = &net_impl;
    }

    void pump() { session.pump(); }
    template <class Done>
    bool pumpUntil(Done done) {
        return session.pumpUntil(done);
    }

    // Connected, with both start-up replies scripted, the store shown once they are in.
    CardPackHomeScreen* openStore(std::vector<CardPackOffer> offers = {}) {
        // Both answers are scripted before the store exists, because creating it sends the offers
        // request at once.
        server.setAnswer(ID_CARDPACK_OFFERS, {offersReply(std::move(offers))});
        server.setAnswer(ID_NUM_CARDS, {countReply(40)});
        CardPackHomeScreen* store = connectAndStart();
        // Buttons in the container prove that both replies have arrived, since the layout runs on
        // the second one.
        EXPECT_TRUE(pumpUntil([&] { return !store->getPackContainer()->getChildren().empty(); }));
        return store;
    }
    CardPackHomeScreen* connectAndStart() {
        Global::getInstance();
        // Several tests open more than one store; the later ones use the connection already made.
        if (!connected) {
            connected = session.connect();
            EXPECT_TRUE(connected);
        }
        return start(CardPackHomeScreen::create());
    }

    // The buttons laid out, top down: straight in the container, or in the scroll view.
    static std::vector<Placed> layout(const CardPackHomeScreen& store) {
        std::vector<Placed> placed;
        engine::Node* holder = store.getPackContainer();
        // Rows added to a scroll view are found in its inner container, not among the view's own
        // children.
        if (engine::ScrollView* view = scrollView(store)) holder = view->getInnerContainer();
        // Children come in the order they were added and are not sorted here, so comparing the
        // result checks the order of the rows as well as their heights.
        for (engine::Node* child : holder->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child))
                placed.push_back({button->getPictureName(engine::ButtonPicture::Normal), button->getPositionY()});
        return placed;
    }
    // The scroll view is the container's only child when offers show, so looking at the first
    // child is enough. Null means an empty container or packs laid out straight in it.
    static engine::ScrollView* scrollView(const CardPackHomeScreen& store) {
        const auto& children = store.getPackContainer()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<engine::ScrollView*>(children.front());
    }
    // Returns the first match, which is the topmost row when several offers share a picture, and
    // null when there is none. The tests dereference the result directly, so the picture has to be
    // on show.
    engine::Button* buttonShowing(const CardPackHomeScreen& store, const std::string& picture) {
        engine::Node* holder = store.getPackContainer();
        if (engine::ScrollView* view = scrollView(store)) holder = view->getInnerContainer();
        for (engine::Node* child : holder->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child);
                button && button->getPictureName(engine::ButtonPicture::Normal) == picture)
                return button;
        return nullptr;
    }

    static std::string line(CustDialogBox* dialog, int tag) {
        auto* label = dynamic_cast<engine::Label*>(engine::test::findByTagPath(dialog, {CustDialogBox::kTagBackdrop, tag}));
        // The marker keeps a missing label apart from one whose text is empty.
        return label ? label->getString() : "<none>";
    }
    // The right button is OK in the confirmations and SHOP in the shortage dialog, the one that
    // runs secondCallback.
    void tapRightButton(CustDialogBox* dialog) {
        tapOn(*engine::test::findByTagPath(dialog, {CustDialogBox::kTagBackdrop, CustDialogBox::kTagRightButton}));
    }
    // The request's body as the client wrote it.
    std::optional<torvinet::packet> awaitRequest(std::uint8_t id) {
        std::optional<torvinet::packet> request;
        // Asks without waiting, because the request can only arrive while the session is pumped.
        // The result is empty if it does not come in time.
        pumpUntil([&] { return (request = server.waitForRequest(id, 0ms)).has_value(); });
        return request;
    }

    std::size_t timesLogged(const std::string& line) const {
        const std::string text = log.text();
        std::size_t count = 0;
        // Each search starts one character after the last find, so the loop moves on and ends when
        // nothing more is found.
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
        return count;
    }

    // The server runs on the engine's clock, so advancing the engine also lets its reply delays
    // pass. It is declared before the session, which needs its port and pin.
    testkit::ScriptedServer server{{}, testkit::ServerOptions{.clock = engineTimeSource()}};
    Network network;
    // The callback lets the session poll the server, so a test needs no second thread for it.
    testkit::LoopbackSession session{engine, network, [this] { server.poll(); }, server.port(), server.pin()};
    bool connected = false;
};

TEST_F(CardPackStoreTest, NothingShowsBeforeBothRepliesThenThreePacksWithoutOffers) {
    server.setAnswer(ID_CARDPACK_OFFERS, {offersReply({})});
    server.setAnswer(ID_NUM_CARDS, {countReply(12)});
    // Holds the second reply back, which leaves time to look at the store with only the offers in.
    server.setReplyDelay(ID_NUM_CARDS, 3000ms);
    CardPackHomeScreen* store = connectAndStart();
    ASSERT_TRUE(awaitRequest(ID_NUM_CARDS)) << "the count is asked for once the offers are in";
    // A few more rounds give a layout that comes too early the chance to show itself.
    for (int i = 0; i < 10; ++i) pump();
    EXPECT_TRUE(store->getPackContainer()->getChildren().empty());
    EXPECT_TRUE(store->getChildByTag(CardPackHomeScreen::kTagSpinner)->isVisible());

    // Three seconds on the engine's clock are the whole of the scripted delay, so the count can
    // now arrive.
    engine.advance(3.0);
    ASSERT_TRUE(pumpUntil([&] { return !store->getPackContainer()->getChildren().empty(); }));
    // With an empty offer list the packs lie straight in the container, at their fixed heights.
    EXPECT_EQ(scrollView(*store), nullptr);
    EXPECT_EQ(layout(*store), (std::vector<Placed>{
                                  {"shop_epicpack.png", 1300}, {"shop_rarepack.png", 820}, {"shop_commonpack.png", 340}}));
    EXPECT_FALSE(store->getChildByTag(CardPackHomeScreen::kTagSpinner)->isVisible());
    // Asking for the count must not ask for the offers again.
    EXPECT_EQ(server.requestCount(ID_CARDPACK_OFFERS), 1u);
}

TEST_F(CardPackStoreTest, OffersScrollAboveThePacksEachInItsOwnColour) {
    CardPackHomeScreen* store =
        openStore({offer(11, CardPackType::RARE), offer(12, CardPackType::EPIC), offer(13, CardPackType::LEGENDARY)});
    engine::ScrollView* view = scrollView(*store);
    ASSERT_NE(view, nullptr);
    // The three packs take 1440 and three offers add 480 each, which makes 2880. The first row is
    // centred 240 below that, at 2640, and each next one is 480 lower.
    EXPECT_EQ(view->getInnerContainerSize().height, 2880);
    EXPECT_EQ(view->getContentSize().height, 1612);
    EXPECT_EQ(layout(*store), (std::vector<Placed>{{"limitedoffer.png", 2640},
                                                   {"limitedoffer.png", 2160},
                                                   {"limitedoffer.png", 1680},
                                                   {"shop_epicpack.png", 1200},
                                                   {"shop_rarepack.png", 720},
                                                   {"shop_commonpack.png", 240}}));
    const std::vector<std::string> titles{"GET 3 RED PACKS!", "GET 3 PURPLE PACKS!", "GET 3 ORANGE PACKS!"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The offers were added first and in the server's order, so child i is the row of offer i.
        engine::Node* row = view->getInnerContainer()->getChildren()[i];
        EXPECT_EQ(labelNamedText(row, titles[i]), titles[i]);
        EXPECT_EQ(labelNamedText(row, "LIMIT: 2 PER OFFER"), "LIMIT: 2 PER OFFER");
        EXPECT_EQ(labelNamedText(row, "300"), "300");
    }
}

TEST_F(CardPackStoreTest, TheFirstVisitOverlayHidesTheOffersOnceAndClearsItself) {
    // Set before the store opens, because init reads it to decide whether the overlay shows.
    Setting::set(Setting::kShowCardPack, true);
    CardPackHomeScreen* store = openStore({offer(11, CardPackType::RARE)});
    // An offer was sent but is held back: this first layout has the three standing packs and no
    // scroll view.
    EXPECT_EQ(scrollView(*store), nullptr);
    EXPECT_EQ(layout(*store).size(), 3u);
    EXPECT_TRUE(store->getOverlay()->isVisible());
    EXPECT_TRUE(store->getPointer()->isVisible());
    // The layout itself cleared the flag, before any tap.
    EXPECT_FALSE(Setting::get(Setting::kShowCardPack));

    // A pack tap puts the overlay away.
    tapOn(*buttonShowing(*store, "shop_rarepack.png"));
    EXPECT_FALSE(store->getOverlay()->isVisible());
    EXPECT_FALSE(store->getPointer()->isVisible());

    // A second store on the same connection gets the same scripted offer. With the flag cleared it
    // now shows the offer and no overlay.
    CardPackHomeScreen* again = connectAndStart();
    ASSERT_TRUE(pumpUntil([&] { return !again->getPackContainer()->getChildren().empty(); }));
    EXPECT_NE(scrollView(*again), nullptr);
    EXPECT_FALSE(again->getOverlay()->isVisible());
}

TEST_F(CardPackStoreTest, APurchaseSendsThePeriodAndTypePaysThePriceAndOpensTheReveal) {
    // Enough COINS for the price of 2000, with STACKS beside them to show that another currency is
    // left alone.
    Global::rws = {{RewardType::TROPHIES, 450}, {RewardType::COINS, 2600}, {RewardType::STACKS, 10}};
    server.setAnswer(ID_BUY_CARD_PACK, {buyReply(ERR_SUCCESS)});
    CardPackHomeScreen* store = openStore();
    tapOn(*buttonShowing(*store, "shop_commonpack.png"));
    CustDialogBox* confirm = store->getPackConfirmDialog();
    ASSERT_TRUE(confirm->isVisible());
    EXPECT_EQ(line(confirm, CustDialogBox::kTagLine1), "PURCHASE A PACK OF 4 CARDS");
    EXPECT_EQ(line(confirm, CustDialogBox::kTagLine2), "FOR 2000 COINS?");
    tapRightButton(confirm);

    std::optional<torvinet::packet> request = awaitRequest(ID_BUY_CARD_PACK);
    ASSERT_TRUE(request);
    // Period and type start with values other than the expected ones, so a read that fills in
    // nothing cannot pass.
    std::int32_t period = 0;
    CardPackType type = CardPackType::RARE;
    Serializer::buyCardPackReq(false, *request, period, type);
    EXPECT_EQ(period, 7);
    EXPECT_EQ(type, CardPackType::COMMON);

    // The reveal becomes the networked layer only after the reply has been handled, so its
    // appearance marks the end of the purchase.
    ASSERT_TRUE(pumpUntil([] { return dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer()) != nullptr; }));
    auto* reveal = dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer());
    EXPECT_EQ(reveal->getReturnPage(), CardPackPage::SHOP);
    EXPECT_EQ(reveal->getPackType(), CardPackType::COMMON);
    EXPECT_EQ(reveal->getUserRank(), getNextTrophyProgressVal(450));
    EXPECT_EQ(reveal->getCards().size(), 2u);
    // 2600 less the price of 2000. The 40 COINS in the bought pack are not added by the store, or
    // this would be 640.
    EXPECT_EQ(Global::rws.at(RewardType::COINS), 600);
    EXPECT_EQ(Global::rws.at(RewardType::STACKS), 10);
}

TEST_F(CardPackStoreTest, ARefusedPurchaseIsOnlyLogged) {
    Global::rws = {{RewardType::STACKS, 900}};
    server.setAnswer(ID_BUY_CARD_PACK, {buyReply(ERR_INVALID)});
    CardPackHomeScreen* store = openStore();
    tapOn(*buttonShowing(*store, "shop_epicpack.png"));
    EXPECT_EQ(line(store->getPackConfirmDialog(), CustDialogBox::kTagLine2), "FOR 500 STACKS?");
    tapRightButton(store->getPackConfirmDialog());
    // Nothing on the screen changes after a refusal, so the log line is the sign that the reply
    // was handled.
    ASSERT_TRUE(pumpUntil([&] { return log.text().find("Error! Code ERR_INVALID") != std::string::npos; }));
    EXPECT_EQ(Global::getNetworkedLayer(), store);
    // The confirmation stays open and the wallet keeps its 900 STACKS, since payment happens only
    // on success.
    EXPECT_TRUE(store->getPackConfirmDialog()->isVisible());
    EXPECT_EQ(Global::rws.at(RewardType::STACKS), 900);
}

TEST_F(CardPackStoreTest, WhatTheWalletCannotPayOffersTheShop) {
    const struct Case {
        const char* name;
        Rewards wallet;
        std::string tapped;
        // True when the tap leads to the confirmation, false when it leads to the shortage dialog.
        // The amounts lie at or just under a price, such as 299 and 300 for an offer of 300.
        bool confirms;
    } cases[] = {
        {"stacks short of a pack", {{RewardType::STACKS, 499}}, "shop_epicpack.png", false},
        {"stacks that just pay a pack", {{RewardType::STACKS, 200}}, "shop_rarepack.png", true},
        {"a wallet without the price's currency", {{RewardType::STACKS, 10}}, "shop_commonpack.png", true},
        {"stacks short of an offer", {{RewardType::STACKS, 299}}, "limitedoffer.png", false},
        {"no stacks at all for an offer", {{RewardType::COINS, 5000}}, "limitedoffer.png", false},
        {"stacks that just pay an offer", {{RewardType::STACKS, 300}}, "limitedoffer.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wallet is read at the tap, so each case sets its own before the store opens.
        Global::rws = c.wallet;
        const bool isOffer = c.tapped == "limitedoffer.png";
        // With an offer shown the packs sit lower in the scroll view: the offer is tried alone.
        CardPackHomeScreen* store =
            openStore(isOffer ? std::vector<CardPackOffer>{offer(11, CardPackType::COMMON)} : std::vector<CardPackOffer>{});
        tapOn(*buttonShowing(*store, c.tapped));
        CustDialogBox* confirm = isOffer ? store->getOfferConfirmDialog() : store->getPackConfirmDialog();
        EXPECT_EQ(confirm->isVisible(), c.confirms);
        // One of the two dialogs shows, not both and not neither.
        EXPECT_EQ(store->getInsufficientFundsDialog()->isVisible(), !c.confirms);
        if (isOffer && c.confirms) {
            EXPECT_EQ(line(confirm, CustDialogBox::kTagLine1), "PURCHASE GREEN PACK SPECIAL");
            EXPECT_EQ(line(confirm, CustDialogBox::kTagLine2), "FOR 300 STACKS?");
        }
        if (!c.confirms) {
            tapRightButton(store->getInsufficientFundsDialog());
            // The change to the shop needs a frame before the new screen is the current one.
            engine.stepFrames(1);
            EXPECT_EQ(currentScreenName(), "ShopScreen");
        }
    }
}

TEST_F(CardPackStoreTest, AClaimRefusalShowsItsReasonOrLeavesTheConfirmationWaiting) {
    const struct Case {
        ErrorCode code;
        const char* first;
    } cases[] = {{ERR_ERROR, "OOPS, AN ERROR OCCURRED"},
                 {ERR_INVALID, "OFFER HAS EXPIRED"},
                 {ERR_INSUFFICIENT, "NOT ENOUGH STACKS TO COMPLETE"},
                 {static_cast<ErrorCode>(9), "DECK IS FULL"},
                 {ERR_UNAVAILABLE, nullptr},
                 {ERR_DENIED, nullptr}};
    // Each offer's claim is answered with the code of its id.
    for (const Case& c : cases)
        server.addAnswer(ID_CARDPACK_OFFER_CLAIM, {claimReply(c.code)}, [id = static_cast<std::int32_t>(c.code)](torvinet::packet request) {
            // The packet is passed by value, so reading the id here does not move the read
            // position of the server's own copy.
            std::int32_t offerId = 0;
            Serializer::cardPackOfferClaimReq(false, request, offerId);
            return offerId == id;
        });
    // More than the offer's price of 300, so the wallet check passes and each claim gets as far as
    // the server.
    Global::rws = {{RewardType::STACKS, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        CardPackHomeScreen* store = openStore({offer(static_cast<std::int32_t>(c.code), CardPackType::RARE)});
        tapOn(*buttonShowing(*store, "limitedoffer.png"));
        CustDialogBox* confirm = store->getOfferConfirmDialog();
        // Taken before the tap because the log still holds the replies of earlier cases; only a
        // higher count shows that this case's reply has come.
        const std::size_t replies = timesLogged("Received ID_CARDPACK_OFFER_CLAIM");
        tapRightButton(confirm);
        ASSERT_TRUE(pumpUntil([&] { return timesLogged("Received ID_CARDPACK_OFFER_CLAIM") > replies; }));
        EXPECT_TRUE(confirm->isVisible());
        if (c.first) {
            // An explained refusal rewrites the dialog as a message with one button.
            EXPECT_EQ(confirm->getMode(), CustDialogBox::kModeOneButton);
            EXPECT_EQ(line(confirm, CustDialogBox::kTagLine1), c.first);
            EXPECT_EQ(line(confirm, CustDialogBox::kTagLine2), "PURCHASE UNSUCCESSFUL");
        } else {
            // Without an explanation the dialog keeps both buttons and its purchase text, just as
            // the tap set it up.
            EXPECT_EQ(confirm->getMode(), CustDialogBox::kModeTwoButtons);
            EXPECT_EQ(line(confirm, CustDialogBox::kTagLine1), "PURCHASE RED PACK SPECIAL");
        }
        EXPECT_EQ(Global::getNetworkedLayer(), store);
        // Refusals do not reach payAndReveal, so the same wallet serves all the cases.
        EXPECT_EQ(Global::rws.at(RewardType::STACKS), 1000);
    }
}

TEST_F(CardPackStoreTest, AClaimedOfferPaysItsStacksAndOpensTheRevealOfItsType) {
    Global::rws = {{RewardType::TROPHIES, 20}, {RewardType::STACKS, 1000}};
    server.setAnswer(ID_CARDPACK_OFFER_CLAIM, {claimReply(ERR_SUCCESS)});
    // The price differs from the helper's 300, so the charge is seen to follow the offer: 1000
    // less 750 leaves 250.
    CardPackHomeScreen* store = openStore({offer(31, CardPackType::EPIC, 750)});
    tapOn(*buttonShowing(*store, "limitedoffer.png"));
    EXPECT_EQ(line(store->getOfferConfirmDialog(), CustDialogBox::kTagLine1), "PURCHASE PURPLE PACK SPECIAL");
    tapRightButton(store->getOfferConfirmDialog());
    std::optional<torvinet::packet> request = awaitRequest(ID_CARDPACK_OFFER_CLAIM);
    ASSERT_TRUE(request);
    std::int32_t offerId = 0;
    // The id is the only thing the claim carries, so the server has to know the offer by it.
    Serializer::cardPackOfferClaimReq(false, *request, offerId);
    EXPECT_EQ(offerId, 31);

    ASSERT_TRUE(pumpUntil([] { return dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer()) != nullptr; }));
    auto* reveal = dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer());
    EXPECT_EQ(reveal->getPackType(), CardPackType::EPIC);
    EXPECT_EQ(reveal->getReturnPage(), CardPackPage::SHOP);
    // 20 trophies lead to SEMI_PRO, which ties the rank to the wallet's trophies and not to the
    // pack.
    EXPECT_EQ(reveal->getUserRank(), UserRank::SEMI_PRO);
    EXPECT_EQ(Global::rws.at(RewardType::STACKS), 250);
}

TEST_F(CardPackStoreTest, TheBackButtonLeadsHome) {
    CardPackHomeScreen* store = openStore();
    engine::Node* back = nullptr;
    // The back button is a child of the screen itself and not of packContainer, so buttonShowing
    // would not find it.
    for (engine::Node* child : store->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child);
            button && button->getPictureName(engine::ButtonPicture::Normal) == "back_button.png")
            back = button;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), (engine::Vec2{120, 1670}));
    tapOn(*back);
    // The home screen takes over with the next frame.
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "MainMenu");
}

}  // namespace
