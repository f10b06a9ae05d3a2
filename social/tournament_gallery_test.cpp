// Pictures of the tournament screens for a look: the details with a bracket and with an empty
// one, the prize table and the prize collection with its card reveal.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/scene_renderer.hpp"
#include "social/tournament_collect.hpp"
#include "social/tournament_details.hpp"
#include "social/tournament_rewards.hpp"
#include "social/tournament_screens_test_support.hpp"

namespace {

// Checks only that each picture could be saved; how it looks is left to the person viewing it.
class TournamentGalleryTest : public TournamentScreenTest {
protected:
    // Fills the wallet before any screen is created, so all pictures start from the same amounts.
    TournamentGalleryTest() { Global::rws = {{RewardType::TICKETS, 7}, {RewardType::STACKS, 1200}, {RewardType::COINS, 56000}}; }
    // Steps one frame first, so that changes made just before, such as a tap, are in the picture.
    // The directory macro must be a string literal, since it is joined to the slash at compile
    // time.
    void save(const std::string& name) {
        engine.stepFrames(1);
        EXPECT_TRUE(engine::saveScreenshot(std::string(VANTRY_GALLERY_DIR "/") + name, {0.5f}));
    }
};

TEST_F(TournamentGalleryTest, DetailsWithABracketAndWithoutOne) {
    start(TournamentDetails::create(kKey));
    feed(tournamentReply(tournament(12345), 754));
    feed(userPrizesReply({stacks(1500, 25), coins(250, 25), pack(5, 2, 25)}, 17));
    // Two seconds in, the first info line is held at full opacity, so the picture doesn't catch it
    // in a fade.
    engine.advance(2.0);
    save("tournament_details.png");

    start(TournamentDetails::create(kKey));
    feed(tournamentReply(tournament(500), 0));
    feed(userPrizesReply({}, 0));
    engine.advance(2.0);
    save("tournament_details_first.png");
}

TEST_F(TournamentGalleryTest, PrizeTable) {
    start(TournamentRewards::create(kKey, kTournamentId, 3));
    // Three prizes for each of the brackets 1, 5, 25 and 100, to fill several rows.
    feed(prizeTableReply({cardPrize(3301, 5, 26, 1), stacks(5000, 1), coins(100000, 1), pack(0, 3, 5), stacks(2000, 5),
                          coins(50000, 5), pack(1, 2, 25), stacks(500, 25), coins(10000, 25), pack(2, 1, 100),
                          stacks(100, 100), coins(1000, 100)}));
    save("tournament_rewards.png");
}

TEST_F(TournamentGalleryTest, PrizeCollectionAndItsCardReveal) {
    CollectedPrize card{cardPrize(3301, 5, 1, 5), {}, {}};
    // Builds the collected card from the prize's own athlete, so both describe the same player.
    card.card = Util::createTempCard(77, 3301, 4, 21, 300, 0, card.prize.prize.card.athlete, "BOS");
    auto* screen = start(TournamentCollect::create(kTournamentId));
    feed(collectReply(ERR_SUCCESS, {card, {stacks(2000, 5), {}, {}}, {coins(50000, 5), {}, {}}}, 4));
    save("tournament_collect.png");
    // With a card among the prizes, Done leads to its reveal, which is the second picture.
    tapOn(*screen->getDoneButton());
    save("tournament_collect_card.png");
}

}  // namespace
