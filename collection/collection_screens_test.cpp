/*
 * Checks what the collection's screens do right after creation: the placeholder shows its title,
 * sends nothing and leads back to the main menu, while the pack reveal and the event replay hold
 * their own copies of the data they were given. The copy tests empty their source before reading
 * the screen, so a screen that kept a reference would fail them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "collection/card_pack_screen.hpp"
#include "collection/catalog_screen.hpp"
#include "collection/crate_collect.hpp"
#include "ui/screen_test_support.hpp"

namespace {

using CollectionScreensTest = ScreenTest;

TEST_F(CollectionScreensTest, EachScreenShowsItsNameAndAsksForNothingYet) {
    struct Case {
        std::function<PlaceholderScreen*()> create;
        const char* name;
        bool offersInvites;
    };
    const Case cases[] = {
        {[] { return CatalogScreen::create(); }, "CatalogScreen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the screen is created, so that a message sent during creation or start
        // would show up too.
        const std::size_t sentBefore = sentMessages().size();
        auto* screen = start(c.create());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(sentMessages().size(), sentBefore);
        EXPECT_EQ(labelNamed(screen, "title"), c.name);
        EXPECT_EQ(screen->acceptGlobalMessages(), c.offersInvites);
        ASSERT_NE(screen->getChildByName("back"), nullptr);
        tapOn(*screen->getChildByName("back"));
        EXPECT_EQ(currentScreenName(), "MainMenu");
        // One frame lets the scene replacement take effect before another case starts its screen.
        engine.stepFrames(1);
    }
}

TEST_F(CollectionScreensTest, PackRevealKeepsItsOwnCopiesAndEveryCardInPackOrder) {
    std::vector<CardPack> packs(2);
    // Two cards in the first pack and one in the second, so the flattened list has to be 11, 12,
    // 21: pack by pack, each in its own order.
    for (std::uint32_t id : {11u, 12u}) packs[0].cards.emplace_back().cardId = id;
    packs[1].cards.emplace_back().cardId = 21;
    auto* reveal = CardPackScreen::create(packs, CardPackType::EPIC, CardPackPage::HOME_SERVER_PACKS, UserRank::PRO);
    packs.clear();

    ASSERT_EQ(reveal->getPacks().size(), 2u);
    std::vector<std::uint32_t> ids;
    for (const Card& card : reveal->getCards()) ids.push_back(card.cardId);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{11, 12, 21}));
    EXPECT_EQ(reveal->getPackType(), CardPackType::EPIC);
    EXPECT_EQ(reveal->getReturnPage(), CardPackPage::HOME_SERVER_PACKS);
    EXPECT_EQ(reveal->getUserRank(), UserRank::PRO);
}

TEST_F(CollectionScreensTest, CollectionKeepsItsOwnCopyOfTheFinishedEvents) {
    EventSummaries finished;
    GameSummary battle, fiveOnFive;
    battle.style = GAME_STYLE_EXHIBITION;
    fiveOnFive.style = GAME_STYLE_HEAD_TO_HEAD;
    // Neither event gets a time or an id, so they tie on both and the style decides: head to head
    // ranks 1 and exhibition 2, which puts key 9 before key 4.
    finished[4].games.resize(3, battle);
    finished[9].games.resize(1, fiveOnFive);
    auto* collection = CrateCollect::create(finished);
    finished.clear();
    ASSERT_EQ(collection->getGroups().size(), 2u);
    EXPECT_EQ(collection->getGroups().at(0).games.size(), 1u) << "5v5 first";
    EXPECT_EQ(collection->getGroups().at(1).games.size(), 3u);
}

}  // namespace
