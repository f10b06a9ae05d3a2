// The pack reveal on the test kit's clock: what each turn shows, the wallet, the duplicate's XP
// count, taps and the timer, and where the reveal goes after its last card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/card_pack_home_screen.hpp"
#include "collection/card_pack_screen.hpp"
#include "collection/card_pack_test_support.hpp"
#include "collection/shop_screen.hpp"
#include "engine/services/loopback_http_server_test_support.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/rules_cards.hpp"
#include "ui/player_card.hpp"

namespace {

using namespace card_pack_test;

// What one turn of the card back shows: a currency picture with its amount, or a card.
struct Turn {
    std::string shown;
    // Stays at -1 when no bar is found, so a missing bar cannot pass for an empty one.
    float barPercent = -1;

    // The percentages are compared exactly. That works because 2 * third doubles a float without
    // rounding, which gives the same value as the 200 / 3 the screen works out.
    friend bool operator==(const Turn&, const Turn&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Turn& turn) {
        return out << "{" << turn.shown << ", " << turn.barPercent << "}";
    }
};

// Drives a whole screen through simulated taps and a clock moved by the test, so the waits below
// are chosen against the screen's own animation times. openThePack and settle bring the reveal to
// its waiting stage, turnOf reads what is on show there, and walk joins them into a list of turns.
class CardPackScreenTest : public CollectionScreenTest {
protected:
    CardPackScreen* open(const std::vector<CardPack>& packs, CardPackPage page = CardPackPage::HOME,
                         CardPackType type = CardPackType::UNCOMMON, UserRank rank = UserRank::PRO) {
        return start(CardPackScreen::create(packs, type, page, rank));
    }

    // A tap somewhere the screen has nothing of its own.
    void tapAnywhere() { engine.tap({540, 1500}); }

    // Taps the closed pack open and waits for the first turn to settle.
    void openThePack(CardPackScreen& reveal) {
        // ASSERT_EQ returns from the function it stands in, which is why this helper and settle
        // return void. A failure here ends the helper, not the test that called it.
        ASSERT_EQ(reveal.getStage(), CardPackScreen::kStagePackShown);
        tapAnywhere();
        EXPECT_EQ(reveal.getStage(), CardPackScreen::kStageOpening);
        // The pack takes 1.1 + 0.1 = 1.2 s to give way to the first card back, so 1.25 s ends just
        // after that.
        engine.advance(1.25);
        settle(reveal);
    }
    // Lets the card back turn by itself and its animations run to stage 5.
    void settle(CardPackScreen& reveal) {
        // The longest turn needs 0.1 s before it starts, 0.2 s to turn and 0.2 s for the stars,
        // 0.5 s in all. 0.6 s covers that and stays far below the two seconds after which the card
        // would move on by itself.
        engine.advance(0.6);
        ASSERT_EQ(reveal.getStage(), CardPackScreen::kStageWaiting);
    }

    static Turn turnOf(const CardPackScreen& reveal) {
        Turn turn;
        for (engine::Node* child : reveal.getCardLayer()->getChildren())
            if (auto* bar = dynamic_cast<engine::LoadingBar*>(child)) turn.barPercent = bar->getPercent();
        for (engine::Node* child : reveal.getCardBack()->getChildren()) {
            if (auto* card = dynamic_cast<PlayerCard*>(child)) turn.shown = "card " + std::to_string(card->getCard().cardId);
            // A reward picture is told from other sprites on the back by having a child, its
            // amount label.
            if (auto* reward = dynamic_cast<engine::Sprite*>(child); reward && !reward->getChildren().empty())
                turn.shown = reward->getPictureName() + " " +
                             dynamic_cast<engine::Label*>(reward->getChildren().front())->getString();
        }
        return turn;
    }

