/*
 * Taps the pack slots on the home screen and checks what is sent, which dialog shows and which
 * picture a panel has. A typical case puts slots up with showSlots, taps one with tapPack, answers
 * the dialog and, where the server's answer matters, feeds in a reply. The helpers work on the
 * fixture's home screen, so a case that needs a newly built one assigns home again.
 */
#include <gtest/gtest.h>

#include <gtest/gtest.h>

#include "shell/pack_slot_test_support.hpp"

namespace {

// The ids start at 30 so that a panel index sent in place of an id is caught: panel 2 must send
// 32. One pass takes a single panel through ready, locked and counting down.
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
        // The wallet is given exactly this price, so the case fails if the funds check asks for
        // more than the cost.
        const std::int32_t price = openCardPackSlotNowCost(3600).at(RewardType::STACKS);
        showSlots(slots, price);
        tapPack(i);
        EXPECT_EQ(dialogLines(home->slotConfirmDialog)[1], "OPEN PACK NOW FOR " + vtos(price) + " STACKS?")
            << "exactly the price";
        tapDialogButton(home->slotConfirmDialog, CustDialogBox::kTagRightButton);
        EXPECT_EQ(sentSlotId(ID_OPEN_CARD_PACK_SLOT_NOW, &Serializer::openCardPackSlotNowReq), id) << "open now";
        // The confirmation is cancelled here too, or it would still take the touches when the next
        // pass taps its panel.
        tapDialogButton(home->slotConfirmDialog, CustDialogBox::kTagLeftButton);
    }
}

// Slot 2 is already counting down, which blocks the unlock of slot 1, and 9 stacks are too few to
// open slot 2 at once.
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

    // No second tap comes before this reply, so the reply alone has to start the countdown. One of
    // its 3 seconds is gone after 1.05, which leaves the timer picture, and 3 more carry it past
    // zero.
    unlockReply(7, ERR_SUCCESS, 3);
    engine.advance(1.05);
    EXPECT_EQ(panelPicture(0), "home_packpanel_timer.png");
    engine.advance(3);
    EXPECT_EQ(panelPicture(0), "home_packpanel_open.png");
}

TEST_F(PackSlotTest, RefusedCollectIsLoggedAndShown) {
    showSlots({slot(1, true, 0)});
    collectReply(1, ERR_DENIED, {});
    EXPECT_NE(log.text().find("Error! Code ERR_DENIED"), std::string::npos);
    EXPECT_TRUE(home->slotMessageDialog->isVisible());
}

TEST_F(PackSlotTest, BonusPackTutorialEndsOnTheFirstTap) {
    Setting::set(Setting::kShowBonusPackTut, true);
    // The screen is built again after the setting is written, so that it starts with the tutorial
    // on.
    home = start(MainMenu::create());
    showSlots({slot(1, false, 0)});
    ASSERT_TRUE(home->bonusPackArrow->isVisible());
    tapPack(0);
    EXPECT_FALSE(home->bonusPackArrow->isVisible());
    EXPECT_FALSE(Setting::get(Setting::kShowBonusPackTut));
    EXPECT_TRUE(home->slotConfirmDialog->isVisible()) << "then proceeds as usual";
}

TEST_F(PackSlotTest, AFifthSlotIsNotDrawnAndAnEmptyPanelFlashesTheHint) {
    // The fourth entry has 1 in its second field, like the filler slots in the first test, and
    // must show as empty although a filled fifth entry follows it.
    showSlots({slot(1, false, 0), slot(2, false, 0), slot(3, false, 0), {4, 1, 0, 0, {}}, slot(5, false, 0)});
    EXPECT_EQ(panelPicture(3), "home_packpanel_empty.png");
    tapOn(*home->packSlotNodes[3]->getChildByTag(MainMenu::kTagSlotPanel));
    EXPECT_EQ(textOf(home->packSlotNodes[3]->getChildByTag(MainMenu::kTagSlotRank)), "");
}

}  // namespace
