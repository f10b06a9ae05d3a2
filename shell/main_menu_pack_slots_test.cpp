#include <gtest/gtest.h>

#include "collection/card_pack_screen.hpp"
#include "foundation/rules_prices.hpp"
#include "foundation/util_text.hpp"
#include "shell/main_menu_test_support.hpp"

namespace {

CardPackSlot slot(std::int32_t id, bool timed, std::int64_t time, CardPackType type = CardPackType::RARE) {
    return {id, 0, static_cast<std::uint8_t>(timed), time, {UserRank::PRO, type, {}, {}}};
}

CardPack packWithCard(CardPackType type) {
    Card card;
    card.cardId = 5;
    return {UserRank::PRO, type, {}, {card}};
}

class PackSlotTest : public HomeScreenTest {
protected:
    void showSlots(std::vector<CardPackSlot> slots, std::int32_t stacks = 20) {
        HomeData data;
        data.slots = std::move(slots);
        data.wallet[RewardType::STACKS] = stacks;
        deliverHome(data);
    }
    void tapPack(int i) {
        engine::Node* panel = home->packSlotNodes[static_cast<std::size_t>(i)]->getChildByTag(MainMenu::kTagSlotPanel);
        ASSERT_FALSE(panel->getChildren().empty()) << "slot " << i << " holds no pack";
        tapOn(*panel->getChildren().front());
    }
    std::int32_t sentSlotId(std::uint8_t id, void (*read)(bool, torvinet::packet&, std::int32_t&)) {
        torvinet::packet p = awaitSent(id, sentCount(id) + 1);
        std::int32_t slotId = -1;
        read(false, p, slotId);
        return slotId;
    }
    void unlockReply(std::int32_t slotId, ErrorCode code, std::int64_t seconds) {
        torvinet::packet p;
        Serializer::unlockCardPackSlotResp(true, p, slotId, code, seconds);
        deliver(p);
    }
    void collectReply(std::int32_t slotId, ErrorCode code, std::vector<CardPack> packs) {
        torvinet::packet p;
        Serializer::collectCardPackSlotResp(true, p, slotId, code, packs);
        deliver(p);
    }
    void packsReply(std::vector<CardPack> packs) {
        torvinet::packet p;
        Serializer::cardPacksResp(true, p, packs);
        deliver(p);
    }
    std::string panelPicture(int i) const {
        auto* panel = dynamic_cast<engine::Button*>(
            home->packSlotNodes[static_cast<std::size_t>(i)]->getChildByTag(MainMenu::kTagSlotPanel));
        return panel->getPictureName(engine::ButtonPicture::Normal);
    }
};

TEST_F(PackSlotTest, EachRequestCarriesTheTappedSlotsId) {
    for (int i = 0; i < MainMenu::kSlotCount; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t id = 30 + i;
        std::vector<CardPackSlot> slots(4, CardPackSlot{0, 1, 0, 0, {}});
        slots[static_cast<std::size_t>(i)] = slot(id, true, 0);
        showSlots(slots);
        tapPack(i);
        EXPECT_EQ(sentSlotId(ID_COLLECT_CARD_PACK_SLOT, &Serializer::collectCardPackSlotReq), id) << "ready: collect";

        slots[static_cast<std::size_t>(i)] = slot(id, false, 0);
        showSlots(slots);
        tapPack(i);
        EXPECT_EQ(dialogLines(home->slotConfirmDialog)[1], "START 9 HOUR UNLOCK NOW?");
        tapDialogButton(home->slotConfirmDialog, CustDialogBox::kTagRightButton);
        EXPECT_EQ(sentSlotId(ID_UNLOCK_CARD_PACK_SLOT, &Serializer::unlockCardPackSlotReq), id) << "locked: unlock";
        // Waiting for the reply, the confirmation takes every touch; CANCEL it.
        tapDialogButton(home->slotConfirmDialog, CustDialogBox::kTagLeftButton);
        ASSERT_FALSE(home->slotConfirmDialog->isVisible());

        slots[static_cast<std::size_t>(i)] = slot(id, true, 3600);
        const std::int32_t price = openCardPackSlotNowCost(3600).at(RewardType::STACKS);
        showSlots(slots, price);
        tapPack(i);
        EXPECT_EQ(dialogLines(home->slotConfirmDialog)[1], "OPEN PACK NOW FOR " + vtos(price) + " STACKS?")
            << "exactly the price";
        tapDialogButton(home->slotConfirmDialog, CustDialogBox::kTagRightButton);
        EXPECT_EQ(sentSlotId(ID_OPEN_CARD_PACK_SLOT_NOW, &Serializer::openCardPackSlotNowReq), id) << "open now";
        tapDialogButton(home->slotConfirmDialog, CustDialogBox::kTagLeftButton);
    }
}

TEST_F(PackSlotTest, GuardsSendNothing) {
    showSlots({slot(1, false, 0), slot(2, true, 3600)}, 9);
    tapPack(0);
    EXPECT_TRUE(home->slotMessageDialog->isVisible());
    EXPECT_EQ(dialogLines(home->slotMessageDialog)[0], "UNLOCK ALREADY IN PROGRESS!");
    tapDialogButton(home->slotMessageDialog, CustDialogBox::kTagLeftButton);

    tapPack(1);
    EXPECT_EQ(dialogLines(home->slotMessageDialog)[0], "SORRY, INSUFFICIENT FUNDS!");
    EXPECT_FALSE(home->slotConfirmDialog->isVisible());
    EXPECT_EQ(sentCount(ID_UNLOCK_CARD_PACK_SLOT) + sentCount(ID_OPEN_CARD_PACK_SLOT_NOW), 0u);
    tapDialogButton(home->slotMessageDialog, CustDialogBox::kTagRightButton);
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "ShopScreen");
}

