/*
 * Drives a Giveaway screen against a loopback server and checks what the player would see, tap and
 * be paid. A test usually feeds a state reply, which builds the calendar, then reads the tiles,
 * labels and claimableIndex; some go on to tap a tile or feed a claim reply. Day variables are
 * zero-based, so index 7 is the tile labelled DAY 8. The last-giveaway setting outlives a screen,
 * so a test that goes through several screens may have to clear it between them.
 */
#include "shell/giveaway.hpp"

#include <gtest/gtest.h>

#include "shell/giveaway_test_support.hpp"

namespace {

TEST_F(GiveawayTest, AsksForTodaysCalendarAndWaitsWithASpinner) {
    EXPECT_EQ(screen->date, Util::localDate());
    // The request has to cross the loopback first, so the server is pumped until it arrives;
    // reading fromClient.back() earlier could find nothing there.
    ASSERT_TRUE(server.pumpUntil([&] { return server.receivedFromClient(ID_GIVEAWAY_STATE); }));
    torvinet::packet request = server.fromClient.back();
    std::string date;
    // With false as its first argument the serializer reads the packet and fills date; the reply
    // helpers pass true to write one.
    Serializer::giveawayStateReq(false, request, date);
    EXPECT_EQ(date, screen->date);

    // Children are taken by position, so this also pins the order of adding: background first,
    // title second.
    auto* background = dynamic_cast<engine::Sprite*>(screen->getChildren()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPictureName(), "homescreen_background.png");
    EXPECT_EQ(background->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(background->getPosition(), engine::Vec2(0, 0));
    auto* title = dynamic_cast<engine::Sprite*>(screen->getChildren()[1]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPictureName(), "giveaway_title.png");
    EXPECT_EQ(title->getPosition(), engine::Vec2(540, 1790));
    ASSERT_NE(screen->getChildByTag(Giveaway::kTagSpinner), nullptr);
    EXPECT_EQ(screen->getChildByTag(Giveaway::kTagSpinner)->getPosition(), engine::Vec2(540, 960));
    EXPECT_FALSE(screen->acceptGlobalMessages());
}

TEST_F(GiveawayTest, SevenClaimedDaysWithTodayOpenAndTwentyDaysLeft) {
    stateReply(monthOfPrizes(), 7, true, 20, "2017-03-04");
    engine.stepFrames(1);
    EXPECT_EQ(screen->getChildByTag(Giveaway::kTagSpinner), nullptr);
    EXPECT_EQ(lastGiveaway(), "2017-03-04") << "the reply's date";
    EXPECT_EQ(screen->getChildByName("back"), nullptr) << "an open claim is left by claiming";
    EXPECT_EQ(screen->claimableIndex, 7);
    ASSERT_EQ(screen->tiles.size(), 29u);
    for (int day = 0; day < 29; ++day) {
        SCOPED_TRACE(day);
        // Seven claimed days are indices 0 to 6, today is 7, the rest of the grid is 8 to 27, and
        // index 28 is the wide tile with pictures of its own.
        const char* picture = day < 7    ? "giveaway_day_claimed.png"
                              : day == 7 ? "giveaway_day_claim.png"
                              : day < 28 ? "giveaway_day_upcoming.png"
                                         : "giveaway_day29_upcoming.png";
        EXPECT_EQ(tilePicture(day), picture);
        // Today counts as one of the 20 days left, so indices 7 to 26 can still be reached this
        // month. From 7 + 20 = 27 on, the tiles fade.
        EXPECT_EQ(tileOpacity(day), day >= 27 ? kFaded : 255);
    }
    // The numbers fit rows of four set 180 apart: index 8 begins the third row, at 1448 - 2 * 180
    // = 1088, and the wide tile sits seven steps down, at 1448 - 7 * 180 = 188.
    EXPECT_EQ(screen->tiles[8]->getPosition(), engine::Vec2(159, 1448 - 360));
    EXPECT_EQ(screen->tiles[28]->getPosition(), engine::Vec2(540, 188));
    ASSERT_EQ(labels("DAY 8").size(), 1u);
    EXPECT_FALSE(labels("DAY 8")[0]->isVisible()) << "no day label on the claimable tile";
    ASSERT_EQ(labels("DAY 29+").size(), 1u);
    EXPECT_EQ(labels("DAY 29+")[0]->getPosition(), engine::Vec2(540, 105));
    EXPECT_EQ(labels("DAY 29+")[0]->getOpacity(), kFaded);
    EXPECT_EQ(labels("DAY 29+")[0]->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(labels("DAY 1")[0]->getColor(), engine::Color3B(150, 150, 150));
    // Day 29+ is the one prize of 500 in monthOfPrizes(), so this text can come from no other
    // tile.
    EXPECT_EQ(labels("500")[0]->getOpacity(), kFaded) << "the faded day's prize fades with it";

    expectGoldenDump(screen, "giveaway_calendar.txt");
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/giveaway_calendar.png", {0.5f}));
}

TEST_F(GiveawayTest, WhichTileIsOpenFollowsTheClaimAndTheDaysLeft) {
    struct Case {
        const char* what;
        std::size_t prizes;
        bool canClaim;
        std::uint8_t left;
        int claimable;
        bool backButton;
    };
    const Case cases[] = {
        {"nothing open: no claimable tile, a way home", 29, false, 20, -1, true},
        {"no days left: nothing to claim even when open", 29, true, 0, -1, false},
        {"every grid day claimed: the wide tile is open", 29, true, 2, 28, false},
        {"every grid day claimed, no wide tile", 28, true, 2, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        // The claimed count is worked out from the case: 28 fills the whole grid, which the last
        // two cases need, while 7 leaves index 7 as the next day.
        const std::uint8_t claimed = c.claimable == 28 || c.prizes == 28 ? 28 : 7;
        stateReply(monthOfPrizes(c.prizes), claimed, c.canClaim, c.left);
        EXPECT_EQ(screen->claimableIndex, c.claimable);
        EXPECT_EQ(screen->getChildByName("back") != nullptr, c.backButton);
        EXPECT_EQ(screen->tiles.size(), c.prizes);
        if (c.claimable == 28) {
            EXPECT_EQ(tilePicture(28), "giveaway_day29_claim.png");
        }
        if (!c.canClaim) {
            EXPECT_EQ(lastGiveaway(), Util::localDate());
            // Index 7 is the next day to claim, yet with the claim closed it keeps the same
            // picture as the days after it.
            for (int day = 7; day < 27; ++day) EXPECT_EQ(tilePicture(day), "giveaway_day_upcoming.png") << day;
        }
    }
}

TEST_F(GiveawayTest, PacksSitThirtyApartAroundTheirDayAndAHostileCountIsCapped) {
    std::vector<AnyPrize> prizes = monthOfPrizes();
    // Indices 12 and 13 are days 13 and 14. The first has a valid kind with a huge count, the
    // second a kind that has no picture.
    prizes[12] = tr::packPrize(CardPackType::EPIC, 2'000'000'000);
    prizes[13] = tr::packPrize(static_cast<CardPackType>(3), 2);
    stateReply(prizes, 7, true, 20);

    // These are the three packs monthOfPrizes() puts on index 4. Their x runs 129, 159, 189, which
    // centres the row on the first column's 159.
    const auto rare = sprites("cardpack_nba_rare.png");
    ASSERT_EQ(rare.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rare[i]->getPosition(), engine::Vec2(129 + 30 * static_cast<float>(i), 1290));
        EXPECT_FLOAT_EQ(rare[i]->getScale(), 0.12f);
    }
    // The count comes from the server, so the cap of 10 keeps one reply from creating two billion
    // sprites; the log line keeps the real number.
    EXPECT_EQ(sprites("cardpack_nba_purp.png").size(), 10u);
    EXPECT_NE(log.text().find("Giveaway day 13 shows 10 of 2000000000 packs"), std::string::npos);
    EXPECT_EQ(labels("DAY 14").size(), 1u) << "a kind without a picture still has its day";
}

TEST_F(GiveawayTest, CountsDownToLocalMidnightOnceAndTellsTheDaysLeft) {
    stateReply(monthOfPrizes(), 27, true, 1);
    // SetUp puts the clock at 22:30:15, and 24:00:00 less that is 1:29:45.
    ASSERT_EQ(labels("NEXT REWARD IN 1:29:45").size(), 1u);
    EXPECT_EQ(labels("NEXT REWARD IN 1:29:45")[0]->getPosition(), engine::Vec2(540, 1670));
    EXPECT_FLOAT_EQ(labels("NEXT REWARD IN 1:29:45")[0]->getFontSize(), 40);
    ASSERT_EQ(labels("CALENDAR RESETS MONTHLY: IN 1 DAY").size(), 1u);
    EXPECT_EQ(labels("CALENDAR RESETS MONTHLY: IN 1 DAY")[0]->getPosition(), engine::Vec2(540, 1610));

    engine.advance(60);
    EXPECT_EQ(labels("NEXT REWARD IN 1:29:45").size(), 1u) << "drawn once, not counting";

    // The clock moves before the new screen gets its reply, because the text is worked out once
    // and not refreshed. One second past midnight leaves 23:59:59, the longest wait but one.
    engine.clock().setWallSeconds(localTime(0, 0, 1));
    reopen();
    stateReply(monthOfPrizes(), 7, true, 20);
    EXPECT_EQ(labels("NEXT REWARD IN 23:59:59").size(), 1u);
    EXPECT_EQ(labels("CALENDAR RESETS MONTHLY: IN 20 DAYS").size(), 1u);
}

TEST_F(GiveawayTest, OnlyATouchOnTheOpenTileClaimsAndOnlyOnce) {
    stateReply(monthOfPrizes(), 7, true, 20);
    engine.stepFrames(1);
    const engine::Vec2 openTile = screen->tiles[7]->getPosition();
    engine.tap(screen->tiles[6]->getPosition());
    // With rows 180 apart a tile reaches at most 90 up or down from its centre, so 100 above
    // misses the open tile and 80 below, tried next, still hits it.
    engine.tap({openTile.x, openTile.y + 100});
    EXPECT_EQ(claimsSent(), 0);

    engine.tap({openTile.x + 110, openTile.y - 80});
    EXPECT_EQ(claimsSent(), 1) << "anywhere on the tile's box";
    // The index is cleared by the tap itself, before any reply, and that is what makes the second
    // tap send nothing.
    EXPECT_EQ(screen->claimableIndex, -1);
    engine.tap(openTile);
    EXPECT_EQ(claimsSent(), 1);

    // claimsSent() counts what the client has sent, while the packet's contents can be read after
    // the server has received it.
    ASSERT_TRUE(server.pumpUntil([&] { return server.receivedFromClient(ID_GIVEAWAY_CLAIM); }));
    torvinet::packet request = server.fromClient.back();
    std::string date;
    Serializer::giveawayClaimReq(false, request, date);
    EXPECT_EQ(date, screen->date);
}

TEST_F(GiveawayTest, ACurrencyPrizeGoesHomeBlinkingWhatWasPaid) {
    const std::pair<RewardType, const char*> cases[] = {{RewardType::STACKS, "cash_glow"},
                                                         {RewardType::COINS, "coins_glow"}};
    for (const auto& [type, glow] : cases) {
        reopen();
        // The pass before stored today's date, which would let the check at the end of this pass
        // succeed without a new claim.
        Setting::set(Setting::kLastGiveaway, "");
        stateReply(monthOfPrizes(), 7, true, 20);
        claimReply(ERR_SUCCESS, tr::currencyPrize(type, type == RewardType::STACKS ? 50 : 250));
        EXPECT_EQ(currentScreenName(), "MainMenu");
        for (const char* name : {"cash_glow", "coins_glow", "tickets_glow"}) {
            // The claim reply has already swapped the scene, so this searches the main menu and
            // not the giveaway. All three glows must exist there, but just the paid currency's may
            // be running an action.
            engine::Node* shown = Global::getNetworkedLayer()->findByName(name);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getNumberOfRunningActions() > 0, std::string(name) == glow) << name;
        }
        EXPECT_EQ(lastGiveaway(), Util::localDate());
    }
}

TEST_F(GiveawayTest, AFailedClaimGoesHomeAndLeavesTodayOpen) {
    stateReply(monthOfPrizes(), 7, true, 20);
    // The reply carries a prize along with the error code, so the test shows that the code decides
    // and the prize is ignored.
    claimReply(ERR_ERROR, tr::currencyPrize(RewardType::STACKS, 50));
    EXPECT_EQ(currentScreenName(), "MainMenu");
    EXPECT_EQ(Global::getNetworkedLayer()->getChildByName("note"), nullptr) << "nothing paid";
    EXPECT_EQ(lastGiveaway(), "");
}

TEST_F(GiveawayTest, ACardOrAnUnknownCurrencyKeepsTheCalendarWithAWayHome) {
    // Tickets stand for the unknown currency here: unlike stacks and coins they do not lead home,
    // and the screen stays up just as it does for a card.
    for (const AnyPrize& prize : {tr::cardPrize(), tr::currencyPrize(RewardType::TICKETS, 3)}) {
        reopen();
        Setting::set(Setting::kLastGiveaway, "");
        stateReply(monthOfPrizes(), 7, true, 20);
        claimReply(ERR_SUCCESS, prize);
        EXPECT_EQ(Global::getNetworkedLayer(), screen);
        EXPECT_EQ(lastGiveaway(), Util::localDate());
        auto* back = screen->getChildByName("back");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getPosition(), engine::Vec2(120, 1670));
        // Clearing the recorded calls first means the sound found below was played by the tap or
        // by what followed it.
        engine::AudioEngine::instance().reset();
        tapOn(*back);
        engine.stepFrames(1);
        EXPECT_EQ(currentScreenName(), "MainMenu");
        const auto& sounds = engine::AudioEngine::instance().calls();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back().file, kSoundStaple) << "the way back sounds like one";
    }
}

TEST_F(GiveawayTest, NoPrizesGoHomeAtOnceAndAWrongCountDrawsNothingButAWayHome) {
    stateReply({}, 0, true, 20);
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "MainMenu");
    EXPECT_EQ(lastGiveaway(), Util::localDate());

