/*
 * Checks, with the real screens behind the routes, that claiming a pack prize in the giveaway
 * opens the card reveal with the claimed packs and records today as the last giveaway.
 */
#include <gtest/gtest.h>

#include "collection/card_pack_screen.hpp"
#include "game/game_test_support.hpp"
#include "shell/giveaway_test_support.hpp"

namespace {

using GiveawayRoutesTest = WithGameRoutes<GiveawayTest>;

TEST_F(GiveawayRoutesTest, APackPrizeOpensTheRevealAtTheUsersRank) {
    // These trophies are what the GOAT rank expected on the reveal rests on.
    Global::rws = {{RewardType::TROPHIES, 100'000}};
    stateReply(monthOfPrizes(), 7, true, 20);
    claimReply(ERR_SUCCESS, tr::packPrize(CardPackType::EPIC, 2), {tr::cardPack(1), tr::cardPack(3)});
    auto* reveal = dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer());
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getPacks().size(), 2u);
    EXPECT_EQ(reveal->getPackType(), CardPackType::EPIC);
    EXPECT_EQ(reveal->getReturnPage(), CardPackPage::HOME);
    EXPECT_EQ(reveal->getUserRank(), UserRank::GOAT);
    EXPECT_EQ(lastGiveaway(), Util::localDate());
}

}  // namespace