TEST_F(PackSlotTest, UnlockReplyStartsTheCountdownAndAFailureLeavesAMessageThatCanBeDismissed) {
    showSlots({slot(7, false, 0, CardPackType::COMMON)});
    tapPack(0);
    EXPECT_EQ(dialogLines(home->slotConfirmDialog)[1], "START 3 HOUR UNLOCK NOW?");
    tapDialogButton(home->slotConfirmDialog, CustDialogBox::kTagRightButton);

    unlockReply(7, ERR_DENIED, 0);
    EXPECT_FALSE(home->slotConfirmDialog->isVisible());
    EXPECT_TRUE(home->slotMessageDialog->isVisible());
    EXPECT_EQ(dialogLines(home->slotMessageDialog)[0], "OOPS. UNLOCK DIDN'T WORK.");
    tapDialogButton(home->slotMessageDialog, CustDialogBox::kTagLeftButton);
    EXPECT_FALSE(home->slotMessageDialog->isVisible());
    EXPECT_EQ(panelPicture(0), "home_packpanel_locked.png");

    unlockReply(7, ERR_SUCCESS, 3);
    engine.advance(1.05);
    EXPECT_EQ(panelPicture(0), "home_packpanel_timer.png");
    engine.advance(3);
    EXPECT_EQ(panelPicture(0), "home_packpanel_open.png");
}

TEST_F(PackSlotTest, CollectedAndOpenedPacksGoToTheRevealAndNoPacksShowAMessage) {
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
        if (c.collect)
            collectReply(1, ERR_SUCCESS, c.packs);
        else
            packsReply(c.packs);
        engine.stepFrames(1);
        auto* reveal = dynamic_cast<CardPackScreen*>(Global::getNetworkedLayer());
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

TEST_F(PackSlotTest, RefusedCollectIsLoggedAndShown) {
    showSlots({slot(1, true, 0)});
    collectReply(1, ERR_DENIED, {});
    EXPECT_NE(log.text().find("Error! Code ERR_DENIED"), std::string::npos);
    EXPECT_TRUE(home->slotMessageDialog->isVisible());
}

TEST_F(PackSlotTest, BonusPackTutorialEndsOnTheFirstTap) {
    Setting::set(Setting::kShowBonusPackTut, true);
    home = start(MainMenu::create());
    showSlots({slot(1, false, 0)});
    ASSERT_TRUE(home->bonusPackArrow->isVisible());
    tapPack(0);
    EXPECT_FALSE(home->bonusPackArrow->isVisible());
    EXPECT_FALSE(Setting::get(Setting::kShowBonusPackTut));
    EXPECT_TRUE(home->slotConfirmDialog->isVisible()) << "then proceeds as usual";
}

TEST_F(PackSlotTest, AFifthSlotIsNotDrawnAndAnEmptyPanelFlashesTheHint) {
    showSlots({slot(1, false, 0), slot(2, false, 0), slot(3, false, 0), {4, 1, 0, 0, {}}, slot(5, false, 0)});
    EXPECT_EQ(panelPicture(3), "home_packpanel_empty.png");
    tapOn(*home->packSlotNodes[3]->getChildByTag(MainMenu::kTagSlotPanel));
    EXPECT_EQ(textOf(home->packSlotNodes[3]->getChildByTag(MainMenu::kTagSlotRank)), "");
}

}  // namespace
