// Pictures of the pack reveal and the pack store for a person to look at; the behaviour is
// tested elsewhere.
#include <gtest/gtest.h>

#include "collection/card_pack_home_screen.hpp"
#include "collection/card_pack_screen.hpp"
#include "collection/card_pack_test_support.hpp"
#include "engine/render/scene_renderer.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"

namespace {

using namespace card_pack_test;
using CardPackGallery = CollectionScreenTest;

// One pack holds a new card and then a duplicate. Each tap moves the same reveal on, so the three
// pictures have to be taken in this order.
TEST_F(CardPackGallery, ClosedPackNewCardAndDuplicate) {
    Global::rws = {{RewardType::COINS, 1500}, {RewardType::STACKS, 80}, {RewardType::TICKETS, 3}};
    start(CardPackScreen::create({pack({}, {card(1, 1, 0, 4), card(2, 12, 17000, 3)})}, CardPackType::RARE,
                                 CardPackPage::HOME, UserRank::PRO));
    engine.stepFrames(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/card_pack_closed.png", {0.5f}));

    engine.tap({540, 1500});
    // Gives the reveal time to play before the picture is taken.
    engine.advance(2.0);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/card_pack_new_card.png", {0.5f}));

    engine.tap({540, 1500});
    engine.advance(1.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/card_pack_duplicate.png", {0.5f}));
}

TEST_F(CardPackGallery, StoreWithOffers) {
    Global::rws = {{RewardType::COINS, 2500}, {RewardType::STACKS, 900}, {RewardType::TICKETS, 3}};
    CardPackHomeScreen* store = start(CardPackHomeScreen::create());
    torvinet::packet offers;
    // One offer has two days left and the other five hours, both in seconds, so the picture shows
    // two different remaining times.
    std::vector<CardPackOffer> offered{{11, 3, CardPackType::RARE, 300, 2 * 86400, 2},
                                       {12, 1, CardPackType::EPIC, 750, 5 * 3600, 1}};
    Serializer::cardPackOffersResp(true, offers, offered);
    // The packet was just written, so reading has to start again from its beginning.
    offers.readPos = 0;
    // The offers go in before the card count: the count's reply is what lays out the store, from
    // the offers stored by then.
    store->processNetwork(offers);
    torvinet::packet count;
    std::uint16_t cards = 40;
    Serializer::numCardsResp(true, count, cards);
    count.readPos = 0;
    store->processNetwork(count);
    engine.stepFrames(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/card_pack_store_offers.png", {0.5f}));
}

}  // namespace
