/*
 * Feeds server packets and button taps to the auction screen and compares the labels, bars, panels
 * and game data that result. Most tests start from onAuction(), which builds a screen, plays out
 * the intro and puts lot 101 up; a bid, completion or time packet then moves the state, and each
 * packet is followed by one frame before the checks. Where a state can't be reached by a packet, a
 * test writes it into screen->game or onto a widget first. Changes to the starting coins or slots
 * are made in the Game before the screen is built from it.
 */
#include "contest/game_screen.hpp"

#include "contest/game_screen_test_support.hpp"
#include "contest/results.hpp"
#include "engine/render/scene_renderer.hpp"

namespace {

using namespace auction_test;

// Lot 102, "Brooks", which exists because the exhibition's lots run from 101 to 107.
constexpr std::int32_t kSecondLot = kFirstLot + 1;

class LotAuctionTest : public AuctionTest {
protected:
    // Past the intro with the first lot on auction.
    AuctionProbe* onAuction(Game game = exhibition()) {
        // The order matters: the lot is activated after the intro has played out, so the tests
        // begin with the board in place and lot 101 on the card.
        AuctionProbe* screen = auction(std::move(game));
        skipIntro();
        receive(activated(kFirstLot));
        return screen;
    }
    // Panel 0 is the signed-in user's and panel 1 the rival's. This is not the negation of
    // bidHiddenOn(): a panel with just one or two of its three bid parts visible fails both
    // helpers, so a half-updated panel is caught.
    static bool bidShownOn(AuctionProbe& screen, int panel) {
        const auto& display = screen.panels[static_cast<std::size_t>(panel)];
        return display.bidAmount->isVisible() && display.bubble->isVisible() && display.highlight->isVisible();
    }
    static bool bidHiddenOn(AuctionProbe& screen, int panel) {
        const auto& display = screen.panels[static_cast<std::size_t>(panel)];
        return !display.bidAmount->isVisible() && !display.bubble->isVisible() && !display.highlight->isVisible();
    }
};

// Each failing row breaks a single condition of the first row, so a failure points at the
// condition canBid() got wrong. The state is written straight into the game, with no packets and
// no intro.
TEST_F(LotAuctionTest, CanBidOnlyWithALotRoomCoinsNoLeadAndNoFreeze) {
    struct Case {
        const char* what;
        std::int32_t coins;
        std::uint8_t openSlots;
        std::int32_t highBidder;
        bool frozen;
        bool lotActive;
        bool expected;
    };
    // The price limit is inclusive: 10 coins buy a lot at 10, and 9 don't. The second row also
    // shows that one open slot is enough and that a rival's lead doesn't block a bid.
    const Case cases[] = {
        {"all hold", kStartCoins, 2, 0, false, true, true},
        {"coins equal to the price", kOpeningPrice, 1, kRival, false, true, true},
        {"one coin short", kOpeningPrice - 1, 2, 0, false, true, false},
        {"no open slot", kStartCoins, 0, 0, false, true, false},
        {"already the high bidder", kStartCoins, 2, kMe, false, true, false},
        {"frozen", kStartCoins, 2, 0, true, true, false},
        {"no lot on auction", kStartCoins, 2, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each row keeps the coins, lot status and freeze of one row from leaking
        // into the next.
        AuctionProbe* screen = auction();
        Gamer& me = screen->game.gamers.at(kMe);
        me.coins = c.coins;
        me.openSlots = c.openSlots;
        Lot& lot = screen->game.lots.at(kFirstLot);
        lot.status = c.lotActive ? Lot::kStatusOnAuction : Lot::kStatusCompleted;
        lot.highBidder = c.highBidder;
        // The entry names the rival as the player of the card and kMe as its target, and it is the
        // target who can't bid.
        if (c.frozen) screen->game.powerups.emplace_back(kRival, PowerupType::FREEZEOUT, kMe);
        EXPECT_EQ(screen->canBid(), c.expected);
    }
}

// The order inside a batch shows in the combined rows. "Completed and removed A" still charges the
// rival although the lot ends as removed, so completion must run before removal; "removed A,
// activated B" ends with 102 on the card, so activation must follow removal.
TEST_F(LotAuctionTest, ABatchAppliesWarnedCompletedRemovedThenActivated) {
    struct Case {
        const char* what;
        LotChanges changes;
        std::string shown;
        bool tile;
        bool warning;
        std::uint8_t firstStatus;
        bool charged;
    };
    // Completing a warned lot also ends the warning: the third row expects the tile, the green
    // floor and no overlay. A result tile outlives the next activation, as the first row shows 102
    // on the card and the tile for 101 together.
    const Case cases[] = {
        {"completed A, activated B", {{}, {kSecondLot}, {}, {kFirstLot}}, "102", true, false, Lot::kStatusCompleted, true},
        {"warned A", {{}, {}, {kFirstLot}, {}}, "101", false, true, Lot::kStatusOnAuction, false},
        {"warned and completed A", {{}, {}, {kFirstLot}, {kFirstLot}}, "101", true, false, Lot::kStatusCompleted, true},
        {"completed and removed A", {{kFirstLot}, {}, {}, {kFirstLot}}, "", false, false, Lot::kStatusRemoved, true},
        {"removed A, activated B", {{kFirstLot}, {kSecondLot}, {}, {}}, "102", false, false, Lot::kStatusRemoved, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AuctionProbe* screen = onAuction();
        // Gives lot 101 a leader, so a completion has someone to charge: 100 - 30 leaves the rival
        // 70 coins. Removal without completion leaves 100.
        receive(bidPacket(0, kRival, kFirstLot, 30, 40));
        receive(lotChangesPacket(c.changes));
        // The card node's name carries the displayed lot's id as text and is empty when no lot is
        // on display.
        EXPECT_EQ(screen->lotCard.node->getName(), c.shown);
        EXPECT_EQ(screen->resultTile.node->isVisible(), c.tile);
        EXPECT_EQ(screen->warningOverlay->isVisible(), c.warning);
        EXPECT_EQ(screen->lowTimeSprite->isVisible(), c.warning);
        EXPECT_EQ(screen->redFloor->isVisible(), c.warning);
        // The two floors swap, so exactly one of them is expected to be visible in each row.
        EXPECT_EQ(screen->greenFloor->isVisible(), !c.warning);
        EXPECT_EQ(screen->game.lots.at(kFirstLot).status, c.firstStatus);
        if (c.shown == "102") {
            EXPECT_EQ(screen->game.lots.at(kSecondLot).status, Lot::kStatusOnAuction);
        }
        EXPECT_EQ(screen->game.gamers.at(kRival).coins, c.charged ? kStartCoins - 30 : kStartCoins);
        EXPECT_EQ(screen->game.gamers.at(kMe).coins, kStartCoins);
    }
}

// Follows one lot through a tap, an accepted bid, a rival's higher bid and a refusal. Leading a
// lot commits coins without spending them, so the committed bar and the coin bar are checked
// separately.
TEST_F(LotAuctionTest, BidsMoveTheDisplayAndOnlyTheLeadCommitsCoins) {
    AuctionProbe* screen = onAuction();
    EXPECT_TRUE(bidEnabled(*screen));
    tapOn(*screen->dock.bidButton);
    EXPECT_EQ(sent("ID_BID"), 1u);
    EXPECT_FALSE(bidEnabled(*screen)) << "disabled until the answer";

    // Code 0 is an accepted bid: 10 becomes the amount on the panel and 15 the price on the card.
    receive(bidPacket(0, kMe, kFirstLot, kOpeningPrice, 15));
    EXPECT_TRUE(bidShownOn(*screen, 0));
    EXPECT_TRUE(bidHiddenOn(*screen, 1));
    EXPECT_EQ(text(screen->panels[0].bidAmount), "10");
    EXPECT_EQ(text(screen->lotCard.price), "15");
    EXPECT_EQ(text(screen->dock.coinLabel), "100") << "coins are paid at completion";
    // The bar shows what would be left if the lot were won: (100 - 10) / 100 is 90 percent, while
    // the coin bar stays at 100 because nothing has been paid.
    EXPECT_FLOAT_EQ(screen->dock.committedBar->getPercent(), 90);
    EXPECT_FLOAT_EQ(screen->dock.coinBar->getPercent(), 100);
    EXPECT_FALSE(bidEnabled(*screen)) << "no rebid by the high bidder";
    // The button is disabled because the user leads, so the count stays at 1. The info line has
    // messages for too few coins and a full roster, and neither applies here.
    tapOn(*screen->dock.bidButton);
    EXPECT_EQ(sent("ID_BID"), 1u);
    EXPECT_FALSE(screen->dock.infoLine->isVisible()) << "coins and room suffice";

    receive(bidPacket(0, kRival, kFirstLot, 15, 20));
    EXPECT_TRUE(bidShownOn(*screen, 1));
    EXPECT_TRUE(bidHiddenOn(*screen, 0));
    // Being outbid releases the 10 committed coins, which brings the bar back to 100.
    EXPECT_FLOAT_EQ(screen->dock.committedBar->getPercent(), 100);
    EXPECT_EQ(screen->game.gamers.at(kMe).coins, kStartCoins);
    EXPECT_TRUE(bidEnabled(*screen));

    // Turned off by hand, so that only the handling of the refusal can turn it on again.
    screen->dock.bidButton->setEnabled(false);
    receive(bidPacket(3, kMe, kFirstLot, 20, 0));
    EXPECT_EQ(screen->game.lots.at(kFirstLot).highBidder, kRival) << "a refusal changes nothing";
    EXPECT_TRUE(bidShownOn(*screen, 1));
    EXPECT_TRUE(bidEnabled(*screen)) << "but re-evaluates the button";
}

// The button has to notice touches even while disabled, since the tap sends no bid but must bring
// up the reason.
TEST_F(LotAuctionTest, ADisabledBidButtonSaysWhyWhenTouched) {
    struct Case {
        std::int32_t coins;
        std::uint8_t openSlots;
        bool enabled;
        std::string info;
    };
    // With neither coins nor slots, the last row expects the message about coins, so that check
    // takes precedence over the one for the roster.
    for (const Case& c : {Case{kOpeningPrice, 1, true, ""}, Case{kOpeningPrice - 1, 1, false, "NOT ENOUGH COINS!"},
                          Case{kStartCoins, 0, false, "ROSTER IS FULL!"}, Case{0, 0, false, "NOT ENOUGH COINS!"}}) {
        SCOPED_TRACE(c.info);
        Game game = exhibition();
        game.gamers.at(kMe).coins = c.coins;
        game.gamers.at(kMe).openSlots = c.openSlots;
        AuctionProbe* screen = onAuction(game);
        EXPECT_EQ(bidEnabled(*screen), c.enabled);
        // The count is taken before the tap, so the check doesn't depend on what earlier rows
        // sent.
        const std::size_t before = sent("ID_BID");
        if (!c.enabled) {
            tapOn(*screen->dock.bidButton);
            EXPECT_EQ(sent("ID_BID"), before);
            EXPECT_TRUE(screen->dock.infoLine->isVisible());
            EXPECT_EQ(text(screen->dock.infoLine), c.info);
            EXPECT_EQ(screen->dock.infoLine->getOpacity(), 255);
            // Just past the 2 s fade. The line is judged by its opacity here, not by its visible
            // flag.
            engine.advance(2.1);
            EXPECT_EQ(screen->dock.infoLine->getOpacity(), 0) << "fades out over 2 s";
        }
    }
}

// The bars show coins as a share of the starting coins, which has no value when the start is 0.
// They must stay at 0 even after the card raises the coins to 50, while the label shows the real
// amount.
TEST_F(LotAuctionTest, StartingWithoutCoinsDrawsBothBarsEmpty) {
    Game game = exhibition();
    game.gamers.at(kMe).coins = 0;
    AuctionProbe* screen = onAuction(game);
    EXPECT_EQ(screen->getStartCoins(), 0);
    receive(playedPacket(kMe, PowerupResp::PLAYED, PowerupType::FIFTY_BUCKS, kMe, PowerupType::SHIELD));
    EXPECT_EQ(text(screen->dock.coinLabel), "50");
    EXPECT_FLOAT_EQ(screen->dock.coinBar->getPercent(), 0);
    EXPECT_FLOAT_EQ(screen->dock.committedBar->getPercent(), 0);
}

// An enabled button is not enough to send a bid: without a lot on display a tap must do nothing.
TEST_F(LotAuctionTest, ATapBeforeAnyLotSendsNothing) {
    AuctionProbe* screen = auction();
    skipIntro();
    EXPECT_TRUE(bidEnabled(*screen)) << "enabled from creation until the first batch";
    tapOn(*screen->dock.bidButton);
    EXPECT_EQ(sent("ID_BID"), 0u);
    receive(activated(kFirstLot));
    // Completing and removing the lot in one batch leaves the card empty with no successor, which
    // is the state between two lots.
    receive(lotChangesPacket({{kFirstLot}, {}, {}, {kFirstLot}}));
    EXPECT_EQ(screen->lotCard.node->getName(), "");
    // Forced on, so that the tap gets past the disabled state and the missing lot is what stops
    // the bid.
    screen->dock.bidButton->setEnabled(true);
    tapOn(*screen->dock.bidButton);
    EXPECT_EQ(sent("ID_BID"), 0u) << "between lots nothing is on display";
}

// A win costs the bid, takes one open slot and adds one roster entry. With 25 bid, the coins go
// from 100 to 75 and the slots from 2 to 1.
TEST_F(LotAuctionTest, CompletionChargesTheWinnerOnceAndFillsTheNextRosterRow) {
    AuctionProbe* screen = onAuction();
    receive(bidPacket(0, kMe, kFirstLot, 25, 30));
    receive(completed(kFirstLot));
    EXPECT_EQ(text(screen->resultTile.nameLine), "YOU");
    EXPECT_TRUE(screen->resultTile.drafted->isVisible());
    EXPECT_FALSE(screen->resultTile.undrafted->isVisible());
    EXPECT_FALSE(screen->lotCard.lostOverlay->isVisible());
    EXPECT_EQ(screen->game.gamers.at(kMe).coins, kStartCoins - 25);
    EXPECT_EQ(screen->game.gamers.at(kMe).openSlots, 1);
    EXPECT_EQ(text(screen->dock.coinLabel), "75");
    EXPECT_FLOAT_EQ(screen->dock.coinBar->getPercent(), 75);
    // The roster starts with four entries, so the win is the fifth and lands in the row with index
    // 4, under the athlete's last name in capitals.
    EXPECT_EQ(text(screen->panels[0].rosterRows[4]), "AVERY");
    EXPECT_EQ(screen->rosterOf(kMe).back(), kFirstLot);

    // The same completion arriving again must find the lot already settled: no second charge and
    // no sixth entry.
    receive(completed(kFirstLot));
    EXPECT_EQ(screen->game.gamers.at(kMe).coins, kStartCoins - 25) << "no second charge";
    EXPECT_EQ(screen->rosterOf(kMe).size(), 5u);

    // Now the rival wins, so the tile shows the rival's name instead of "YOU", the lost overlay
    // covers the card, and the charge and the row go to panel 1.
    receive(lotChangesPacket({{kFirstLot}, {kSecondLot}, {}, {}}));
    receive(bidPacket(0, kRival, kSecondLot, 40, 45));
    receive(completed(kSecondLot));
    EXPECT_EQ(text(screen->resultTile.nameLine), "amy");
    EXPECT_TRUE(screen->lotCard.lostOverlay->isVisible());
    EXPECT_EQ(screen->game.gamers.at(kRival).coins, kStartCoins - 40);
    EXPECT_EQ(text(screen->panels[1].rosterRows[4]), "BROOKS");
}

// The result tile still appears, but with no leader there is nobody to charge, so coins, slots and
// rosters keep their starting values for both gamers.
TEST_F(LotAuctionTest, ALotNobodyBidOnIsUndrafted) {
    AuctionProbe* screen = onAuction();
    receive(completed(kFirstLot));
    EXPECT_TRUE(screen->resultTile.node->isVisible());
    EXPECT_TRUE(screen->resultTile.undrafted->isVisible());
    EXPECT_FALSE(screen->resultTile.drafted->isVisible());
    for (std::int32_t user : {kMe, kRival}) {
        EXPECT_EQ(screen->game.gamers.at(user).coins, kStartCoins);
        EXPECT_EQ(screen->game.gamers.at(user).openSlots, 2);
        EXPECT_EQ(screen->rosterOf(user).size(), 4u);
    }
}

// Covers the lower end of the slot count, an unsigned byte: taking 1 from 0 would give 255 and
// make a full roster look almost empty.
TEST_F(LotAuctionTest, TheLastSlotFilledStopsAtZeroAndTheRosterIsFull) {
    Game game = exhibition();
    game.gamers.at(kMe).openSlots = 1;
    AuctionProbe* screen = onAuction(game);
    receive(bidPacket(0, kMe, kFirstLot, 10, 15));
    receive(lotChangesPacket({{}, {kSecondLot}, {}, {kFirstLot}}));
    EXPECT_EQ(screen->game.gamers.at(kMe).openSlots, 0);
    // 90 coins are left and lot 102 is open, so the full roster is what disables the button.
    EXPECT_FALSE(bidEnabled(*screen));
    // The lead is written directly because a user without open slots can't bid. It makes
    // completion handle a win that has no room.
    screen->game.lots.at(kSecondLot).highBidder = kMe;
    screen->game.lots.at(kSecondLot).currentBid = 10;
    receive(completed(kSecondLot));
    EXPECT_EQ(screen->game.gamers.at(kMe).openSlots, 0) << "the byte does not wrap";
    EXPECT_NE(log.text().find("error User 10 has no roster row 6"), std::string::npos);
}

// The display ends after 2 s or when the time reaches 0, whichever comes first. 5000 ms is still
// visible after 1.85 s and gone after 2.05 s; 800 ms is visible after 0.7 s and gone after 0.9 s.
TEST_F(LotAuctionTest, TheCountdownShowsForTwoSecondsAtMost) {
    AuctionProbe* screen = onAuction();
    receive(timePacket(kFirstLot, 5000));
    EXPECT_TRUE(screen->lotCard.countdown->isVisible());
    EXPECT_TRUE(screen->lotCard.countdownCaption->isVisible());
    EXPECT_EQ(text(screen->lotCard.countdown), "5.0 s");
    engine.advance(0.95);
    EXPECT_EQ(text(screen->lotCard.countdown), "4.0 s");
    engine.advance(0.9);
    EXPECT_TRUE(screen->lotCard.countdown->isVisible());
    engine.advance(0.2);
    EXPECT_FALSE(screen->lotCard.countdown->isVisible()) << "hidden 2 s later, at about 3.0 s";
    EXPECT_FALSE(screen->lotCard.countdownCaption->isVisible());

    receive(timePacket(kFirstLot, 800));
    EXPECT_EQ(text(screen->lotCard.countdown), "0.8 s");
    engine.advance(0.7);
    EXPECT_TRUE(screen->lotCard.countdown->isVisible());
    engine.advance(0.2);
    EXPECT_FALSE(screen->lotCard.countdown->isVisible()) << "hidden once it reaches 0";
}

// The largest 64-bit value must still count as time left half a second later, and a negative one
// must not be shown.
TEST_F(LotAuctionTest, HugeOrNegativeCountdownsStayInRange) {
    AuctionProbe* screen = onAuction();
    for (std::int64_t ms : {std::numeric_limits<std::int64_t>::max(), std::int64_t{-5000}}) {
        receive(timePacket(kFirstLot, ms));
        engine.advance(0.5);
        EXPECT_EQ(screen->lotCard.countdown->isVisible(), ms > 0);
    }
}

TEST_F(LotAuctionTest, ProgressCountsTheLotsPutUp) {
    AuctionProbe* screen = onAuction();
    EXPECT_NEAR(screen->dock.progressBar->getPercent(), 100.0f / 7, 0.01);
    for (std::int32_t lot = kSecondLot; lot < kFirstLot + kLots; ++lot)
        receive(lotChangesPacket({{lot - 1}, {lot}, {}, {lot - 1}}));
    EXPECT_FLOAT_EQ(screen->dock.progressBar->getPercent(), 100);
}

// Lot 999 and user 555 don't exist in the exhibition. Each packet naming one of them must leave
// the displayed lot and its leader alone and write an error to the log.
TEST_F(LotAuctionTest, HostileNamesAreLoggedAndSkipped) {
    AuctionProbe* screen = onAuction();
    receive(activated(999));
    receive(bidPacket(0, kMe, 999, 10, 15));
    receive(bidPacket(0, 555, kFirstLot, 10, 15));
    receive(completed(999));
    EXPECT_EQ(screen->lotCard.node->getName(), "101");
    EXPECT_EQ(screen->game.lots.at(kFirstLot).highBidder, 0);
    // count() is used because at() would throw for a missing key and operator[] would insert it,
    // hiding the very thing under test.
    EXPECT_EQ(screen->game.lots.count(999), 0u) << "found, never inserted";
    EXPECT_EQ(screen->game.gamers.count(555), 0u);
    const std::string logged = log.text();
    EXPECT_NE(logged.find("error Activated lot 999 is not in the game"), std::string::npos);
    EXPECT_NE(logged.find("error Bid accepted on non-existent lot!"), std::string::npos);
    EXPECT_NE(logged.find("error Bid accepted for user 555, who is not in the game"), std::string::npos);
    EXPECT_NE(logged.find("error Completed lot 999 is not in the game"), std::string::npos);

    // The bid packet for user 555 was refused above, so the unknown leader is planted by hand to
    // reach the completion's own check.
    screen->game.lots.at(kFirstLot).highBidder = 555;
    receive(completed(kFirstLot));
    EXPECT_TRUE(screen->resultTile.undrafted->isVisible()) << "a winner who is not a gamer drafts nothing";
    EXPECT_NE(log.text().find("error Lot 101 went to user 555, who is not in the game"), std::string::npos);
}

// The dock shows the signed-in user's energy. A change addressed to the rival is logged and
// dropped, and not even the rival's own record takes the 9. The user's 4 fills 40 percent of a bar
// that is full at 10.
TEST_F(LotAuctionTest, AnEnergyChangeForTheOpponentChangesNothing) {
    AuctionProbe* screen = onAuction();
    receive(energyPacket(kRival, 9));
    EXPECT_EQ(text(screen->dock.energyLabel), "0");
    EXPECT_EQ(screen->game.gamers.at(kRival).energy, 0);
    EXPECT_NE(log.text().find("error Received energy change for player 77!"), std::string::npos);
    receive(energyPacket(kMe, 4));
    EXPECT_EQ(text(screen->dock.energyLabel), "4");
    EXPECT_FLOAT_EQ(screen->dock.energyBar->getPercent(), 40);
}

// The banner comes between 1.4 and 1.6 s after the packet, and the results screen about 1.5 s
// later. The results must carry the coins, slots and lot outcome that the auction ended with.
TEST_F(LotAuctionTest, TheGameOverShowsDraftCompleteAndHandsTheGameOnOnce) {
    AuctionProbe* screen = onAuction();
    receive(bidPacket(0, kMe, kFirstLot, 25, 30));
    receive(completed(kFirstLot));
    receive(gameOverPacket());
    // A repeated packet must not start a second handover.
    receive(gameOverPacket());
    engine.advance(1.4);
    EXPECT_FALSE(screen->draftComplete->isVisible());
    engine.advance(0.2);
    EXPECT_TRUE(screen->draftComplete->isVisible());
    EXPECT_EQ(currentScreenName(), "AuctionProbe");
    engine.advance(1.5);
    engine.stepFrames(2);
    // An assertion, not an expectation, since the checks below read the results screen. From here
    // on the auction screen has been replaced and its pointer is not used again.
    ASSERT_EQ(currentScreenName(), "Results");
    auto* results = dynamic_cast<Results*>(Global::getNetworkedLayer());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->sport, Sport::NBA);
    EXPECT_EQ(results->game.gameId, 42);
    EXPECT_EQ(results->game.gamers.at(kMe).coins, kStartCoins - 25);
    EXPECT_EQ(results->game.gamers.at(kMe).openSlots, 1);
    EXPECT_EQ(results->game.lots.at(kFirstLot).status, Lot::kStatusCompleted);
    EXPECT_EQ(results->game.lots.at(kFirstLot).highBidder, kMe);
    EXPECT_EQ(results->game.lots.at(kFirstLot).currentBid, 25);
    // Long enough for a handover started by the second packet to show itself as a different layer.
    engine.advance(5);
    EXPECT_EQ(Global::getNetworkedLayer(), results) << "one results screen";
}

// Saves a picture of an auction with a rival's bid and half-filled energy. The name is asserted
// first, so no picture is taken without lot 101 on the card.
TEST_F(LotAuctionTest, PictureOfALotOnAuction) {
    AuctionProbe* screen = onAuction();
    receive(bidPacket(0, kRival, kFirstLot, 10, 15));
    receive(energyPacket(kMe, 5));
    ASSERT_EQ(screen->lotCard.node->getName(), "101");
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/auction_lot.png", {0.5f}));
}

}  // namespace
