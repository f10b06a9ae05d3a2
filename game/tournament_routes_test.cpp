/*
 * Feeds a collect reply to the tournament prize screen, taps its Done button and follows the route
 * out. Card, stack and coin prizes lead to the home screen with the matching glows running, while
 * a pack prize leads first to the pack reveal and from there home.
 */
#include <gtest/gtest.h>

#include "collection/card_pack_screen.hpp"
#include "game/game_test_support.hpp"
#include "shell/main_menu.hpp"
#include "social/tournament_collect.hpp"
#include "social/tournament_screens_test_support.hpp"
#include "ui/user_details.hpp"

namespace {

using TournamentRoutesTest = WithGameRoutes<TournamentScreenTest>;

// A missing top bar or glow node counts as not blinking, so a false result does not prove that the
// node exists.
bool blinking(const MainMenu& home, const char* glow) {
    const engine::Node* found = home.topBar ? home.topBar->findByName(glow) : nullptr;
    return found && found->getNumberOfRunningActions() > 0;
}

TEST_F(TournamentRoutesTest, TheCardRevealsDoneBlinksTheCollectedStacksAndCoinsAtHome) {
    CollectedPrize card{cardPrize(3301, 5, 1), {}, {}};
    card.card = Util::createTempCard(77, 3301, 4, 21, 300, 0, card.prize.prize.card.athlete, "BOS");
    auto* screen = start(TournamentCollect::create(kTournamentId));
    feed(collectReply(ERR_SUCCESS, {card, {stacks(2000), {}, {}}, {coins(500), {}, {}}}, 4));
    // With a card among the prizes this test taps Done twice before home appears; the pack test
    // below leaves after one tap.
    tapOn(*screen->getDoneButton());
    tapOn(*screen->getDoneButton());
    engine.stepFrames(1);
    auto* home = dynamic_cast<MainMenu*>(Global::getNetworkedLayer());
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(blinking(*home, "cash_glow"));
    EXPECT_TRUE(blinking(*home, "coins_glow"));
    // No tickets were among the prizes, so their glow must stay still.
    EXPECT_FALSE(blinking(*home, "tickets_glow"));
}

TEST_F(TournamentRoutesTest, APackPrizeOpensTheRevealOnTheHomePageWhichEndsAtHome) {
    CollectedPrize packs{pack(1, 1), {}, {}};
    CardPack one;
    one.type = CardPackType::UNCOMMON;
    Card drawn = Util::createTempCard(31, 3301, 4, 2, 0, 0, cardPrize(3301, 3, 2).prize.card.athlete, "BOS");
    one.cards = {drawn};
    packs.packs = {one};
    auto* screen = start(TournamentCollect::create(kTournamentId));
    feed(collectReply(ERR_SUCCESS, {packs}, 4));
    tapOn(*screen->getDoneButton());
    engine.stepFrames(1);
    auto* reveal = dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer());
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getPackType(), CardPackType::UNCOMMON);
    EXPECT_EQ(reveal->getReturnPage(), CardPackPage::HOME);
    // Tapped on through the opening and the one card.
    for (int tap = 0; tap < 6 && Global::getNetworkedLayer() == reveal; ++tap) {
        engine.tap({540, 1500});
        engine.advance(2.0);
    }
    // The loop gives up after six taps, so a reveal that never closes fails here instead of
    // hanging the test.
    EXPECT_NE(dynamic_cast<MainMenu*>(Global::getNetworkedLayer()), nullptr);
}

}  // namespace
