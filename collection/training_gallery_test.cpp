// Pictures of the training screen for a look: the slot list with a card in training, and the
// card picker.
#include <gtest/gtest.h>

#include "collection/training_test_support.hpp"
#include "engine/render/scene_renderer.hpp"
#include "ui/player_card.hpp"

namespace {

TrainingSlotMap gallerySlots() {
    TrainingSlotMap slots;
    // Slot 1 holds card 11, slot 2 is free, and slots 3 and 4 are locked, so the picture shows
    // each kind of row.
    for (const TrainingSlot& s : {TrainingSlot{1, 250, 3600, 25, 11, 0}, TrainingSlot{2, 100, 600, 10, 0, 0},
                                  TrainingSlot{3, 400, 7200, 60, 0, 1}, TrainingSlot{4, 400, 7200, 10, 0, 1}})
        slots[s.slotId] = s;
    return slots;
}

std::vector<Card> galleryDeck() {
    std::vector<Card> deck;
    for (std::uint32_t id = 10; id < 19; ++id) {
        Card card = trainingCard(id);
        // Spreads the levels over 1 to 30: id 10 gives 1 + 70 % 30 = 11, id 18 gives 1 + 126 % 30
        // = 7.
        card.level = static_cast<std::uint8_t>(1 + (id * 7) % 30);
        // Tiers run from 1 to 5 and start over: id 10 gives 1, id 14 gives 5, id 15 gives 1 again.
        card.athlete.tier = PlayerTier{static_cast<std::uint8_t>(1 + id % 5)};
        deck.push_back(card);
    }
    deck[1].coolDown = 1300;  // card 11, in training in slot 1
    deck[1].training = 1;
    // Card 13 gets a cooldown but no slot here, unlike card 11.
    deck[3].coolDown = 240;
    return deck;
}

class TrainingGalleryTest : public TrainingTest {};

TEST_F(TrainingGalleryTest, SlotListWithACardInTrainingAndThePicker) {
    Training* screen = open({.deck = galleryDeck(), .slots = gallerySlots(), .secondsToNextAssist = 0});
    ASSERT_EQ(screen->rowOfSlot(1)->getPictureName(), "training_block_ongoing.png");
    engine.advance(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/training_slots.png", {0.5f}));

    tapOn(*screen->rowOfSlot(2)->getChildByTag(Training::kTagAddCard));
    ASSERT_EQ(screen->picker->getCards().size(), 9u);
    // The first card in the deck's sorted order, tapped so that the picker is pictured after a
    // choice.
    tapOn(*screen->picker->getCards()[0]);
    engine.stepFrames(2);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/training_picker.png", {0.5f}));
}

}  // namespace
