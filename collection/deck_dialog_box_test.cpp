// The deck screen's card dialog: what it shows for a card, its sell and level-up buttons and
// the performance chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/deck_test_support.hpp"
#include "engine/testing/tree_dump.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"

namespace {

// Card lists below lean on this shorthand, which keeps one deckCard call short enough for the case
// tables.
constexpr auto G = PlayerPosition::GUARD;

// Looks at direct children only and keeps their order, so an expected list also fixes the order in
// which the labels were added. Children of other types, such as the chart's bars, are skipped.
std::vector<std::string> texts(const engine::Node& node) {
    std::vector<std::string> found;
    for (engine::Node* child : node.getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label->getString());
    return found;
}

// Picks the bars out of a holder that also contains labels. The result keeps child order, so index
// i is the i-th drawn bar, not the i-th game: a game without a bar leaves no gap.
std::vector<engine::LoadingBar*> bars(const engine::Node& node) {
    std::vector<engine::LoadingBar*> found;
    for (engine::Node* child : node.getChildren())
        if (auto* bar = dynamic_cast<engine::LoadingBar*>(child)) found.push_back(bar);
    return found;
}

TEST_F(DeckTest, TheDialogShowsTheCardsBoostRankAndWhatItCanDo) {
    struct Case {
        const char* what;
        std::vector<Card> deck;
        bool sellEnabled;
        bool levelUpEnabled;
        bool levelUpShown;
        // Null means the price label must keep the text it had before the dialog was filled.
        const char* price;
        const char* boost;
        const char* rankBlock;
        // A fraction of the rank block's width, compared with the pointer's normalized position.
        float pointerX;
    };
    // The boost is 1 plus a tenth per level: 1.5x at level 5, 4.0x at level 30. In the silver-gold
    // rows the pointer fits (2i + 1) / 12 with i = level - 6, so level 7 gives 3/12 and level 10
    // gives 9/12. In the ruby rows it fits (2i + 1) / 10 with i = level - 26, so level 28 gives
    // 0.5 and level 30 gives 0.9. The first two rows stand on either side of the 500 XP that level
    // 5 needs, and only the single-card deck has selling disabled.
    const Case cases[] = {
        {"one card", {deckCard(1, G, 1, 5, 499)}, false, false, true, "20", "1.5x", "deck_rank_bronzesilver.png", 9.0f / 12},
        {"level 5 with 500 XP", {deckCard(1, G, 1, 5, 500), deckCard(2, G)}, true, true, true, "20", "1.5x",
         "deck_rank_bronzesilver.png", 9.0f / 12},
        {"level 6", {deckCard(1, G, 1, 6, 0), deckCard(2, G)}, true, false, true, "100", "1.6x", "deck_rank_silvergold.png",
         1.0f / 12},
        {"level 7", {deckCard(1, G, 1, 7, 0), deckCard(2, G)}, true, false, true, "100", "1.7x", "deck_rank_silvergold.png",
         3.0f / 12},
        {"level 10", {deckCard(1, G, 1, 10, 0), deckCard(2, G)}, true, false, true, "100", "2.0x", "deck_rank_silvergold.png",
         9.0f / 12},
        {"level 28", {deckCard(1, G, 1, 28, 0), deckCard(2, G)}, true, false, true, "25,000", "3.8x", "deck_rank_ruby.png",
         0.5f},
        {"level 30", {deckCard(1, G, 1, 30, 999999), deckCard(2, G)}, true, false, false, nullptr, "4.0x",
         "deck_rank_ruby.png", 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeckPlayerScreen* screen = open(c.deck);
        DeckDialogBox* dialog = screen->cardDialog;
        // Read before the dialog is filled, because the level 30 row checks that the label is left
        // alone while its block is hidden.
        const std::string priceBefore = dialog->levelUpPriceLabel->getString();
        // Filling the dialog directly, without a tap on the grid and without fetching
        // performances, keeps the case to what the card and the deck decide.
        dialog->setDialogBox(screen, c.deck[0], false);
        EXPECT_EQ(dialog->sellButton->isEnabled(), c.sellEnabled);
        EXPECT_EQ(dialog->levelUpButton->isEnabled(), c.levelUpEnabled);
        EXPECT_EQ(dialog->levelUpBlock->isVisible(), c.levelUpShown);
        EXPECT_EQ(dialog->levelUpPriceLabel->getString(), c.price ? std::string(c.price) : priceBefore);
        EXPECT_EQ(dialog->multiplierLabel->getString(), c.boost);
        EXPECT_EQ(dialog->rankBlock->getPictureName(), c.rankBlock);
        EXPECT_FLOAT_EQ(dialog->rankPointer->getNormalizedPosition().x, c.pointerX);
        EXPECT_FLOAT_EQ(dialog->rankPointer->getNormalizedPosition().y, 0.8f);
        // Compared with the card widget's own progress text, so the dialog and the grid must word
        // XP alike, whatever that wording is.
        EXPECT_EQ(dialog->xpLabel->getString(), PlayerCard::getProgress(c.deck[0].level, c.deck[0].xp));
    }
}

TEST_F(DeckTest, TheDialogShowsWhatSellingPaysAndTheWallet) {
    // Seven digits make the wallet label need two thousands separators.
    setCoins(1234567);
    DeckPlayerScreen* screen = open({deckCard(1, G, 1, 5), deckCard(2, G, 4, 20)});
    DeckDialogBox* dialog = screen->cardDialog;
    dialog->setDialogBox(screen, screen->getDeck()[0], false);
    EXPECT_EQ(dialog->titleLabel->getString(), "Ann Owned1");
    // The same 35 that the selling test of the deck screen sees added to the coins for a card of
    // this kind.
    EXPECT_EQ(dialog->sellValueLabel->getString(), "35");
    EXPECT_EQ(dialog->sellCurrencyIcon->getPictureName(), "ticket_mini.png");
    EXPECT_FLOAT_EQ(dialog->sellCurrencyIcon->getScale(), 0.5f);
    EXPECT_EQ(dialog->walletCoinsLabel->getString(), "1,234,567");
}

// Both cards are held back from something, but only training blocks a sale. The one dialog is
// refilled for the second card, so nothing of the first card's refusal may linger.
TEST_F(DeckTest, ACardInTrainingIsNotSoldButOneCoolingDownIs) {
    Card training = deckCard(1, G);
    training.training = 4;
    Card cooling = deckCard(2, G);
    cooling.coolDown = 3600;
    DeckPlayerScreen* screen = open({training, cooling});
    DeckDialogBox* dialog = screen->cardDialog;

    dialog->setDialogBox(screen, training, false);
    // Filling does not show the dialog, and the sell button can be tapped only while it is
    // visible. The second card needs no such call since the dialog is still up.
    dialog->setVisible(true);
    tapOn(*dialog->sellButton);
    EXPECT_TRUE(dialog->trainingRefusalDialog->isVisible());
    EXPECT_EQ(line(*dialog->trainingRefusalDialog, CustDialogBox::kTagLine1), "CARD IS IN TRAINING");
    EXPECT_EQ(line(*dialog->trainingRefusalDialog, CustDialogBox::kTagLine2), "AND CANNOT BE SOLD");
    EXPECT_FALSE(screen->sellConfirmDialog->isVisible());
    tapDialogButton(*dialog->trainingRefusalDialog, CustDialogBox::kTagLeftButton);

    dialog->setDialogBox(screen, cooling, false);
    tapOn(*dialog->sellButton);
    EXPECT_TRUE(screen->sellConfirmDialog->isVisible());
}

TEST_F(DeckTest, LevelUpIsSentWhenTheCoinsCoverThePriceAndRefusedOtherwise) {
    struct Case {
        std::int32_t coins;
        bool sent;
    };
    // The price at level 5 is 20: exactly 20 coins are enough, and 19 are one short.
    for (const Case c : {Case{20, true}, Case{19, false}}) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        DeckPlayerScreen* screen = open({deckCard(7, G, 1, 5, 500), deckCard(2, G)});
        DeckDialogBox* dialog = screen->cardDialog;
        // The server's count runs on through both rounds of the loop, so each round measures from
        // its own start.
        const std::size_t sentBefore = server.requestCount(ID_CARD_LEVEL_UP);
        tapOn(*gridCards(*screen)[0]);
        ASSERT_EQ(dialog->shownCard().cardId, 7u);
        tapOn(*dialog->levelUpButton);
        // The tap disables the button whether or not a request goes out, so a second tap cannot
        // send the same level-up twice.
        EXPECT_FALSE(dialog->levelUpButton->isEnabled());
        EXPECT_EQ(dialog->insufficientFundsDialog->isVisible(), !c.sent);
        if (c.sent) {
            torvinet::packet request = awaitRequest(ID_CARD_LEVEL_UP, sentBefore + 1);
            std::int32_t cardId = 0;
            // Starts as the opposite of the expected value, so false below must have been read
            // from the packet.
            bool inStacks = true;
            Serializer::cardLevelUpReq(false, request, cardId, inStacks);
            EXPECT_EQ(cardId, 7);
            EXPECT_FALSE(inStacks);
        } else {
            // A request that must not come cannot be waited for, so pending work is given time to
            // finish before the count is compared.
            settle();
            EXPECT_EQ(server.requestCount(ID_CARD_LEVEL_UP), sentBefore);
            EXPECT_EQ(line(*dialog->insufficientFundsDialog, CustDialogBox::kTagLine1), "SORRY, INSUFFICIENT FUNDS");
            tapDialogButton(*dialog->insufficientFundsDialog, CustDialogBox::kTagLeftButton);
            EXPECT_FALSE(dialog->insufficientFundsDialog->isVisible());
            EXPECT_FALSE(dialog->levelUpButton->isEnabled()) << "until the card is opened again";
        }
        // Sending charges nothing. The price comes off the wallet with a successful reply, so the
        // coins are unchanged in both rounds.
        EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), c.coins);
    }
}

