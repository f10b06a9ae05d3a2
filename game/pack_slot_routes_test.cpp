/*
 * Checks where the home screen's pack slots lead once the server answers. Packs from a collect
 * reply or from a packs reply open the real reveal, each with its own return page, while an empty
 * reply keeps the home screen and shows a message there.
 */
#include <gtest/gtest.h>

#include "collection/card_pack_screen.hpp"
#include "game/game_test_support.hpp"
#include "shell/pack_slot_test_support.hpp"

namespace {

using PackSlotRoutesTest = WithGameRoutes<PackSlotTest>;

TEST_F(PackSlotRoutesTest, CollectedAndOpenedPacksGoToTheRevealAndNoPacksShowAMessage) {
    struct Case {
        const char* name;
        bool collect;
        std::vector<CardPack> packs;
        CardPackPage page;
    };
    const Case cases[] = {
        {"collected", true, {packWithCard(CardPackType::UNCOMMON)}, CardPackPage::HOME},
        {"opened now", false, {packWithCard(CardPackType::UNCOMMON)}, CardPackPage::HOME_SERVER_PACKS},
        {"collected none", true, {}, CardPackPage::HOME},
        {"opened none", false, {}, CardPackPage::HOME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home = start(MainMenu::create());
        showSlots({slot(1, true, 0)});
        // The two replies stand for the two ways packs arrive, and they differ in the page the
        // reveal returns to.
        if (c.collect)
            collectReply(1, ERR_SUCCESS, c.packs);
        else
            packsReply(c.packs);
        engine.stepFrames(1);
        auto* reveal = dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer());
        // Without packs there is no reveal to inspect, so the page given in those rows is not
        // used.
        if (c.packs.empty()) {
            EXPECT_EQ(Global::getNetworkedLayer(), home);
            EXPECT_EQ(dialogLines(home->slotMessageDialog)[0], "OOPS. PACK OPENING DIDN'T WORK.");
            continue;
        }
        ASSERT_NE(reveal, nullptr);
        EXPECT_EQ(reveal->getPackType(), CardPackType::UNCOMMON);
        EXPECT_EQ(reveal->getReturnPage(), c.page);
    }
}

}  // namespace