    Setting::set(Setting::kLastGiveaway, "");
    reopen();
    // Other tests draw calendars of 28 and 29 prizes; 27 is one short of the grid, so the reply is
    // logged and no tile is built.
    stateReply(monthOfPrizes(27), 7, true, 20);
    EXPECT_NE(log.text().find("error Received 27 giveaways prizes for " + Util::localDate()), std::string::npos);
    EXPECT_TRUE(screen->tiles.empty());
    EXPECT_EQ(screen->getChildByTag(Giveaway::kTagSpinner), nullptr);
    EXPECT_NE(screen->getChildByName("back"), nullptr);
    EXPECT_EQ(lastGiveaway(), Util::localDate()) << "a calendar that cannot be drawn cannot be claimed today";
}

TEST_F(GiveawayTest, ASecondStateReplyReplacesTheCalendarAndOtherMessagesAreIgnored) {
    stateReply(monthOfPrizes(), 7, true, 20);
    stateReply(monthOfPrizes(), 8, true, 19);
    // Labels are matched on their whole text, so DAY 10 does not count here, and a calendar left
    // over from the first reply would make this 2.
    EXPECT_EQ(labels("DAY 1").size(), 1u);
    EXPECT_EQ(screen->claimableIndex, 8);

    // A home message is one this screen does not handle, so it must change neither the scene nor
    // the open tile.
    torvinet::packet home;
    Serializer::homeReq(true, home);
    Global::processPackets({home});
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
    EXPECT_EQ(screen->claimableIndex, 8);
}

}  // namespace