TEST_F(DeckTest, InsufficientFundsLeadsToTheShopAtItsEnd) {
    setCoins(0);
    DeckPlayerScreen* screen = open({deckCard(7, G, 1, 5, 500), deckCard(2, G)});
    tapOn(*gridCards(*screen)[0]);
    tapOn(*screen->cardDialog->levelUpButton);
    tapDialogButton(*screen->cardDialog->insufficientFundsDialog, CustDialogBox::kTagRightButton);
    // The tap asks for the new scene, and a frame has to run before the shop is the current
    // screen.
    engine.stepFrames(1);
    ASSERT_EQ(currentScreenName(), "ShopScreen");
    EXPECT_TRUE(dynamic_cast<ShopScreen*>(Global::getNetworkedLayer())->openAtEnd);
}

TEST_F(DeckTest, TheChartDrawsEachGameAgainstTheLeagueAverage) {
    // The first two games carry the extremes of a signed byte, the third a zero, and the fourth
    // has 0 in its middle field, which marks a game not played. The id 1001 belongs to the athlete
    // of card 1; a chart for another id would be ignored.
    LotChart chart{1001, {{"2024-03-05", 1, 127}, {"2024-03-06", 1, -128}, {"2024-03-07", 1, 0}, {"2024-03-09", 0, 0}}};
    torvinet::packet answer;
    Serializer::lotPerformancesResp(true, answer, chart);
    // Scripted before the tap, since opening the card is what sends the request.
    server.setAnswer(ID_LOT_PERFORMANCES, {answer});
    DeckPlayerScreen* screen = open({deckCard(1, G), deckCard(2, G)});
    tapOn(*gridCards(*screen)[0]);
    awaitReply(ID_LOT_PERFORMANCES);

    const engine::Node& holder = *screen->cardDialog->chartHolder;
    // Months and days lose their leading zeros. The unplayed game keeps its date and gets DNP in
    // place of a bar, which is why there are four dates but three bars.
    EXPECT_EQ(texts(holder), (std::vector<std::string>{"FANTASY POINTS vs. LEAGUE AVG", "3/5", "3/6", "3/7", "3/9", "DNP"}));
    const std::vector<engine::LoadingBar*> shown = bars(holder);
    ASSERT_EQ(shown.size(), 3u);
    struct Bar {
        float x;
        float percent;
        float rotation;
        engine::Color3B colour;
    };
    // Bars stand 54 apart from 297, so the third is at 297 + 2 x 54 = 405. Positive and zero
    // scores turn 270 degrees in green, negative ones 90 degrees in red. Both extremes fill the
    // bar, and a zero still shows a sliver of 1.5 percent.
    const Bar expected[] = {{297, 100, 270, engine::kColorGreen}, {351, 100, 90, {255, 0, 0}}, {405, 1.5f, 270, engine::kColorGreen}};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(shown[i]->getPositionX(), expected[i].x);
        EXPECT_FLOAT_EQ(shown[i]->getPositionY(), 335);
        EXPECT_FLOAT_EQ(shown[i]->getPercent(), expected[i].percent);
        EXPECT_FLOAT_EQ(shown[i]->getRotation(), expected[i].rotation);
        EXPECT_EQ(shown[i]->getColor(), expected[i].colour);
        EXPECT_EQ(shown[i]->getPictureName(), "select_chart_bar.png");
    }
    // The unplayed game is the last one, so its label is the last child added to the holder.
    auto* dnp = dynamic_cast<engine::Label*>(holder.getChildren().back());
    ASSERT_NE(dnp, nullptr);
    EXPECT_FLOAT_EQ(dnp->getPositionX(), 297 + 54 * 3);
    EXPECT_FLOAT_EQ(dnp->getPositionY(), 345);

    // A late reply for another athlete leaves the chart as it is.
    const std::string before = engine::test::dumpTree(&holder);
    // An empty chart, so taking it by mistake would replace the bars and change the dump.
    LotChart other{2002, {}};
    torvinet::packet late;
    Serializer::lotPerformancesResp(true, late, other);
    server.push(late);
    // Waits for the second reply in total; the first one has already been counted.
    awaitReply(ID_LOT_PERFORMANCES, 2);
    EXPECT_EQ(engine::test::dumpTree(&holder), before);
}

