// The deck screen against the scripted game server: the catalog grid, the filter, missing
// cards, selling and levelling up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/deck_test_support.hpp"
#include "engine/widgets/menu_item.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/setting.hpp"
#include "ui/user_details.hpp"

namespace {

constexpr auto G = PlayerPosition::GUARD;
constexpr auto F = PlayerPosition::FORWARD;
constexpr auto C = PlayerPosition::CENTER;

// Reduces the widgets to last names, so one comparison covers both which cards are shown and their
// order.
std::vector<std::string> lastNames(const std::vector<PlayerCard*>& cards) {
    std::vector<std::string> names;
    for (const PlayerCard* card : cards) names.push_back(card->getCard().athlete.lastName);
    return names;
}

// Every node of the tree under root, root first.
std::vector<engine::Node*> allUnder(engine::Node* root) {
    std::vector<engine::Node*> nodes{root};
    // Walks by index because the vector grows while it is read, which would invalidate an
    // iterator. Children are appended behind the nodes already waiting, so the tree is visited
    // level by level.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (engine::Node* child : nodes[i]->getChildren()) nodes.push_back(child);
    return nodes;
}

// The cast also accepts types derived from the wanted one, and hidden nodes are counted like
// visible ones.
template <class NodeType>
std::size_t countUnder(engine::Node* root) {
    const std::vector<engine::Node*> nodes = allUnder(root);
    return static_cast<std::size_t>(
        std::count_if(nodes.begin(), nodes.end(), [](engine::Node* n) { return dynamic_cast<NodeType*>(n) != nullptr; }));
}

// The text has to match in full, but the label may sit at any depth, so the caller need not know
// how the widget is built.
bool showsText(engine::Node* root, const std::string& text) {
    for (engine::Node* node : allUnder(root))
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return true;
    return false;
}

std::string lockText(const PlayerCard& card) {
    engine::Node* lock = card.getChildByName(DeckPlayerScreen::kLockName);
    if (!lock) return "<no lock>";
    for (engine::Node* child : lock->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "<no text>";
}

// The deck is sent out of order on purpose, so the expected names can only come from the screen's
// own sorting. The catalog mixes in an entry already owned and one of another position, and both
// must drop out.
TEST_F(DeckTest, CatalogOfOwnedAndMissingGuardsFillsTheGridInOrder) {
    DeckPlayerScreen* screen =
        open({deckCard(3, G), deckCard(1, G, 3, 2), deckCard(9, F), deckCard(2, G, 1, 9)},
             {catalogEntry(51, G, UserRank::PRO, "Zed"), catalogEntry(52, G, UserRank::ROOKIE, "Moss"),
              catalogEntry(53, G, UserRank::ROOKIE, "Owned", 1), catalogEntry(54, G, UserRank::ALL_PRO, "Abe"),
              catalogEntry(55, F, UserRank::ROOKIE, "Fox"), catalogEntry(56, G, UserRank::PRO, "Ali")});

    torvinet::packet request = awaitRequest(ID_CATALOG);
    // Reading the packet back with the serializer set to false fills this variable, which shows
    // whose catalog was requested.
    std::int32_t askedFor = 0;
    Serializer::catalogReq(false, request, askedFor);
    EXPECT_EQ(askedFor, kMe);
    // The spinner is hidden but stays a child of the screen, so it can still be found by its tag.
    EXPECT_FALSE(screen->getChildByTag(DeckPlayerScreen::kTagSpinner)->isVisible());

    // Owned guards in deck order (star group, then tier, higher first), then the missing ones by unlock rank and name; the owned
    // entry of the catalog and the forward are not shown.
    const std::vector<PlayerCard*> cards = gridCards(*screen);
    EXPECT_EQ(lastNames(cards), (std::vector<std::string>{"Owned2", "Owned1", "Owned3", "Moss", "Ali", "Zed", "Abe"}));
    EXPECT_EQ(gridTexts(*screen), std::vector<std::string>{"3 GUARDS"});
    // 150 + 353 x 2 is below the view's 1343, so the layout starts at the view's top.
    EXPECT_FLOAT_EQ(screen->cardGrid->getInnerContainerSize().height, 1343);
    // The first row lies at 1343 - 280 = 1063 and the second 353 lower, at 710. Columns are 260
    // apart, and the fifth card wraps back to the first column.
    const std::vector<engine::Vec2> expected{{150, 1063}, {410, 1063}, {670, 1063}, {930, 1063}, {150, 710}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_FLOAT_EQ(cards[k]->getPositionX(), expected[k].x) << k;
        EXPECT_FLOAT_EQ(cards[k]->getPositionY(), expected[k].y) << k;
    }
    EXPECT_FLOAT_EQ(cards[0]->getScale(), 0.45f);
    // The tag is the card's id, not its place in the grid: the card sorted first has id 2.
    EXPECT_EQ(cards[0]->getTag(), 2);
}

// Thirteen cards are the fewest that need a fourth row: 150 + 353 x 4 = 1562, taller than the
// view's 1343.
TEST_F(DeckTest, ATallGridStartsItsLayoutAtItsOwnHeight) {
    std::vector<Card> deck;
    for (std::uint32_t id = 1; id <= 13; ++id) deck.push_back(deckCard(id, G));
    DeckPlayerScreen* screen = open(deck);

    const float height = 150 + 353 * 4;
    EXPECT_FLOAT_EQ(screen->cardGrid->getInnerContainerSize().height, height);
    const std::vector<PlayerCard*> cards = gridCards(*screen);
    ASSERT_EQ(cards.size(), 13u);
    EXPECT_FLOAT_EQ(cards[0]->getPositionY(), height - 280);
    // Index 12 is the first card of the fourth row, so it lies three row pitches below the first:
    // 1562 - 280 - 1059 = 223.
    EXPECT_FLOAT_EQ(cards[12]->getPositionY(), height - 280 - 353 * 3);
    EXPECT_EQ(gridTexts(*screen), std::vector<std::string>{"13 GUARDS"});
}

TEST_F(DeckTest, AMissingCardAboveTheUsersRankIsLockedAndSaysWhatUnlocksIt) {
    // The two catalog entries lie on either side of the limit: one at the user's own rank, which
    // must stay unlocked, and one above it.
    DeckPlayerScreen* screen =
        open({deckCard(1, G), deckCard(2, G)},
             {catalogEntry(51, G, UserRank::PRO, "AtRank"), catalogEntry(52, G, UserRank::ALL_PRO, "Above")});
    const std::vector<PlayerCard*> cards = gridCards(*screen);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(lockText(*cards[0]), "<no lock>");
    EXPECT_EQ(lockText(*cards[2]), "<no lock>");
    EXPECT_EQ(lockText(*cards[3]), "ALL-PRO");

    tapOn(*cards[3]);
    ASSERT_TRUE(screen->cardStatusDialog->isVisible());
    EXPECT_EQ(line(*screen->cardStatusDialog, CustDialogBox::kTagLine1), "CARD IS LOCKED");
    EXPECT_EQ(line(*screen->cardStatusDialog, CustDialogBox::kTagLine2), "EARN ALL-PRO STATUS TO UNLOCK");
    EXPECT_EQ(screen->cardStatusDialog->getMode(), CustDialogBox::kModeOneButton);
    // The dialog is closed before the next card is tapped, so that tap goes to the grid.
    tapDialogButton(*screen->cardStatusDialog, CustDialogBox::kTagLeftButton);
    EXPECT_FALSE(screen->cardStatusDialog->isVisible());
    EXPECT_FALSE(screen->cardDialog->isVisible());

    // The same dialog is reused with two buttons after its one-button message, so both lines and
    // the right caption have to be replaced.
    tapOn(*cards[2]);
    EXPECT_EQ(line(*screen->cardStatusDialog, CustDialogBox::kTagLine1), "CARD HAS NOT BEEN FOUND YET");
    EXPECT_EQ(line(*screen->cardStatusDialog, CustDialogBox::kTagLine2), "GET MORE CARDS IN THE SHOP!");
    EXPECT_EQ(line(*screen->cardStatusDialog, CustDialogBox::kTagRightCaption), "SHOP");
    tapDialogButton(*screen->cardStatusDialog, CustDialogBox::kTagRightButton);
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "ShopScreen");
}

TEST_F(DeckTest, TheStoredPositionPicksTheFilterAndAnUnknownOneMeansGuards) {
    struct Case {
        std::int32_t stored;
        PlayerPosition shown;
    };
    // 259 is 256 + 3, which would turn into 3, the centers, if the stored number were cut to eight
    // bits before being checked. Guards are expected, so the full value must be tested. 0, 4 and
    // -1 lie just outside the range or below it.
    for (const Case c : {Case{3, C}, Case{2, F}, Case{0, G}, Case{4, G}, Case{-1, G}, Case{259, G}}) {
        SCOPED_TRACE(c.stored);
        // Stored before the screen opens, because init reads it once while building the filter.
        Setting::set(Setting::kLastDeckPosSort, c.stored);
        DeckPlayerScreen* screen = open({deckCard(1, G), deckCard(2, F), deckCard(3, C)});
        EXPECT_EQ(screen->getSelectedPosition(), c.shown);
        // Positions count from 1 and buttons from 0.
        const auto shown = static_cast<std::size_t>(c.shown) - 1;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(screen->positionButtons[i]->isEnabled(), i != shown) << i;
        // The deck holds one card of each position, so a single widget of the right position
        // proves the filter.
        const std::vector<PlayerCard*> cards = gridCards(*screen);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0]->getCard().athlete.position, c.shown);
    }
}

