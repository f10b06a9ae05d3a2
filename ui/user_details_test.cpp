/*
 * Checks the wallet strip on a running screen: what it draws from the global wallet when built,
 * how update calls rewrite and blink it, and the percentage it gives for the rank. Each test keeps
 * the bar from makeBar in `bar`, since the lookup helpers search there, and finds nodes by name.
 * Time moves through explicit steps, so a blink can be sampled at chosen moments.
 */
#include "ui/user_details.hpp"

#include <gtest/gtest.h>

#include "ui/user_details_test_support.hpp"

namespace {

TEST_F(UserDetailsTest, ShowsTheWalletAlongTheTop) {
    bar = makeBar();
    expectGoldenDump(bar, "user_details.txt");

    EXPECT_EQ(text("coins_amount"), "1,234,567");
    EXPECT_FLOAT_EQ(part("coins")->getBoundingBox().getMinX(), 720);
    EXPECT_FLOAT_EQ(part("coins_amount")->getBoundingBox().getMaxX(), 975) << "right-aligned 255 from the left edge";
    EXPECT_FLOAT_EQ(part("cash_amount")->getBoundingBox().getMaxX(), 610);
    EXPECT_FLOAT_EQ(part("tickets_amount")->getBoundingBox().getMinX(), 270);
    EXPECT_EQ(text("rank_name"), "ELITE");
    // Being a child of the badge, the rank name moves and hides with it.
    EXPECT_EQ(part("rank_name")->getParent(), part("trophy_badge"));
    EXPECT_EQ(dynamic_cast<engine::Button*>(part("avatar"))->getPictureName(engine::ButtonPicture::Disabled),
              "nba_logos/bos.png");

    engine.stepFrames(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/user_details.png", {0.5f}));
}

TEST_F(UserDetailsTest, AMissingTypeShowsZero) {
    // Replaces the whole wallet, and does so before makeBar because the bar takes its amounts when
    // built. Types absent from the map must read as 0, and 0 trophies still gives a rank name.
    Global::rws = {{RewardType::COINS, 12}};
    bar = makeBar();
    EXPECT_EQ(text("tickets_amount"), "0");
    EXPECT_EQ(text("cash_amount"), "0");
    EXPECT_EQ(text("trophies_amount"), "0");
    EXPECT_EQ(text("rank_name"), "ROOKIE");
    EXPECT_EQ(text("coins_amount"), "12");
}

TEST_F(UserDetailsTest, EachFlagHidesOnlyItsOwnIndicator) {
    struct Case {
        const char* off;
        std::vector<std::string> hidden;
    };
    const Case cases[] = {
        {"trophies", {"trophy_badge", "trophies_amount"}},
        {"tickets", {"tickets", "tickets_amount"}},
        {"cash", {"cash", "cash_amount"}},
        {"coins", {"coins", "coins_amount"}},
    };
    const std::vector<std::string> all{"trophy_badge", "trophies_amount", "tickets", "tickets_amount",
                                       "cash",         "cash_amount",     "coins",   "coins_amount",
                                       "rank_name",    "avatar"};
    for (const Case& c : cases) {
        const std::string off = c.off;
        bar = makeBar(off != "trophies", off != "tickets", off != "cash", off != "coins");
        for (const std::string& name : all) {
            // The rank name has no flag of its own: it disappears with its parent, the trophy
            // badge. The check therefore has to look at visibility through the ancestors.
            bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end() ||
                          (off == "trophies" && name == "rank_name");
            EXPECT_EQ(part(name)->isVisibleInHierarchy(), !hidden) << name << " with " << off << " off";
        }
        // Takes this bar off the screen before the next pass builds another, so they don't pile
        // up.
        bar->removeFromParent();
    }
}

TEST_F(UserDetailsTest, UpdatesRewriteFromTheWalletAndBlinkOnlyWhenAsked) {
    bar = makeBar();
    // The new numbers replace the old ones: tickets go from 7 to 1,500, not 1,507. The bar shows
    // them after its own update calls.
    Global::updateRewards({{RewardType::TICKETS, 1500}, {RewardType::TROPHIES, 30000}});
    bar->updateTickets(false);
    bar->updateTrophies(true);
    EXPECT_EQ(text("tickets_amount"), "1,500");
    EXPECT_EQ(text("trophies_amount"), "30,000");
    EXPECT_EQ(text("rank_name"), "GOAT");
    // Gives a wrongly started blink one frame to show itself before the glow is checked.
    engine.stepFrames(1);
    EXPECT_FALSE(part("tickets_glow")->isVisible());
    EXPECT_EQ(part("tickets_glow")->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(bursts().empty());

    bar->updateTickets(true);
    // The steps add up, so the glow is sampled at 0.05 s and 0.15 s, once in each 0.1 s flash. The
    // next step reaches 0.25 s, past the end.
    for (double seconds : {0.05, 0.1}) {
        engine.advance(seconds);
        EXPECT_TRUE(part("tickets_glow")->isVisible()) << "flashing";
    }
    engine.advance(0.1);
    EXPECT_FALSE(part("tickets_glow")->isVisible()) << "two flashes take 0.2 s";
    EXPECT_TRUE(bursts().empty()) << "tickets have no particles";
}

TEST_F(UserDetailsTest, CashAndCoinBlinksAddABurstAtTheGlowEachTime) {
    bar = makeBar();
    struct Case {
        void (*update)(UserDetails& bar, bool blink);
        const char* glow;
        const char* particles;
        const char* texture;
    };
    const Case cases[] = {
        {[](UserDetails& b, bool blink) { b.updateCash(blink); }, "cash_glow", "particles/collect_cash.plist", "particles/collect_cash.png"},
        {[](UserDetails& b, bool blink) { b.updateCoins(blink); }, "coins_glow", "particles/collect_coin.plist", "particles/collect_coin.png"},
    };
    // Runs on across both cases because earlier bursts are still children of the same bar: cash
    // brings it to 1 and 2, coins to 3 and 4.
    std::size_t expected = 0;
    for (const Case& c : cases) {
        c.update(*bar, false);
        EXPECT_EQ(bursts().size(), expected) << c.glow;
        // Blinking twice with no frame between shows that a second blink adds its own burst
        // instead of reusing the first.
        for (int blink = 0; blink < 2; ++blink) {
            c.update(*bar, true);
            ++expected;
            ASSERT_EQ(bursts().size(), expected) << c.glow;
            engine::ParticleSystem* burst = bursts().back();
            EXPECT_EQ(burst->getParticleFile(), c.particles);
            EXPECT_EQ(burst->getTextureName(), c.texture);
            const engine::Rect box = part(c.glow)->getBoundingBox();
            // The burst belongs at the centre of the glow's box, worked out from its lower corner
            // plus half its size.
            EXPECT_EQ(burst->getPosition(),
                      engine::Vec2(box.getMinX() + box.size.width / 2, box.getMinY() + box.size.height / 2));
        }
        engine.stepFrames(1);
        EXPECT_TRUE(part(c.glow)->isVisible());
    }
}

TEST_F(UserDetailsTest, ADisabledAvatarIsDrawnButTakesNoTaps) {
    bar = makeBar(true, true, true, true, false);
    EXPECT_TRUE(part("avatar")->isVisibleInHierarchy());
    // The tap must leave the current layer unchanged and play no sound.
    engine.tap({100, 1850});
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(UserDetailsTest, TrophyBarIsTheProgressThroughTheRank) {
    bar = makeBar();
    struct Case {
        std::int32_t trophies;
        float percent;
    };
    // Fractions are cut, not rounded: 39 of 40 is 97.5 and gives 97. Each rank restarts at 0, as
    // 40 does. From 30000, the last rank, every extra trophy counts as 100 percent, so INT32_MAX
    // gives 2147453647 * 100, which would overflow 32-bit integer arithmetic.
    for (const Case& c : {Case{0, 0}, Case{20, 50}, Case{39, 97}, Case{40, 0}, Case{95, 50}, Case{29999, 99},
                          Case{30000, 0}, Case{30001, 100}, Case{-10, -25}, Case{INT32_MAX, 214'745'364'700.0f}}) {
        // Written straight to the wallet with no update call, because getTrophyBar reads the
        // current trophies, not the displayed ones.
        Global::rws[RewardType::TROPHIES] = c.trophies;
        EXPECT_FLOAT_EQ(bar->getTrophyBar(), c.percent) << c.trophies;
    }
}

}  // namespace