    // Every turn up to the end, tapping on through each one.
    std::vector<Turn> walk(CardPackScreen& reveal) {
        std::vector<Turn> turns;
        openThePack(reveal);
        // The limit of ten turns stops a reveal that never ends. After the last card the scene
        // changes on the next frame, hence the single step before asking whether the screen is
        // still current. From then on just the address of reveal is compared, not its contents.
        while (Global::getNetworkedLayer() == &reveal && turns.size() < 10) {
            turns.push_back(turnOf(reveal));
            tapAnywhere();
            engine.stepFrames(1);
            if (Global::getNetworkedLayer() == &reveal) settle(reveal);
        }
        return turns;
    }
};

// The bar counts cards alone, so a coin or stack turn shows the same percentage as the card turn
// after it. In the first case the wallet goes from 100 to 1300 coins and from 20 to 50 stacks,
// while the 5 tickets remain.
TEST_F(CardPackScreenTest, EachTurnShowsTheNextRewardOrCardAndTheWalletGainsWhatShows) {
    const float third = 100.0f / 3;
    const struct Case {
        const char* name;
        std::vector<CardPack> packs;
        std::vector<Turn> turns;
        Rewards walletAfter;
    } cases[] = {
        {"coins and stacks, then three cards",
         {pack({{RewardType::COINS, 1200}, {RewardType::STACKS, 30}}, {newCard(1), newCard(2)}), pack({}, {newCard(3)})},
         {{"postauction_coins_2.png x1,200", third},
          {"postauction_stacks.png x30", third},
          {"card 1", third},
          {"card 2", 2 * third},
          {"card 3", 100}},
         {{RewardType::COINS, 1300}, {RewardType::STACKS, 50}, {RewardType::TICKETS, 5}}},
        {"no coins: a card first, the stacks after it",
         {pack({{RewardType::STACKS, 15}}, {newCard(1), newCard(2), newCard(3)})},
         {{"card 1", third}, {"postauction_stacks.png x15", 2 * third}, {"card 2", 2 * third}, {"card 3", 100}},
         {{RewardType::COINS, 100}, {RewardType::STACKS, 35}, {RewardType::TICKETS, 5}}},
        {"tickets are neither shown nor added",
         {pack({{RewardType::TICKETS, 9}}, {newCard(1)}), pack({{RewardType::TICKETS, 1}}, {newCard(2)})},
         {{"card 1", 50}, {"card 2", 100}},
         {{RewardType::COINS, 100}, {RewardType::STACKS, 20}, {RewardType::TICKETS, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wallet is global and the previous case has changed it, so it is set afresh for each
        // case.
        Global::rws = {{RewardType::COINS, 100}, {RewardType::STACKS, 20}, {RewardType::TICKETS, 5}};
        CardPackScreen* reveal = open(c.packs);
        EXPECT_EQ(walk(*reveal), c.turns);
        EXPECT_EQ(Global::rws, c.walletAfter);
        EXPECT_EQ(currentScreenName(), "MainMenu");
        engine.stepFrames(1);
    }
}

TEST_F(CardPackScreenTest, TheWalletGainsEachCurrencyOnTheTurnThatShowsIt) {
    Global::rws = {{RewardType::COINS, 100}, {RewardType::STACKS, 20}};
    CardPackScreen* reveal = open({pack({{RewardType::COINS, 50}, {RewardType::STACKS, 7}}, {newCard(1)})});
    openThePack(*reveal);
    // After the first turn the coins have moved, 100 + 50 = 150, but the 7 stacks wait for the
    // second turn, which makes 20 + 7 = 27.
    EXPECT_EQ(Global::rws, (Rewards{{RewardType::COINS, 150}, {RewardType::STACKS, 20}}));
    tapAnywhere();
    settle(*reveal);
    EXPECT_EQ(Global::rws, (Rewards{{RewardType::COINS, 150}, {RewardType::STACKS, 27}}));
}

TEST_F(CardPackScreenTest, ADuplicateShowsItsBonusAndCountsItsXPUpToWhatItHasNow) {
    // Tier 3 at rank PRO: 1500 + 500 x 2.
    const int bonus = kXPBoostsByPTier(PlayerTier{3}, UserRank::PRO);
    ASSERT_EQ(bonus, 2500);
    // The texts follow from the XP less the bonus. In the first row 17000 - 2500 = 14500, which
    // reads as 500 into a level that starts at 14000. In the second, 15000 - 2500 = 12500 lies
    // 1500 short of that same start, so the count begins at -1500: the level reached with the
    // bonus serves for both ends.
    const struct Case {
        const char* name;
        std::uint8_t level;
        int xp;
        std::string from;
        std::string to;
    } cases[] = {
        {"within its level", 12, 17000, "500/4000", "3000/4000"},
        {"the bonus crossed into this level", 12, 15000, "-1500/4000", "1000/4000"},
        {"level 30 has no next level", 30, 300000, "MAX LEVEL!", "MAX LEVEL!"},
        {"a level past 30 reads as 30", 45, 300000, "MAX LEVEL!", "MAX LEVEL!"},
        {"level 0 reads as level 1", 0, 2520, "20/40", "2520/40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardPackScreen* reveal = open({pack({}, {duplicate(7, c.level, c.xp, 3)})});
        tapAnywhere();
        // Lands in the short gap between the back appearing at about 1.2 s and turning by itself
        // at about 1.3 s, so the next tap is what turns it.
        engine.advance(1.25);
        ASSERT_EQ(reveal->getStage(), CardPackScreen::kStageFaceDown);
        // Turned by a tap, between frames: the count has not moved yet.
        tapAnywhere();
        EXPECT_EQ(progressText(*reveal), c.from);
        EXPECT_EQ(labelNamedText(reveal->getCardBack(), "+2500 XP"), "+2500 XP");
        EXPECT_EQ(labelNamedText(reveal->getCardLayer(), "PLAYER XP"), "PLAYER XP");
        EXPECT_FALSE(newCardMarkShown(*reveal));
        // The card is added to the back before the bonus text, which makes it the first child.
        auto* card = dynamic_cast<PlayerCard*>(reveal->getCardBack()->getChildren().front());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getCard().xp, c.xp - bonus);

        // The count runs for a second.
        engine.advance(1.05);
        EXPECT_EQ(progressText(*reveal), c.to);
        // The turn was over long before the count, and 1.05 s is too short for the two-second
        // timer to have moved the card on.
        EXPECT_EQ(reveal->getStage(), CardPackScreen::kStageWaiting);
        engine.stepFrames(1);
    }
}

TEST_F(CardPackScreenTest, ANewCardIsMarkedNewAndShowsNoXP) {
    CardPackScreen* reveal = open({pack({}, {newCard(4)})});
    openThePack(*reveal);
    EXPECT_TRUE(newCardMarkShown(*reveal));
    // A new card skips addDuplicateTexts, so there is no progress label to be found.
    EXPECT_EQ(progressText(*reveal), "<none>");
}

// Four taps with four effects: open the pack, turn the card, cut the turn's wait short, and go on.
// The third changes nothing but the stage.
TEST_F(CardPackScreenTest, ATapWhileTheCardTurnsSkipsToWaitingAndTheNextTapGoesOn) {
    CardPackScreen* reveal = open({pack({}, {newCard(1), newCard(2)})});
    tapAnywhere();
    engine.advance(1.25);
    ASSERT_EQ(reveal->getStage(), CardPackScreen::kStageFaceDown);
    tapAnywhere();
    ASSERT_EQ(reveal->getStage(), CardPackScreen::kStageTurning);
    tapAnywhere();
    EXPECT_EQ(reveal->getStage(), CardPackScreen::kStageWaiting);
    // The turn goes on regardless: the card is shown once the back has turned.
    engine.advance(0.3);
    EXPECT_EQ(turnOf(*reveal).shown, "card 1");
    tapAnywhere();
    EXPECT_EQ(reveal->getStage(), CardPackScreen::kStageFaceDown);
}

TEST_F(CardPackScreenTest, UntouchedACardMovesOnAboutTwoSecondsAfterItWaits) {
    CardPackScreen* reveal = open({pack({}, {newCard(1), newCard(2)})});
    tapAnywhere();
    engine.advance(1.25);
    // Turning: the timer holds at 2 s.
    engine.stepFrames(1);
    while (reveal->getStage() != CardPackScreen::kStageWaiting) engine.stepFrames(1);
    // The timer counts from the change to waiting, so 1.9 s is still within its 2000 ms and the
    // further 0.2 s takes it past the end.
    engine.advance(1.9);
    EXPECT_EQ(reveal->getStage(), CardPackScreen::kStageWaiting);
    EXPECT_EQ(turnOf(*reveal).shown, "card 1");
    engine.advance(0.2);
    // The next card may by now be face down or already turning, so the check asks just whether the
    // wait is over.
    EXPECT_NE(reveal->getStage(), CardPackScreen::kStageWaiting);
    engine.advance(0.6);
    EXPECT_EQ(turnOf(*reveal).shown, "card 2");
}

// The shop page leads to the shop, and the two home pages share the other branch of leave. One
// card without rewards makes exactly one turn.
TEST_F(CardPackScreenTest, TheReturnPageDecidesWhereTheLastCardLeads) {
    const struct Case {
        CardPackPage page;
        bool toTheShop;
    } cases[] = {{CardPackPage::SHOP, true}, {CardPackPage::HOME_SERVER_PACKS, false}, {CardPackPage::HOME, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        CardPackScreen* reveal = open({pack({}, {newCard(1)})}, c.page);
        EXPECT_EQ(walk(*reveal).size(), 1u);
        EXPECT_EQ(currentScreenName(), c.toTheShop ? "ShopScreen" : "MainMenu");
        engine.stepFrames(1);
    }
}

TEST_F(CardPackScreenTest, PacksTheServerSentToTheHomeScreenSendTheFirstTimeUserStep) {
    engine::testing::LoopbackHttpServer tracker("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // The address has to be in place before the screen opens, because displayPack reports the step
    // while the screen is being created.
    Analytics::setEndpointOverride(tracker.url("/track"));
    open({pack({}, {newCard(1)})}, CardPackPage::HOME_SERVER_PACKS);
    // The request travels over a local connection rather than the test's clock, so it is polled
    // for instead of advancing frames.
    EXPECT_TRUE(engine::testing::pollUntil([&] { return tracker.done(); }));
    Analytics::setEndpointOverride("");
    EXPECT_NE(tracker.request().find("\"event_name\":\"ftue\""), std::string::npos) << tracker.request();
    EXPECT_NE(tracker.request().find("\"step_id\":4"), std::string::npos) << tracker.request();
}

TEST_F(CardPackScreenTest, TheEndBuildsOneNextScreenHoweverOftenItIsAskedFor) {
    // Each home screen built asks the server for the home data and sends the device details.
    int homesBuilt = 0;
    // Replaces the home route with one that counts how often a home screen is built.
    Global::routes.home.registerScreen([&](const HomeOpening&) -> NetworkedLayer* {
        ++homesBuilt;
        return StandInScreen::create("MainMenu");
    });
    CardPackScreen* reveal = open({pack({}, {newCard(1)})});
    openThePack(*reveal);
    // After the single card all three calls reach leave: two through taps, as the stage is still
    // waiting, and one directly. No frame runs between them, so the scene has not changed yet and
    // the leaving flag is what holds back the second and third.
    tapAnywhere();
    tapAnywhere();
    reveal->executeNextStage();
    engine.stepFrames(2);
    EXPECT_EQ(currentScreenName(), "MainMenu");
    EXPECT_EQ(homesBuilt, 1);
}

// Cards decide, not packs: the second case has a pack with coins and still goes straight on.
// Without cards fill does not call displayPack, so the stage stays at kStageNone and the first
// update leaves.
TEST_F(CardPackScreenTest, PacksWithoutACardLeadStraightToTheReturnPage) {
    const struct Case {
        std::vector<CardPack> packs;
        CardPackPage page;
        const char* next;
    } cases[] = {
        {{}, CardPackPage::HOME, "MainMenu"},
        {{pack({{RewardType::COINS, 10}}, {})}, CardPackPage::SHOP, "ShopScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // Created without the open helper so that the stage can be read before the screen is
        // started.
        CardPackScreen* reveal = CardPackScreen::create(c.packs, CardPackType::RARE, c.page, UserRank::ROOKIE);
        EXPECT_EQ(reveal->getStage(), CardPackScreen::kStageNone);
        start(reveal);
        engine.stepFrames(1);
        EXPECT_EQ(currentScreenName(), c.next);
    }
}

TEST_F(CardPackScreenTest, AnUnknownPackTypeDrawsNoPackButTheRevealRuns) {
    CardPackScreen* reveal = open({pack({}, {newCard(5)})}, CardPackPage::HOME, static_cast<CardPackType>(9));
    auto* closed = dynamic_cast<engine::Button*>(reveal->getPackLayer()->getChildByTag(CardPackScreen::kTagPack));
    ASSERT_NE(closed, nullptr);
    // The button exists although its picture name is empty, so openPack still finds it by its tag
    // and the usual opening runs.
    EXPECT_EQ(closed->getPictureName(engine::ButtonPicture::Normal), "");
    EXPECT_NE(log.text().find("No picture for card pack type 9"), std::string::npos);
    openThePack(*reveal);
    EXPECT_EQ(turnOf(*reveal).shown, "card 5");
}

TEST_F(CardPackScreenTest, TheClosedPackShowsItsTypeAndCaption) {
    const struct Case {
        CardPackType type;
        const char* picture;
    } cases[] = {{CardPackType::RARE, "cardpack_nba_rare.png"},
                 {CardPackType::COMMON, "cardpack_nba_common.png"},
                 {CardPackType::LEGENDARY, "cardpack_nba_org.png"}};
    for (const Case& c : cases) {
        CardPackScreen* reveal = open({pack({}, {newCard(1)})}, CardPackPage::HOME, c.type);
        auto* closed = dynamic_cast<engine::Button*>(reveal->getPackLayer()->getChildByTag(CardPackScreen::kTagPack));
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(closed->getPictureName(engine::ButtonPicture::Normal), c.picture);
        // The caption tag sits on a layer, and the text is that layer's first child.
        engine::Node* caption = reveal->getPackLayer()->getChildByTag(CardPackScreen::kTagCaption);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(dynamic_cast<engine::Label*>(caption->getChildren().front())->getString(),
                  "TAP TO OPEN YOUR CARD PACK!");
    }
}

}  // namespace

namespace {

using CollectionRoutesTest = CollectionScreenTest;

// Checks which classes the two routes build. The packs given to packReveal are already on show
// when create returns, since fill runs inside it, so the stage can be read without starting the
// screen.
TEST_F(CollectionRoutesTest, TheRevealAndTheStoreAreWhatTheirRoutesOpen) {
    NetworkedLayer* reveal = Global::routes.packReveal.create({card_pack_test::pack({}, {card_pack_test::newCard(3)})},
                                                              CardPackType::COMMON, CardPackPage::HOME, UserRank::PRO);
    ASSERT_NE(dynamic_cast<CardPackScreen*>(reveal), nullptr);
    EXPECT_EQ(dynamic_cast<CardPackScreen*>(reveal)->getStage(), CardPackScreen::kStagePackShown);
    EXPECT_NE(dynamic_cast<CardPackHomeScreen*>(Global::routes.packStore.create()), nullptr);
}

}  // namespace