// The header reads 1 GUARDS for a single card: the word depends on the position and not on the
// count.
TEST_F(DeckTest, ChoosingAPositionStoresItAndShowsItsCards) {
    DeckPlayerScreen* screen = open({deckCard(1, G), deckCard(2, C), deckCard(3, C)});
    EXPECT_EQ(gridTexts(*screen), std::vector<std::string>{"1 GUARDS"});

    tapOn(*screen->positionButtons[2]);
    EXPECT_EQ(Setting::get(Setting::kLastDeckPosSort), 3);
    EXPECT_EQ(gridTexts(*screen), std::vector<std::string>{"2 CENTERS"});
    EXPECT_EQ(gridCards(*screen).size(), 2u);
    EXPECT_TRUE(screen->positionButtons[0]->isEnabled());
    EXPECT_FALSE(screen->positionButtons[2]->isEnabled());

    // No card of the position, owned or missing: an empty grid without a header.
    tapOn(*screen->positionButtons[1]);
    EXPECT_TRUE(screen->cardGrid->getInnerContainer()->getChildren().empty());
}

TEST_F(DeckTest, TheRatingAveragesTheOwnedCardsOfAllPositions) {
    struct Case {
        std::vector<Card> deck;
        std::vector<CatalogCard> catalog;
        const char* rating;
    };
    // The expected numbers fit 50 times deckCard's third argument plus 5 times the level, averaged
    // over the cards. The first row gives 175 and 55, so 115; the third gives 100 + 50 = 150, with
    // both missing cards left out. An empty deck gives 0 and must not divide by its size. In the
    // last row the card without a position would be worth 400 and lift the average to 230, but the
    // rating stays at 60.
    const Case cases[] = {
        {{deckCard(1, G, 3, 5), deckCard(2, C, 1, 1)}, {}, "115"},
        {{}, {}, "0"},
        {{deckCard(1, F, 2, 10)}, {catalogEntry(51, F, UserRank::ROOKIE, "Miss"), catalogEntry(52, G, UserRank::PRO, "Ing")}, "150"},
        // A card without a position counts nowhere.
        {{deckCard(1, G, 1, 2), deckCard(2, PlayerPosition::NONE, 5, 30)}, {}, "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(ratingOf(*open(c.deck, c.catalog)), c.rating);
    }
}

TEST_F(DeckTest, TappingAnOwnedCardOpensItsDialogAndAsksForItsGames) {
    // Five cards put the last one in a second row, where the test later taps while the dialog is
    // open.
    DeckPlayerScreen* screen =
        open({deckCard(1, G, 2, 4, 300), deckCard(2, G), deckCard(3, G), deckCard(4, G), deckCard(5, G)});
    tapOn(*gridCards(*screen)[0]);

    ASSERT_TRUE(screen->cardDialog->isVisible());
    EXPECT_EQ(screen->cardDialog->getName(), "1");
    EXPECT_EQ(screen->cardDialog->shownCard().cardId, 1u);
    EXPECT_EQ(screen->cardDialog->titleLabel->getString(), "Ann Owned1");
    torvinet::packet request = awaitRequest(ID_LOT_PERFORMANCES);
    std::int32_t lotId = 0;
    Serializer::lotPerformancesReq(false, request, lotId);
    // The request names the athlete, 1001, and not the card, which has id 1.
    EXPECT_EQ(lotId, 1001);

    // While the dialog is up the grid below takes no touch.
    tapOn(*gridCards(*screen)[4]);
    // Gives a wrongly sent second request time to arrive before the count is checked.
    settle();
    EXPECT_EQ(screen->cardDialog->getName(), "1");
    EXPECT_EQ(server.requestCount(ID_LOT_PERFORMANCES), 1u);
}

// Sixteen cards make the content 1562 high, so the grid can scroll between -219 and 0, and -120
// lies inside that range. The fifteen cards left after the sale still need four rows, so the
// height is unchanged and the same offset remains valid.
TEST_F(DeckTest, ASoldCardPaysItsValueClosesBothDialogsAndKeepsTheScroll) {
    std::vector<Card> deck;
    for (std::uint32_t id = 1; id <= 16; ++id) deck.push_back(deckCard(id, G));
    // Level 5 gives the card the known selling value of 35.
    deck[13] = deckCard(14, G, 1, 5);
    DeckPlayerScreen* screen = open(deck);
    screen->cardGrid->setInnerContainerPosition({0, -120});
    // Found by its id, since its place depends on the sorting.
    tapOn(*screen->cardGrid->getChildByTag(14));
    ASSERT_TRUE(screen->cardDialog->isVisible());

    tapOn(*screen->cardDialog->sellButton);
    ASSERT_TRUE(screen->sellConfirmDialog->isVisible());
    EXPECT_EQ(line(*screen->sellConfirmDialog, CustDialogBox::kTagLine1), "SELLING THIS CARD IS PERMANENT!");
    // The wallet bar may hold particle systems already, so only an increase shows that the coins
    // blinked.
    const std::size_t burstsBefore = countUnder<engine::ParticleSystem>(screen->walletBar);
    torvinet::packet answer;
    ErrorCode ok = ERR_SUCCESS;
    IdSet sold{14};
    Serializer::sellCardsResp(true, answer, ok, sold);
    // The answer has to be in place before YES is tapped, which sends the request.
    server.setAnswer(ID_SELL_CARDS, {answer});
    tapDialogButton(*screen->sellConfirmDialog, CustDialogBox::kTagRightButton);

    torvinet::packet request = awaitRequest(ID_SELL_CARDS);
    IdSet asked;
    Serializer::sellCardsReq(false, request, asked);
    EXPECT_EQ(asked, IdSet{14});
    awaitReply(ID_SELL_CARDS);
    EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), 1000 + 35);
    // The sale pays in coins alone; the other balance keeps its starting value.
    EXPECT_EQ(amountOf(Global::rws, RewardType::STACKS), 50);
    EXPECT_TRUE(showsText(screen->walletBar, "1,035"));
    EXPECT_GT(countUnder<engine::ParticleSystem>(screen->walletBar), burstsBefore) << "the coins blink";
    EXPECT_FALSE(screen->cardDialog->isVisible());
    EXPECT_FALSE(screen->sellConfirmDialog->isVisible());
    EXPECT_EQ(screen->getDeck().size(), 15u);
    EXPECT_EQ(screen->cardGrid->getChildByTag(14), nullptr);
    EXPECT_EQ(screen->cardGrid->getInnerContainerPosition().y, -120);
}