TEST_F(DeckTest, AnAthleteWithoutGamesShowsNoGamesPlayed) {
    // The right athlete with no games: the heading stays and a message takes the place of dates
    // and bars.
    LotChart chart{1001, {}};
    torvinet::packet answer;
    Serializer::lotPerformancesResp(true, answer, chart);
    server.setAnswer(ID_LOT_PERFORMANCES, {answer});
    DeckPlayerScreen* screen = open({deckCard(1, G), deckCard(2, G)});
    tapOn(*gridCards(*screen)[0]);
    awaitReply(ID_LOT_PERFORMANCES);
    EXPECT_EQ(texts(*screen->cardDialog->chartHolder),
              (std::vector<std::string>{"FANTASY POINTS vs. LEAGUE AVG", "NO GAMES PLAYED"}));
}

TEST_F(DeckTest, TheCloseButtonHidesTheDialog) {
    DeckPlayerScreen* screen = open({deckCard(1, G), deckCard(2, G)});
    tapOn(*gridCards(*screen)[0]);
    ASSERT_TRUE(screen->cardDialog->isVisible());
    // The dialog has no member for its close button, so the tap goes to the button's place on the
    // screen and must move with it.
    engine.tap({990, 1745});
    EXPECT_FALSE(screen->cardDialog->isVisible());
}

}  // namespace
