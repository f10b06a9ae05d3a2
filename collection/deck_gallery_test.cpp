// Pictures of the deck screen for a look: the grid of guards with missing and locked cards, and
// the card dialog with its chart.
#include <gtest/gtest.h>

#include "collection/deck_test_support.hpp"
#include "engine/render/scene_renderer.hpp"

namespace {

using DeckGalleryTest = DeckTest;

TEST_F(DeckGalleryTest, GridAndCardDialogWithItsChart) {
    std::vector<Card> deck;
    // Spreads the cards over different looks: the third argument runs 2, 3, 4, 5, 1, 2 and the
    // level 8, 15, 22, 29, 6, 13 for ids 1 to 6.
    for (std::uint32_t id = 1; id <= 6; ++id) {
        Card card = deckCard(id, PlayerPosition::GUARD, static_cast<std::uint8_t>(1 + id % 5),
                             static_cast<std::uint8_t>(1 + (id * 7) % 30), 0);
        card.xp = static_cast<std::int32_t>(id * 900);
        deck.push_back(card);
    }
    // Level 5 needs 500 XP, so 520 lets the pictured dialog offer the level-up.
    deck[0].level = 5;
    deck[0].xp = 520;
    // A forward must stay out of the grid of guards, though it still counts in the rating.
    deck.push_back(deckCard(20, PlayerPosition::FORWARD, 3, 12));
    DeckPlayerScreen* screen =
        open(deck, {catalogEntry(51, PlayerPosition::GUARD, UserRank::ROOKIE, "Moss"),
                    catalogEntry(52, PlayerPosition::GUARD, UserRank::ELITE, "Zed")});
    engine.advance(0.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/deck_grid.png", {0.5f}));

    LotChart chart{1001, {{"2024-03-01", 1, 40}, {"2024-03-02", 1, -70}, {"2024-03-04", 0, 0}, {"2024-03-05", 1, 127},
                          {"2024-03-07", 1, 0}, {"2024-03-08", 1, -128}, {"2024-03-10", 1, 90}}};
    torvinet::packet answer;
    Serializer::lotPerformancesResp(true, answer, chart);
    server.setAnswer(ID_LOT_PERFORMANCES, {answer});
    tapOn(*screen->cardGrid->getChildByTag(1));
    awaitReply(ID_LOT_PERFORMANCES);
    // The heading, seven dates, and one mark per game: six bars and one DNP label.
    ASSERT_EQ(screen->cardDialog->chartHolder->getChildren().size(), 1u + 7 + 7);
    engine.advance(0.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/deck_card_dialog.png", {0.5f}));
}

}  // namespace
