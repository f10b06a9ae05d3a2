/*
 * Drives the auction screen with received packets, card taps and stepped engine time, then checks
 * the card row, the game data, the log and the requests sent. withHand brings a screen to the
 * point where cards can be played: hand dealt, intro over, first lot active. Tests that need other
 * coins or an oversized hand build the game themselves. Our own panel is number 0 and the rival's
 * is number 1.
 */
#include "contest/game_screen.hpp"

#include "contest/game_screen_test_support.hpp"

namespace {

using namespace auction_test;

class WeaponsTest : public AuctionTest {
protected:
    // The hand is also added to the deck, because playCardResponse turns down types that are not
    // in it. The card on deck is not added, so it must already be in the deck from exhibition() if
    // a play is to succeed.
    AuctionProbe* withHand(std::set<PowerupType> hand, PowerupType onDeck = PowerupType::FREEZEOUT) {
        Game game = exhibition();
        Gamer& me = game.gamers.at(kMe);
        // This copy has to come before the move below, which may leave hand empty.
        me.deck.insert(hand.begin(), hand.end());
        me.hand = std::move(hand);
        me.onDeck = onDeck;
        AuctionProbe* screen = auction(game);
        skipIntro();
        receive(activated(kFirstLot));
        return screen;
    }
    // Gives null for an empty slot, since that holds a Sprite and not a Button.
    static engine::Button* card(AuctionProbe& screen, std::size_t slot) {
        return dynamic_cast<engine::Button*>(screen.dock.cardSlots[slot]);
    }
    static float shiftOf(engine::Node& node, float x) { return node.getPositionX() - x; }
};

TEST_F(WeaponsTest, EnergyCoversACardsCost) {
    struct Case {
        PowerupType type;
        bool at3;
        bool at5;
    };
    // The two energies sort the cards by cost: true and true means at most 3, false and true means
    // 4 or 5, and false twice means more than 5 or no cost entry at all.
    for (const Case& c : {Case{PowerupType::BUZZERBEATER, true, true}, Case{PowerupType::SHIELD, true, true},
                          Case{PowerupType::FREEZEOUT, false, true}, Case{PowerupType::PICKPOCKET, false, true},
                          Case{PowerupType::FIFTY_BUCKS, false, true}, Case{PowerupType::SLOWMO, false, false},
                          Case{PowerupType::BOOST, false, false}, Case{PowerupType::FIVE_ENERGY, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AuctionProbe* screen = withHand({c.type});
        ASSERT_NE(card(*screen, 0), nullptr);
        receive(energyPacket(kMe, 3));
        EXPECT_EQ(card(*screen, 0)->isEnabled(), c.at3);
        receive(energyPacket(kMe, 5));
        EXPECT_EQ(card(*screen, 0)->isEnabled(), c.at5);
        EXPECT_EQ(text(screen->dock.energyLabel), "5");
        EXPECT_NEAR(screen->dock.chargingBar->getPercent(), 50, 0.1) << "from the energy, then charging on";
    }
}

TEST_F(WeaponsTest, TheHandFillsSlotsInTypeOrderAndTheRestAreDisabledCards) {
    // SHIELD is written first on purpose of contrast: the set orders by type number, so PICKPOCKET
    // still gets slot 0.
    AuctionProbe* screen = withHand({PowerupType::SHIELD, PowerupType::PICKPOCKET});
    ASSERT_NE(card(*screen, 0), nullptr);
    ASSERT_NE(card(*screen, 1), nullptr);
    EXPECT_EQ(card(*screen, 0)->getTag(), static_cast<int>(PowerupType::PICKPOCKET));
    EXPECT_EQ(card(*screen, 1)->getTag(), static_cast<int>(PowerupType::SHIELD));
    auto* free = dynamic_cast<engine::Sprite*>(screen->dock.cardSlots[2]);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->getPictureName(), "card_disabled.png");
    ASSERT_NE(screen->dock.onDeck, nullptr);
    EXPECT_EQ(screen->dock.onDeck->getPictureName(), "card_freezeout_disabled.png");
}

TEST_F(WeaponsTest, AHandBeyondThreeAndCardsNotAmongTheWeaponsAreLoggedNotDrawn) {
    Game game = exhibition();
    Gamer& me = game.gamers.at(kMe);
    // Five cards in hand meet four in the deck. BUZZERBEATER, type 9, is not in the deck and is
    // dropped without taking a slot; the first three others fill the row, so SHIELD, type 10,
    // finds no room. BOOST on deck is not in the deck either, so dock.onDeck stays null.
    me.deck = {PowerupType::FREEZEOUT, PowerupType::PICKPOCKET, PowerupType::FIFTY_BUCKS, PowerupType::SHIELD};
    me.hand = {PowerupType::FREEZEOUT, PowerupType::PICKPOCKET, PowerupType::FIFTY_BUCKS, PowerupType::BUZZERBEATER,
               PowerupType::SHIELD};
    me.onDeck = PowerupType::BOOST;
    AuctionProbe* screen = auction(game);
    for (std::size_t slot = 0; slot < GameScreen::kCardSlots; ++slot) ASSERT_NE(card(*screen, slot), nullptr);
    EXPECT_EQ(card(*screen, 2)->getTag(), static_cast<int>(PowerupType::FIFTY_BUCKS));
    const std::string logged = log.text();
    EXPECT_NE(logged.find("error Unable to find game powerup 9!"), std::string::npos);
    EXPECT_NE(logged.find("error A hand holds at most 3 cards; powerup 10 is not shown"), std::string::npos);
    EXPECT_NE(logged.find("error Unable to find on deck powerup 5!"), std::string::npos);
    EXPECT_EQ(screen->dock.onDeck, nullptr);
}

TEST_F(WeaponsTest, PlayingSendsTheTargetByKind) {
    struct Case {
        PowerupType type;
        std::int32_t target;
    };
    // SHIELD targets its own player, FREEZEOUT and PICKPOCKET the opponent, and BUZZERBEATER the
    // lot on display.
    const Case cases[] = {{PowerupType::SHIELD, kMe}, {PowerupType::FREEZEOUT, kRival},
                          {PowerupType::BUZZERBEATER, kFirstLot}, {PowerupType::PICKPOCKET, kRival}};
    ASSERT_TRUE(connect());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // FIFTY_BUCKS on deck differs from all four played types, so no case has the same type
        // both in hand and on deck.
        AuctionProbe* screen = withHand({c.type}, PowerupType::FIFTY_BUCKS);
        // Ten energy is a full bar and enough for each of the four cards.
        receive(energyPacket(kMe, 10));
        ASSERT_TRUE(card(*screen, 0)->isEnabled());
        tapOn(*card(*screen, 0));
        // The requests add up over the loop, so the third case, at index 2, expects 3. The
        // subtraction works only because c is a reference into cases; a copy would have an
        // unrelated address.
        const auto plays = static_cast<std::size_t>(&c - cases) + 1;
        ASSERT_EQ(sent("ID_PLAY_POWERUP"), plays);
        // The request must reach the server before it can be read back, so the test pumps until
        // the server's count catches up.
        pumpUntil([&] { return server.requestCount(ID_PLAY_POWERUP) == plays; });
        std::optional<torvinet::packet> request = requestOf(ID_PLAY_POWERUP);
        ASSERT_TRUE(request);
        PowerupType type{};
        std::int32_t target = 0;
        // Passing false makes the serializer read the packet into type and target.
        Serializer::playPowerupReq(false, *request, type, target);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(target, c.target);
        EXPECT_TRUE(screen->game.gamers.at(kMe).hand.count(c.type)) << "the card stays until the answer";
    }
}

TEST_F(WeaponsTest, BuzzerBeaterOnACompletedLotShakesAndSendsNothing) {
    AuctionProbe* screen = withHand({PowerupType::BUZZERBEATER});
    receive(energyPacket(kMe, 5));
    receive(completed(kFirstLot));
    // Taken before the tap, as the place the card must return to.
    const float x = card(*screen, 0)->getPositionX();
    tapOn(*card(*screen, 0));
    EXPECT_EQ(sent("ID_PLAY_POWERUP"), 0u);
    // Two frames are enough to catch the card off its place, and a full second is enough for the
    // shake to end exactly where it began.
    engine.stepFrames(2);
    EXPECT_NE(shiftOf(*card(*screen, 0), x), 0) << "shaking";
    engine.advance(1);
    EXPECT_FLOAT_EQ(card(*screen, 0)->getPositionX(), x);
}

TEST_F(WeaponsTest, ADisabledCardShakesWhenTouched) {
    AuctionProbe* screen = withHand({PowerupType::FREEZEOUT});
    ASSERT_FALSE(card(*screen, 0)->isEnabled());
    const float x = card(*screen, 0)->getPositionX();
    // The shake must start on touch-down alone. The touch is still ended afterwards, because a
    // play would be sent on release.
    engine.touchBegan(card(*screen, 0)->convertToWorldSpace({10, 10}));
    engine.stepFrames(2);
    EXPECT_NE(shiftOf(*card(*screen, 0), x), 0);
    engine.touchEnded(card(*screen, 0)->convertToWorldSpace({10, 10}));
    EXPECT_EQ(sent("ID_PLAY_POWERUP"), 0u);
}

TEST_F(WeaponsTest, FiftyCoinsRaisesTheWalletAndMayEnableTheBid) {
    Game game = exhibition();
    // Five coins short of the opening price, so the bid starts disabled. The label reads 55
    // afterwards, which is 5 coins plus 50.
    game.gamers.at(kMe).coins = kOpeningPrice - 5;
    // The new card on deck must be in the deck, or the play would be turned down.
    game.gamers.at(kMe).deck.insert(PowerupType::FIVE_ENERGY);
    AuctionProbe* screen = auction(game);
    skipIntro();
    receive(activated(kFirstLot));
    ASSERT_FALSE(bidEnabled(*screen));
    receive(playedPacket(kMe, PowerupResp::PLAYED, PowerupType::FIFTY_BUCKS, kMe, PowerupType::FIVE_ENERGY));
    EXPECT_EQ(text(screen->dock.coinLabel), "55");
    EXPECT_TRUE(bidEnabled(*screen));
    const Gamer& me = screen->game.gamers.at(kMe);
    EXPECT_FALSE(me.hand.count(PowerupType::FIFTY_BUCKS));
    EXPECT_TRUE(me.hand.count(PowerupType::FREEZEOUT)) << "the old card on deck joins the hand";
    EXPECT_EQ(me.onDeck, PowerupType::FIVE_ENERGY);
    EXPECT_EQ(card(*screen, 0)->getTag(), static_cast<int>(PowerupType::FREEZEOUT)) << "in the played card's slot";
    EXPECT_FALSE(card(*screen, 0)->isVisible());
    // Just past the 0.2 seconds for which rotateHand keeps the button hidden.
    engine.advance(0.25);
    EXPECT_TRUE(card(*screen, 0)->isVisible());
    EXPECT_EQ(screen->dock.onDeck->getPictureName(), "card_5energy_disabled.png");
    EXPECT_TRUE(screen->game.powerups.empty()) << "+50 coins does not last";
}

TEST_F(WeaponsTest, AFreezeOutBlocksBidsAndCardsUntilItExpires) {
    AuctionProbe* screen = withHand({PowerupType::SHIELD});
    receive(energyPacket(kMe, 5));
    ASSERT_TRUE(bidEnabled(*screen));
    // The rival plays the card and we are its target, so the freeze is ours while our hand stays
    // as it is.
    receive(playedPacket(kRival, PowerupResp::PLAYED, PowerupType::FREEZEOUT, kMe, PowerupType::PICKPOCKET));
    EXPECT_TRUE(screen->inFreezeout());
    EXPECT_FALSE(bidEnabled(*screen));
    EXPECT_TRUE(screen->dock.freezePanel->isVisible());
    EXPECT_EQ(screen->game.gamers.at(kMe).hand.count(PowerupType::SHIELD), 1u) << "the rival's hand rotated, not ours";
    tapOn(*card(*screen, 0));
    EXPECT_EQ(sent("ID_PLAY_POWERUP"), 0u);
    receive(bidPacket(0, kRival, kFirstLot, 10, 15));
    EXPECT_FALSE(bidEnabled(*screen)) << "outbid but still frozen";

    // The expiry names the rival, who played the card, and not the frozen player; the target comes
    // from the stored entry.
    receive(expiredPacket({{kRival, PowerupType::FREEZEOUT}}));
    EXPECT_FALSE(screen->inFreezeout());
    EXPECT_TRUE(bidEnabled(*screen));
    // Longer than the 0.3 second fade-out, so the opacity has reached 0.
    engine.advance(0.4);
    EXPECT_EQ(screen->dock.freezePanel->getOpacity(), 0);
    tapOn(*card(*screen, 0));
    EXPECT_EQ(sent("ID_PLAY_POWERUP"), 1u);
}

TEST_F(WeaponsTest, ABlockedShieldRotatesTheHandAndAddsNothing) {
    AuctionProbe* screen = withHand({PowerupType::SHIELD});
    // A play without effect still uses up the card, so the hand turns over while nothing is
    // recorded and no shield is drawn.
    receive(playedPacket(kMe, PowerupResp::PLAYED_NO_EFFECT, PowerupType::SHIELD, kMe, PowerupType::PICKPOCKET));
    EXPECT_TRUE(screen->game.powerups.empty());
    EXPECT_FALSE(screen->panels[0].shield->isVisible());
    EXPECT_EQ(screen->game.gamers.at(kMe).onDeck, PowerupType::PICKPOCKET);
    EXPECT_EQ(card(*screen, 0)->getTag(), static_cast<int>(PowerupType::FREEZEOUT));

    // The same card with effect, for contrast: it is recorded and drawn on the rival's panel.
    receive(playedPacket(kRival, PowerupResp::PLAYED, PowerupType::SHIELD, kRival, PowerupType::PICKPOCKET));
    EXPECT_TRUE(screen->panels[1].shield->isVisible());
    EXPECT_EQ(screen->game.powerups.size(), 1u);
}

TEST_F(WeaponsTest, RefusedAndInconsistentPlaysChangeNothing) {
    struct Case {
        const char* what;
        std::int32_t user;
        PowerupResp resp;
        PowerupType played;
        PowerupType newOnDeck;
        std::string logged;
    };
    // Each case stops at a different check in playCardResponse: the refusal, the player lookup,
    // the played card and the new card on deck.
    for (const Case& c : {
             Case{"refused", kMe, PowerupResp::REFUSED, PowerupType::SHIELD, PowerupType::PICKPOCKET, ""},
             Case{"unknown player", 555, PowerupResp::PLAYED, PowerupType::SHIELD, PowerupType::PICKPOCKET,
                  "Powerup played by non-existent game user 555!"},
             Case{"not a weapon", kMe, PowerupResp::PLAYED, PowerupType::SLOWMO, PowerupType::PICKPOCKET,
                  "Unable to find powerup 4 for user 10 to play!"},
             Case{"new card on deck not a weapon", kMe, PowerupResp::PLAYED, PowerupType::SHIELD, PowerupType::BOOST,
                  "Unable to find new ondeck powerup 5 for user 10 to play!"},
         }) {
        SCOPED_TRACE(c.what);
        AuctionProbe* screen = withHand({PowerupType::SHIELD});
        receive(playedPacket(c.user, c.resp, c.played, kMe, c.newOnDeck));
        EXPECT_TRUE(screen->game.powerups.empty());
        EXPECT_EQ(screen->game.gamers.at(kMe).onDeck, PowerupType::FREEZEOUT);
        EXPECT_FALSE(screen->panels[0].shield->isVisible());
        // The refused play returns before anything is logged, so its empty text is not looked for.
        if (!c.logged.empty()) {
            EXPECT_NE(log.text().find("error " + c.logged), std::string::npos);
        }
    }
}

TEST_F(WeaponsTest, TwoExpiriesRemoveEveryMatchingEntry) {
    AuctionProbe* screen = withHand({PowerupType::SHIELD});
    for (int round = 0; round < 2; ++round)
        receive(playedPacket(kRival, PowerupResp::PLAYED, PowerupType::SHIELD, kRival, PowerupType::PICKPOCKET));
    receive(playedPacket(kRival, PowerupResp::PLAYED, PowerupType::FREEZEOUT, kMe, PowerupType::PICKPOCKET));
    ASSERT_EQ(screen->game.powerups.size(), 3u);
    // The first expiry already removes both shields and the second finds none left. The freeze
    // stays although the same rival played it, because the type has to match as well.
    receive(expiredPacket({{kRival, PowerupType::SHIELD}, {kRival, PowerupType::SHIELD}}));
    ASSERT_EQ(screen->game.powerups.size(), 1u);
    EXPECT_EQ(screen->game.powerups[0].type, PowerupType::FREEZEOUT);
    EXPECT_FALSE(screen->panels[1].shield->isVisible());
    EXPECT_TRUE(screen->inFreezeout());
}

TEST_F(WeaponsTest, PickpocketWoundsTheTargetUnlessBlocked) {
    struct Case {
        std::int32_t player;
        PowerupResp resp;
        bool dockHit;
        bool panelHit;
    };
    // A rival's play hits our dock, ours hits panel 1, and a blocked one hits neither.
    for (const Case& c : {Case{kRival, PowerupResp::PLAYED, true, false}, Case{kMe, PowerupResp::PLAYED, false, true},
                          Case{kRival, PowerupResp::PLAYED_NO_EFFECT, false, false}}) {
        AuctionProbe* screen = withHand({PowerupType::PICKPOCKET});
        effects();
        // Target 0 will do, because the wounded side follows from who played.
        receive(playedPacket(c.player, c.resp, PowerupType::PICKPOCKET, 0, PowerupType::SHIELD));
        EXPECT_EQ(screen->dock.hitOverlay->isVisible(), c.dockHit);
        EXPECT_EQ(screen->panels[1].hit->isVisible(), c.panelHit);
        const std::vector<std::string> played = effects();
        // Expected in all three cases, the blocked one included, where animateAvatar still runs
        // but nothing is wounded.
        EXPECT_NE(std::find(played.begin(), played.end(), "sound/pickpocket_1.mp3"), played.end());
    }
}

}  // namespace