TEST_F(DeckTest, ASellReplyWithoutCardsOrWithAnErrorChangesNothingButClosesTheDialogs) {
    struct Case {
        ErrorCode code;
        IdSet sold;
        bool errorShown;
    };
    // The first reply succeeds but names no card, so there is nothing to pay or remove and no
    // error to show. The second names a card along with an error code, and the code must win: the
    // card stays and the wallet is untouched.
    for (const Case& c : {Case{ERR_SUCCESS, {}, false}, Case{ERR_DENIED, {1}, true}}) {
        SCOPED_TRACE(int{c.code});
        DeckPlayerScreen* screen = open({deckCard(1, G), deckCard(2, G)});
        // Received replies are counted from the log, which runs on through both rounds, so each
        // round waits for one more than it found.
        const std::size_t repliesBefore = receivedCount("Received ID_SELL_CARDS");
        tapOn(*gridCards(*screen)[0]);
        tapOn(*screen->cardDialog->sellButton);
        torvinet::packet answer;
        // The serializer takes variables it could also fill, so the constant case is copied first.
        ErrorCode code = c.code;
        IdSet sold = c.sold;
        Serializer::sellCardsResp(true, answer, code, sold);
        server.setAnswer(ID_SELL_CARDS, {answer});
        tapDialogButton(*screen->sellConfirmDialog, CustDialogBox::kTagRightButton);
        awaitReply(ID_SELL_CARDS, repliesBefore + 1);

        EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), 1000);
        EXPECT_EQ(screen->getDeck().size(), 2u);
        EXPECT_FALSE(screen->cardDialog->isVisible());
        EXPECT_FALSE(screen->sellConfirmDialog->isVisible());
        EXPECT_EQ(screen->errorDialog->isVisible(), c.errorShown);
        if (c.errorShown) {
            EXPECT_EQ(line(*screen->errorDialog, CustDialogBox::kTagLine1), "OOPS, AN ERROR OCCURRED.");
        }
    }
}

