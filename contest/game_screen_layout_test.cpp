/*
 * Checks how the auction screen arranges its panels, rosters and lot card, when the intro moves
 * the dock and the board in, and which sounds the avatar expressions make. Each test opens a
 * screen through auction(), feeds it packets or engine time, and then reads the probe's members
 * directly. The positions expected here repeat numbers from the layout code, so a change there has
 * to be made here too.
 */
#include "contest/game_screen.hpp"

#include "contest/game_screen_test_support.hpp"

namespace {

using namespace auction_test;

class AuctionLayoutTest : public AuctionTest {
protected:
    // Gives the text of each roster row from the top, blank rows included, so a test also sees
    // where a row is left empty.
    static std::vector<std::string> rosterTexts(AuctionProbe& screen, int panel) {
        std::vector<std::string> texts;
        for (engine::Label* row : screen.panels[static_cast<std::size_t>(panel)].rosterRows) texts.push_back(text(row));
        return texts;
    }
    // Empty slots are found by node name among the roster's children. The heights come in the
    // order of the children, which the comparisons rely on.
    static std::vector<float> emptySlotRows(AuctionProbe& screen, int panel) {
        std::vector<float> ys;
        for (engine::Node* child : screen.panels[static_cast<std::size_t>(panel)].roster->getChildren())
            if (child->getName() == "emptySlot") ys.push_back(child->getPositionY());
        return ys;
    }
};

// Panel nodes are named by user id, so the names 10 and 77 show who sits where. An id that is in
// neither panel, such as 555, gives -1.
TEST_F(AuctionLayoutTest, TheSignedInUserHasTheLeftPanelWhateverTheNames) {
    AuctionProbe* screen = auction();
    EXPECT_EQ(screen->panels[0].node->getName(), "10");
    EXPECT_EQ(text(screen->panels[0].name), "YOU");
    EXPECT_EQ(screen->panels[1].node->getName(), "77");
    EXPECT_EQ(text(screen->panels[1].name), "amy");
    EXPECT_FALSE(screen->panels[0].podium->isFlippedX());
    EXPECT_TRUE(screen->panels[1].podium->isFlippedX());
    EXPECT_EQ(screen->findUserVIdx(kRival), 1);
    EXPECT_EQ(screen->findUserVIdx(555), -1);
}

// Row n, counted from 0, stands at 1575 - 78 * n, so the empty slots at rows 2 and 3 are at 1419
// and 1341. A lot that is won goes to row 4, at 1263, and leaves those two slots blank.
TEST_F(AuctionLayoutTest, TwoLineupCardsAndTwoOpenSlotsMakeSixRows) {
    AuctionProbe* screen = auction();
    for (int panel = 0; panel < GameScreen::kPanelCount; ++panel) {
        SCOPED_TRACE(panel);
        EXPECT_EQ(rosterTexts(*screen, panel), (std::vector<std::string>{"AMES", "BOND", "", "", "", ""}));
        EXPECT_EQ(emptySlotRows(*screen, panel), (std::vector<float>{1575 - 78 * 2, 1575 - 78 * 3}))
            << "rows 3 and 4 wait for a lineup card";
    }
    EXPECT_EQ(screen->rosterOf(kMe).size(), GameScreen::kLineupRows);
    // A negative entry marks a lineup row that has no card.
    EXPECT_LT(screen->rosterOf(kMe)[2], 0);
    EXPECT_EQ(screen->panels[0].rosterRows[4]->getPositionY(), 1575 - 78 * 4);

    skipIntro();
    receive(activated(kFirstLot));
    // The completion packet names only the lot; it is this bid that makes the user its winner.
    receive(bidPacket(0, kMe, kFirstLot, 10, 15));
    receive(completed(kFirstLot));
    EXPECT_EQ(rosterTexts(*screen, 0), (std::vector<std::string>{"AMES", "BOND", "", "", "AVERY", ""}));
}

TEST_F(AuctionLayoutTest, OwnedLotsFollowTheLineupAndAFullLineupHasNoEmptySlot) {
    Game game = exhibition();
    Gamer& me = game.gamers.at(kMe);
    me.lots[900] = athlete(900, "Owned", "Hart");
    me.lots[901] = athlete(901, "Owned", "Ivey");
    // With no open slots the lots come straight after the two cards, which gives four rows instead
    // of six.
    me.openSlots = 0;
    AuctionProbe* screen = auction(game);
    std::vector<std::string> rows = rosterTexts(*screen, 0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "AMES");
    EXPECT_EQ(rows[1], "BOND");
    // The order of the two owned lots is not part of the check, so they are sorted. The size was
    // asserted before, which keeps begin() + 2 inside the vector.
    std::sort(rows.begin() + 2, rows.end());
    EXPECT_EQ(rows[2], "HART");
    EXPECT_EQ(rows[3], "IVEY");
    EXPECT_TRUE(emptySlotRows(*screen, 0).empty());
}

// The times are measured from the intro's end: nothing has moved 0.05 s before it, the dock is on
// its way at 0.45 s, the dock is in place with the floor shown at 0.55 s, and the board has
// arrived by 1.15 s. For the exhibition's 12 s this means checks at 11.95, 12.45, 12.55 and 13.15.
TEST_F(AuctionLayoutTest, TheIntroBringsTheDockThenTheBoardAndTheFloor) {
    struct Case {
        GameStyle style;
        double intro;
    };
    for (const Case& c : {Case{GAME_STYLE_EXHIBITION, 12}, Case{GAME_STYLE_TUTORIAL, 2}}) {
        SCOPED_TRACE(c.style);
        Game game = exhibition();
        game.style = c.style;
        AuctionProbe* screen = auction(game);
        EXPECT_FALSE(screen->isFloorShown());
        EXPECT_EQ(screen->dock.node->getPositionY(), -1920);
        // Both start positions are set by the layout: the dock one screen height down, the board
        // two up.
        EXPECT_EQ(screen->board->getPositionY(), 2 * 1920);
        engine.advance(c.intro - 0.05);
        EXPECT_EQ(screen->dock.node->getPositionY(), -1920) << "the dock waits for the intro's end";
        engine.advance(0.5);
        EXPECT_FALSE(screen->isFloorShown());
        EXPECT_GT(screen->dock.node->getPositionY(), -1920);
        EXPECT_EQ(screen->board->getPositionY(), 2 * 1920) << "the board follows the dock";
        engine.advance(0.1);
        EXPECT_TRUE(screen->isFloorShown());
        EXPECT_TRUE(screen->greenFloor->isVisible());
        EXPECT_EQ(screen->dock.node->getPosition(), engine::Vec2(0, 0));
        engine.advance(0.6);
        EXPECT_EQ(screen->board->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(screen->dock.node->getPosition(), engine::Vec2(0, 0));
    }
}

TEST_F(AuctionLayoutTest, ActivationShowsTheLotOnTheCard) {
    AuctionProbe* screen = auction();
    // LOADING and 125 are the placeholders from buildLotCard, which stay until the first
    // activation.
    EXPECT_EQ(text(screen->lotCard.firstName), "LOADING");
    EXPECT_EQ(text(screen->lotCard.price), "125");
    EXPECT_TRUE(screen->mainLayer->isVisible());
    // The intro is not skipped here, so this also shows that a lot may arrive during it: the card
    // is filled at once, but the floor stays hidden.
    receive(activated(kFirstLot));
    EXPECT_EQ(screen->lotCard.node->getName(), "101");
    EXPECT_EQ(screen->lotCard.icon->getName(), "101");
    EXPECT_EQ(text(screen->lotCard.firstName), "SAM");
    EXPECT_EQ(text(screen->lotCard.lastName), "AVERY");
    EXPECT_EQ(text(screen->lotCard.matchup), "BOS @ NYK");
    EXPECT_EQ(text(screen->lotCard.price), "10");
    EXPECT_EQ(screen->lotCard.stars->getChildrenCount(), 3u);
    EXPECT_EQ(screen->lotCard.picture->getPictureName(), "nbaplayers/card_default_player.jpg");
    EXPECT_FALSE(screen->greenFloor->isVisible()) << "the floor waits for the intro";
}

// Bids sound the same for both panels, and winning has a different sound for each. Money and the
// buzzer are heard only for panel 0. An index beyond the two panels makes no sound.
TEST_F(AuctionLayoutTest, ExpressionsSoundByPanel) {
    struct Case {
        int panel;
        animationExpressions expression;
        std::vector<std::string> sounds;
    };
    AuctionProbe* screen = auction();
    // Takes away the sounds made while the screen opened. effects() gives only what was played
    // since the last call, so each case below sees its own sounds.
    effects();
    for (const Case& c : {Case{0, animationExpressions::BID, {"sound/bid.mp3"}},
                          Case{1, animationExpressions::BID, {"sound/bid.mp3"}},
                          Case{0, animationExpressions::WINNING, {"sound/lot_won.mp3"}},
                          Case{1, animationExpressions::WINNING, {"sound/lot_lost.mp3"}},
                          Case{0, animationExpressions::MONEY, {"sound/payday_1.mp3"}},
                          Case{1, animationExpressions::MONEY, {}},
                          Case{0, animationExpressions::BUZZER, {"sound/buzzerbeater_1.mp3"}},
                          Case{1, animationExpressions::BUZZER, {}},
                          Case{1, animationExpressions::FREEZE, {"sound/freezeout_1.mp3"}},
                          Case{0, animationExpressions::STEAL, {"sound/pickpocket_1.mp3"}},
                          Case{0, animationExpressions::NONE, {}},
                          Case{2, animationExpressions::BID, {}}}) {
        screen->animateAvatar(c.panel, c.expression, false);
        EXPECT_EQ(effects(), c.sounds) << "panel " << c.panel << ", expression " << static_cast<int>(c.expression);
    }
    screen->animateAvatar(0, animationExpressions::MONEY, false);
    // One frame lets the blinking start, so the glow is seen on before the test waits for its end.
    engine.stepFrames(1);
    EXPECT_TRUE(screen->dock.moneyGlow->isVisible());
    engine.advance(0.7);
    EXPECT_FALSE(screen->dock.moneyGlow->isVisible()) << "three blinks and gone";
}

}  // namespace