TEST_F(DeckTest, ALevelUpChargesTheRepliedPriceAndReplacesTheCardInPlace) {
    Setting::set(Setting::kShowLvlUpTutorial, true);
    // Exactly the price at level 5, so a correct charge leaves 0.
    setCoins(20);
    DeckPlayerScreen* screen = open({deckCard(1, G, 2, 5, 500), deckCard(2, G)});
    // The tutorial has opened the one card that can level up.
    ASSERT_TRUE(screen->cardDialog->isVisible());
    ASSERT_EQ(screen->cardDialog->getName(), "1");
    EXPECT_TRUE(screen->cardDialog->tutorialArrow->isVisible());
    // Kept to show later that the level-up updates this very widget instead of building the grid
    // again.
    PlayerCard* widget = dynamic_cast<PlayerCard*>(screen->cardGrid->getChildByTag(1));
    ASSERT_NE(widget, nullptr);

    torvinet::packet answer;
    ErrorCode ok = ERR_SUCCESS;
    Rewards price{{RewardType::COINS, 20}};
    // The server sends back the whole card with its new level, and that card takes the old one's
    // place in the deck.
    Card levelled = deckCard(1, G, 2, 6, 500);
    Serializer::cardLevelUpResp(true, answer, ok, price, levelled);
    server.setAnswer(ID_CARD_LEVEL_UP, {answer});
    tapOn(*screen->cardDialog->levelUpButton);
    // The arrow points at the level-up button and goes away with the tap, before any reply has
    // come.
    EXPECT_FALSE(screen->cardDialog->tutorialArrow->isVisible());
    EXPECT_FALSE(screen->cardDialog->levelUpButton->isEnabled());

    torvinet::packet request = awaitRequest(ID_CARD_LEVEL_UP);
    std::int32_t cardId = 0;
    // Starts as true, so the false expected below must come from the packet.
    bool inStacks = true;
    Serializer::cardLevelUpReq(false, request, cardId, inStacks);
    EXPECT_EQ(cardId, 1);
    EXPECT_FALSE(inStacks);
    awaitReply(ID_CARD_LEVEL_UP);

    EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), 0);
    EXPECT_EQ(screen->getDeck()[0].level, 6);
    EXPECT_EQ(screen->cardGrid->getChildByTag(1), widget);
    EXPECT_EQ(widget->getCard().level, 6);
    EXPECT_EQ(screen->cardDialog->shownCard().level, 6);
    // The flash stays visible and fades out through its opacity, so after 0.3 seconds it is still
    // switched on but can no longer be seen.
    engine::Node* flash = screen->cardDialog->getChildByTag(DeckDialogBox::kTagFlash);
    EXPECT_TRUE(flash->isVisible());
    engine.advance(0.3);
    EXPECT_EQ(flash->getOpacity(), 0);
    const auto& played = engine::AudioEngine::instance().calls();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const auto& call) { return call.file == "sound/levelup.mp3"; }));

    // Counts the tutorial pictures among the holder's children, hidden ones included. A picture
    // tapped away remains a child, so the count staying at 1 later means that no second one was
    // added.
    const auto tutorialPictures = [&] {
        std::size_t n = 0;
        for (engine::Node* child : screen->cardDialog->cardHolder->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child);
                button && button->getPictureName(engine::ButtonPicture::Normal) == "tutorial_statsboost.png")
                ++n;
        return n;
    };
    EXPECT_EQ(tutorialPictures(), 1u);
    // The first level-up ends this tutorial, not its opening: the setting was still on when the
    // dialog appeared.
    EXPECT_FALSE(Setting::get(Setting::kShowLvlUpTutorial));
    // The picture covers the dialog until it is tapped away.
    engine::Node* picture = screen->cardDialog->cardHolder->getChildren().back();
    tapOn(*picture);
    EXPECT_FALSE(picture->isVisible());

    // A second level-up shows the picture no more.
    Global::rws[RewardType::COINS] = 100;
    // The dialog is refilled with 2000 XP, enough at level 6, and the wallet above holds the 100
    // that this level costs. Without both, the button would be disabled or the tap refused.
    screen->cardDialog->setDialogBox(screen, deckCard(1, G, 2, 6, 2000), false);
    levelled = deckCard(1, G, 2, 7, 2000);
    price = {{RewardType::COINS, 100}};
    // Emptied before it is written again, so the second reply does not carry bytes of the first.
    answer = {};
    Serializer::cardLevelUpResp(true, answer, ok, price, levelled);
    server.setAnswer(ID_CARD_LEVEL_UP, {answer});
    tapOn(*screen->cardDialog->levelUpButton);
    // Counts both replies of this test.
    awaitReply(ID_CARD_LEVEL_UP, 2);
    EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), 0);
    EXPECT_EQ(tutorialPictures(), 1u);
}

TEST_F(DeckTest, AFailedLevelUpShowsTheErrorAndKeepsWalletAndDeck) {
    DeckPlayerScreen* screen = open({deckCard(1, G, 2, 5, 500), deckCard(2, G)});
    tapOn(*gridCards(*screen)[0]);
    torvinet::packet answer;
    ErrorCode denied = ERR_DENIED;
    // The refused reply still carries a price and a levelled card. Neither may be used, so the
    // checks below expect the old coins and the old level in the deck and in the dialog.
    Rewards price{{RewardType::COINS, 20}};
    Card levelled = deckCard(1, G, 2, 6, 500);
    Serializer::cardLevelUpResp(true, answer, denied, price, levelled);
    server.setAnswer(ID_CARD_LEVEL_UP, {answer});
    tapOn(*screen->cardDialog->levelUpButton);
    awaitReply(ID_CARD_LEVEL_UP);

    EXPECT_TRUE(screen->errorDialog->isVisible());
    EXPECT_EQ(amountOf(Global::rws, RewardType::COINS), 1000);
    EXPECT_EQ(screen->getDeck()[0].level, 5);
    EXPECT_EQ(screen->cardDialog->shownCard().level, 5);
}

TEST_F(DeckTest, TheLevelUpTutorialOpensOnlyTheFirstOwnedCardThatCanLevelUp) {
    Setting::set(Setting::kShowLvlUpTutorial, true);
    // Card 1 has plenty of XP but is at the highest level, and card 2 has 99 XP, too little for
    // level 3. Cards 3 and 4 both qualify, and only the first of them in the grid is opened.
    DeckPlayerScreen* screen = open({deckCard(1, G, 1, 30, 300000), deckCard(2, G, 1, 3, 99), deckCard(3, G, 1, 3, 200),
                                     deckCard(4, G, 1, 2, 100)},
                                    {catalogEntry(51, G, UserRank::ROOKIE, "Miss")});
    ASSERT_TRUE(screen->cardDialog->isVisible());
    EXPECT_EQ(screen->cardDialog->getName(), "3");
    EXPECT_EQ(sentMessages().back(), "ID_CATALOG") << "the tutorial asks for no games";

    Setting::set(Setting::kShowLvlUpTutorial, false);
    // Card 3 could level up here as well, so only the setting keeps the dialog closed.
    DeckPlayerScreen* later = open({deckCard(3, G, 1, 3, 200), deckCard(4, G)});
    EXPECT_FALSE(later->cardDialog->isVisible());
}

TEST_F(DeckTest, TheDeckTutorialShowsTheLevelUpInfoOnce) {
    Setting::set(Setting::kShowDeckTut, true);
    DeckPlayerScreen* first = open({deckCard(1, G)});
    EXPECT_TRUE(first->levelUpInfoDialog->isVisible());
    EXPECT_FALSE(Setting::get(Setting::kShowDeckTut));
    // The first visit cleared the setting, so the second finds the tutorial already seen.
    DeckPlayerScreen* second = open({deckCard(1, G)});
    EXPECT_FALSE(second->levelUpInfoDialog->isVisible());
}

TEST_F(DeckTest, LevelsAndRanksOutsideTheTablesAreShownWithoutReadingPastThem) {
    // Levels 200 and 31 lie beyond the highest level, 30, one far out and one just past the end.
    // Both are treated as fully levelled: the level-up block is hidden even with 999999 XP.
    DeckPlayerScreen* screen = open({deckCard(1, G, 1, 200, 999999), deckCard(2, G, 1, 31, 0)},
                                    {catalogEntry(51, G, UserRank{99}, "Far")});
    // An unknown rank reads as the first one: the card is to be found, not locked.
    const std::vector<PlayerCard*> cards = gridCards(*screen);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(lockText(*cards[2]), "<no lock>");
    tapOn(*cards[2]);
    EXPECT_EQ(line(*screen->cardStatusDialog, CustDialogBox::kTagLine1), "CARD HAS NOT BEEN FOUND YET");
    tapDialogButton(*screen->cardStatusDialog, CustDialogBox::kTagLeftButton);

    for (std::size_t k : {0u, 1u}) {
        // Tags are card ids, which start at 1 here.
        tapOn(*screen->cardGrid->getChildByTag(static_cast<int>(k + 1)));
        ASSERT_TRUE(screen->cardDialog->isVisible());
        EXPECT_FALSE(screen->cardDialog->levelUpBlock->isVisible());
        EXPECT_FALSE(screen->cardDialog->levelUpButton->isEnabled());
        // Closes the dialog through its own callback, so that the next tap reaches the grid.
        screen->cardDialog->closeCallback();
    }
    EXPECT_NE(log.text().find("error"), std::string::npos) << "the unknown values are logged";
}

TEST_F(DeckTest, OnlyTheFirstCatalogReplyLaysTheGridOutFromTheTop) {
    std::vector<Card> deck;
    for (std::uint32_t id = 1; id <= 16; ++id) deck.push_back(deckCard(id, G));
    DeckPlayerScreen* screen = open(deck);
    // 1343 - 1562 = -219: the container hangs down by what does not fit, so its top edge meets the
    // top of the view.
    EXPECT_FLOAT_EQ(screen->cardGrid->getInnerContainerPosition().y, 1343 - (150 + 353 * 4)) << "the top shows";
    // Between -219 and 0, so the grid has no reason to pull the offset back, and it differs from
    // the starting position that a reset would restore.
    screen->cardGrid->setInnerContainerPosition({0, -200});
    torvinet::packet again;
    std::int32_t user = kMe;
    std::vector<CatalogCard> none;
    Serializer::catalogResp(true, again, user, deck, none);
    // Pushed without a new request, so the same screen gets a second catalog with the same cards.
    server.push(again);
    awaitReply(ID_CATALOG, 2);
    EXPECT_EQ(screen->cardGrid->getInnerContainerPosition().y, -200);
}

}  // namespace
