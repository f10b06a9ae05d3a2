/*
 * Drives the picker through a real lineup with simulated taps and a scripted server. The tests
 * open it from a slot, touch cards and buttons, and then check the picker's widgets, the slots
 * behind it and the packets sent. Server replies are set to an answer or dropped before the tap
 * that causes the request; dropping keeps the chart in its waiting state or leaves it free for
 * charts passed in by hand.
 */
#include "contest/preselection_dialog_box.hpp"

#include <gtest/gtest.h>

#include "contest/preselection_test_support.hpp"
#include "contest/speedup_dialog_box.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "ui/player_card.hpp"

namespace {

using namespace lineup_test;

// The two styles stand for the two rules of choice: exhibitions bar cards with a state, friendly
// games don't. Both show the SELECT and CLEAR buttons.
const MatchmakeKey kExhibition{812, GAME_STYLE_EXHIBITION, 0};
const MatchmakeKey kFriendly{812, GAME_STYLE_FRIENDLY, 3};

// A missing node counts as hidden, so a lookup by name or tag can be passed in directly.
bool visible(const engine::Node* node) { return node && node->isVisible(); }

// Written with the same serializer function that reads replies; true as the first argument means
// write.
torvinet::packet chartReply(LotChart chart) {
    torvinet::packet p;
    Serializer::lotPerformancesResp(true, p, chart);
    return p;
}

// The reading counterpart: false makes the serializer fill lotId from the packet, which is taken
// by value so the recorded request stays as it was.
std::int32_t askedLot(torvinet::packet request) {
    std::int32_t lotId = 0;
    Serializer::lotPerformancesReq(false, request, lotId);
    return lotId;
}

// The starter picker of a lineup, opened from one of its slots.
class PickerTest : public LineupTest {
protected:
    // Opens the picker the way a player does, by a tap on the slot, so the preselection from the
    // slot's card runs as well.
    PreselectionDialogBox& openPicker(Preselection& lineup, int slot) {
        tapOn(*lineup.getSlot(slot));
        PreselectionDialogBox* picker = lineup.getStarterPicker();
        EXPECT_TRUE(visible(picker));
        return *picker;
    }
    // Searches below the pages only. The top box carries the id of the placed card as its name
    // too, and a search from the picker could find that instead. The cast throws if the node is no
    // PlayerCard.
    static PlayerCard& pageCard(PreselectionDialogBox& picker, std::uint32_t cardId) {
        return dynamic_cast<PlayerCard&>(*picker.getPages()->findByName(std::to_string(cardId)));
    }
    static bool highlighted(PreselectionDialogBox& picker, std::uint32_t cardId) {
        // Highlights carry the card id as their tag, and exist for unselected cards too, so
        // visibility is what counts.
        return visible(picker.getHighlights()->getChildByTag(static_cast<int>(cardId)));
    }
    static std::vector<std::string> chartTexts(PreselectionDialogBox& picker) {
        std::vector<std::string> texts;
        collectTexts(*picker.getChart(), texts);
        return texts;
    }
    // Looks at direct children of the chart only, in the order they were added, which is the order
    // of the games.
    static std::vector<engine::LoadingBar*> bars(PreselectionDialogBox& picker) {
        std::vector<engine::LoadingBar*> found;
        for (engine::Node* child : picker.getChart()->getChildren())
            if (auto* bar = dynamic_cast<engine::LoadingBar*>(child)) found.push_back(bar);
        return found;
    }
};

// Fifteen playing cards and two off-day cards fill 8 + 8 + 1 places. Cards are taken from the
// lineup's own lists, so the test doesn't depend on how the lineup sorts them.
TEST_F(PickerTest, SeventeenCardsMakeThreePagesOfEight) {
    Reply reply = upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 15));
    for (Card& card : cardsAt(PlayerPosition::FORWARD, 30, 2)) reply.cards.push_back(card);  // off day
    Preselection* lineup = showLineup(kExhibition, reply);
    PreselectionDialogBox& picker = openPicker(*lineup, 2);
    engine::PageView& pages = *picker.getPages();
    ASSERT_EQ(pages.getPageCount(), 3u);
    EXPECT_TRUE(pages.isIndicatorEnabled());
    const std::vector<engine::Node*> pageNodes = pages.getPages();
    // Card 16 (from 0) is the second off-day card, after the fifteen that play.
    const Card& firstOfThird = lineup->getOffDayCards().at(1);
    // One child means the card alone: its highlight belongs to the shared container and not to the
    // page.
    EXPECT_EQ(pageNodes[2]->getChildrenCount(), 1u);
    engine::Node& card16 = pageCard(picker, firstOfThird.cardId);
    EXPECT_EQ(card16.getParent(), pageNodes[2]);
    EXPECT_EQ(card16.getPosition(), (engine::Vec2{150, 600}));
    EXPECT_EQ(dynamic_cast<PlayerCard&>(card16).getState(), PlayerCard::CardState::OFF_DAY);
    // Index 7 is the last place of a page: column 3, row 1, so x is 150 + 3 * 260 = 930 and y is
    // 600 - 330 = 270.
    const Card& eighth = lineup->getEligibleCards().at(7);
    EXPECT_EQ(pageCard(picker, eighth.cardId).getPosition(), (engine::Vec2{930, 270}));
    // Index 15, the first off-day card, still fits on the second page, as 15 / 8 = 1.
    EXPECT_EQ(pageCard(picker, lineup->getOffDayCards().at(0).cardId).getParent(), pageNodes[1]);
    engine::Node* highlight = picker.getHighlights()->getChildByTag(static_cast<int>(firstOfThird.cardId));
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->getPosition(), (engine::Vec2{2 * 1080 + 150, 600}));
    EXPECT_EQ(picker.getHighlights()->getParent(), pages.getInnerContainer());
    EXPECT_EQ(picker.getHighlights()->getLocalZOrder(), -1);

    // Exactly eight cards make a single page, the largest count that needs no indicator.
    Preselection* few = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 8)));
    EXPECT_FALSE(openPicker(*few, 0).getPages()->isIndicatorEnabled());
}

// The reply is dropped, so the spinner is still there when it is looked for.
TEST_F(PickerTest, OpeningAFilledSlotPreselectsItsCardAndAsksForItsChart) {
    server.setDropped(ID_LOT_PERFORMANCES, true);
    Preselection* lineup = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 41, 3)));
    const Card card = lineup->getEligibleCards().at(1);
    lineup->placeCardInSlot(2, card, false, false);
    PreselectionDialogBox& picker = openPicker(*lineup, 2);
    EXPECT_EQ(picker.getSelectedCard().cardId, card.cardId);
    EXPECT_TRUE(picker.getSelectButton()->isEnabled());
    EXPECT_TRUE(picker.getClearButton()->isEnabled());
    EXPECT_EQ(picker.getTopBox()->getName(), std::to_string(card.cardId));
    EXPECT_TRUE(highlighted(picker, card.cardId));
    EXPECT_NE(picker.getChart()->getChildByTag(PreselectionDialogBox::kChartSpinnerTag), nullptr);
    const auto request = requestOf(ID_LOT_PERFORMANCES);
    ASSERT_TRUE(request);
    EXPECT_EQ(askedLot(*request), card.athlete.lotId);

    // The same lineup is opened again at an empty slot, to show that the card, buttons and chart
    // of slot 2 don't carry over.
    tapOn(*named(picker, "pickerBack"));
    PreselectionDialogBox& empty = openPicker(*lineup, 0);
    EXPECT_EQ(empty.getSelectedCard().cardId, 0u);
    EXPECT_FALSE(empty.getSelectButton()->isEnabled());
    EXPECT_TRUE(empty.getTopBox()->getName().empty());
    EXPECT_TRUE(empty.getChart()->getChildren().empty());
}

// Exhibitions take only cards without a state; friendly games any card not placed elsewhere.
TEST_F(PickerTest, WhichCardsMayBeChosenByStyle) {
    // Card 1 trains, card 2 cools down and card 3 has no state. Training and cooling cards both
    // have coolDown 600; the training flag alone tells them apart, and it rules out the speed-up
    // offer.
    std::vector<Card> cards = cardsAt(PlayerPosition::GUARD, 1, 3);
    cards[0].training = 1;
    cards[0].coolDown = 600;  // in training
    cards[1].coolDown = 600;  // cooling down
    struct Case {
        MatchmakeKey key;
        std::uint32_t touched;
        std::uint32_t chosen;
        bool speedup;
    };
    // A chosen id of 0 means that the touch selects nothing. Card 1 appears under both styles, so
    // the style alone decides its outcome.
    const Case cases[] = {
        {kFriendly, 1, 1, false},
        {kExhibition, 1, 0, false},
        {kExhibition, 2, 0, true},
        {kExhibition, 3, 3, false},
        {kFriendly, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.key.style) + ", card " + std::to_string(c.touched));
        // Each case gets a new lineup, so no selection is left from the case before.
        Preselection* lineup = showLineup(c.key, upcomingReply(cards));
        PreselectionDialogBox& picker = openPicker(*lineup, 0);
        tapOn(pageCard(picker, c.touched));
        EXPECT_EQ(picker.getSelectedCard().cardId, c.chosen);
        EXPECT_EQ(picker.getSelectButton()->isEnabled(), c.chosen != 0);
        EXPECT_EQ(highlighted(picker, c.touched), c.chosen != 0);
        EXPECT_EQ(visible(picker.getSpeedupDialog()), c.speedup);
        if (c.speedup) {
            EXPECT_EQ(picker.getSpeedupCard().cardId, c.touched);
            // A coolDown of 600 costs 4 stacks. The payment test below builds on the same price
            // with wallets of 3 and 4.
            EXPECT_EQ(picker.getSpeedupDialog()->getPriceLabel()->getString(), "4");
            EXPECT_EQ(picker.getSpeedupDialog()->getAssistCaption(), "GET 25% TIME REDUCTION ON ALL ACTIVE COOLDOWNS");
            EXPECT_FALSE(picker.getSpeedupDialog()->getAssistButton()->isEnabled());
        }
    }
}

// A friendly game is used because it accepts cards in any state; only the placement in slot 3 can
// then be the reason for the refusal.
TEST_F(PickerTest, ACardInAnotherSlotIsMarkedAndCannotBeChosen) {
    Preselection* lineup = showLineup(kFriendly, upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 3)));
    const Card placed = lineup->getEligibleCards().at(0);
    lineup->placeCardInSlot(3, placed, false, false);
    PreselectionDialogBox& picker = openPicker(*lineup, 1);
    engine::Node& widget = pageCard(picker, placed.cardId);
    // The mark is a sibling of the card on the page, not its child, hence the search from the
    // parent and the equal positions.
    engine::Node* mark = widget.getParent()->findByName("selected");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*mark).getPictureName(), "selected.png");
    EXPECT_EQ(mark->getPosition(), widget.getPosition());
    tapOn(widget);
    EXPECT_EQ(picker.getSelectedCard().cardId, 0u);
    EXPECT_FALSE(picker.getSelectButton()->isEnabled());
}

// SELECT hides the picker, while CLEAR leaves it open for another choice.
TEST_F(PickerTest, SelectFillsTheSlotAndClearEmptiesItAndStaysOpen) {
    Preselection* lineup = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 3)));
    PreselectionDialogBox& picker = openPicker(*lineup, 1);
    const Card card = lineup->getEligibleCards().at(2);
    tapOn(pageCard(picker, card.cardId));
    tapOn(*picker.getSelectButton());
    EXPECT_FALSE(visible(&picker));
    EXPECT_EQ(lineup->getSlot(1)->getTag(), Preselection::kFilledSlotTag);
    EXPECT_EQ(lineup->getSlot(1)->getName(), std::to_string(card.cardId));

    // The result is ignored because the lineup shows the same picker again, so the reference from
    // above still holds. Opening the filled slot preselects its card, which also turns CLEAR back
    // on after SELECT had disabled it.
    openPicker(*lineup, 1);
    ASSERT_TRUE(picker.getClearButton()->isEnabled());
    tapOn(*picker.getClearButton());
    EXPECT_TRUE(visible(&picker));
    EXPECT_EQ(lineup->getSlot(1)->getTag(), Preselection::kEmptySlotTag);
    EXPECT_TRUE(lineup->getSlot(1)->getName().empty());
    EXPECT_EQ(lineup->getSlot(1)->getChildrenCount(), 0u);
    EXPECT_FALSE(picker.getSelectButton()->isEnabled());
    EXPECT_TRUE(picker.getTopBox()->getName().empty());
    EXPECT_FALSE(highlighted(picker, card.cardId));
    EXPECT_EQ(picker.getSelectedCard().cardId, 0u);
}

// Each game is a date, a flag for having played, and points. The fourth game has the flag at 0, so
// it gets its date and DNP but no bar, and its 90 points are not drawn.
TEST_F(PickerTest, TheChartDrawsOneColumnPerGame) {
    Reply reply = upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 2));
    reply.upcoming[1].matchup = {"NY", "@", "BOS", 1, 2};
    Preselection* lineup = showLineup(kExhibition, reply);
    server.setAnswer(ID_LOT_PERFORMANCES,
                     {chartReply({1, {{"2026-03-01", 1, 127}, {"2026-03-02", 1, -64}, {"2026-03-03", 1, 0},
                                      {"2026-03-04", 0, 90}}})});
    PreselectionDialogBox& picker = openPicker(*lineup, 0);
    tapOn(pageCard(picker, 1));
    // The reply comes in while frames are pumped, so the test waits for the first bar before it
    // reads the chart.
    ASSERT_TRUE(pumpUntil([&] { return !bars(picker).empty(); }));
    EXPECT_EQ(chartTexts(picker), (std::vector<std::string>{"FANTASY POINTS vs. LEAGUE AVG", "NY @ BOS", "3/1", "3/2",
                                                            "3/3", "3/4", "DNP"}));
    struct Bar {
        float percent;
        float rotation;
        engine::Color3B colour;
        float x;
    };
    // The game furthest from zero, 127, fills its bar. -64 is 64 / 127 of that, about 50 percent,
    // and is red and turned the other way. A game of 0 points still shows a sliver of 1 percent in
    // green. Columns are 54 apart.
    const Bar expected[] = {{100, 270, {0, 255, 0}, 77}, {50, 90, {255, 0, 0}, 131}, {1, 270, {0, 255, 0}, 185}};
    const std::vector<engine::LoadingBar*> drawn = bars(picker);
    ASSERT_EQ(drawn.size(), std::size(expected));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_FLOAT_EQ(drawn[i]->getPercent(), expected[i].percent) << i;
        EXPECT_FLOAT_EQ(drawn[i]->getRotation(), expected[i].rotation) << i;
        EXPECT_EQ(drawn[i]->getColor(), expected[i].colour) << i;
        EXPECT_EQ(drawn[i]->getPosition(), (engine::Vec2{expected[i].x, 185})) << i;
    }
    EXPECT_EQ(picker.getChart()->getChildByTag(PreselectionDialogBox::kChartSpinnerTag), nullptr);
}

// The server's reply is dropped so that it can't replace the charts handed to setChart() here.
TEST_F(PickerTest, ChartsWithoutGamesForUnknownLotsAndAfterClear) {
    Reply reply = upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 2));
    reply.upcoming[1].matchup = {"NY", "V", "BOS", 1, 2};
    Preselection* lineup = showLineup(kExhibition, reply);
    server.setDropped(ID_LOT_PERFORMANCES, true);
    PreselectionDialogBox& picker = openPicker(*lineup, 0);
    tapOn(pageCard(picker, 1));

    // With a known lot but no games, the matchup still appears, with its "V" in lower case, and a
    // notice takes the place of the columns.
    picker.setChart({1, {}});
    EXPECT_EQ(chartTexts(picker), (std::vector<std::string>{"FANTASY POINTS vs. LEAGUE AVG", "NY v BOS", "NO GAMES PLAYED"}));

    // Lot 999 isn't in the lineup. Its one game must not be drawn, since there is no matchup to
    // show it with.
    picker.setChart({999, {{"2026-03-01", 1, 50}}});
    EXPECT_EQ(chartTexts(picker), (std::vector<std::string>{"FANTASY POINTS vs. LEAGUE AVG"}));
    EXPECT_TRUE(bars(picker).empty());
    EXPECT_NE(log.text().find("Couldn't find lot for matchup ID 999"), std::string::npos);

    // Stands for a reply that arrives after CLEAR: lot 1 is known and has a game, yet the chart
    // stays empty because no card is placed.
    tapOn(*picker.getClearButton());
    picker.setChart({1, {{"2026-03-01", 1, 50}}});
    EXPECT_TRUE(picker.getChart()->getChildren().empty());
}

// Two refusals with two dialogs: with 3 stacks the picker itself refuses a price of 4, and with 4
// the request goes out and the server's error opens the lineup's own dialog.
TEST_F(PickerTest, PayingFromThePickerChecksTheWalletAndShowsTheServersRefusal) {
    std::vector<Card> cards = cardsAt(PlayerPosition::GUARD, 1, 1);
    cards[0].coolDown = 600;
    Global::rws[RewardType::STACKS] = 3;
    Card refused;
    refused.cardId = 1;
    ErrorCode code = ERR_INSUFFICIENT;
    torvinet::packet refusal;
    Serializer::removeCooldownResp(true, refusal, refused, code);
    server.setAnswer(ID_REMOVE_COOLDOWN, {refusal});
    Preselection* lineup = showLineup(kExhibition, upcomingReply(cards));
    PreselectionDialogBox& picker = openPicker(*lineup, 0);
    tapOn(pageCard(picker, 1));
    SpeedupDialogBox& speedup = *picker.getSpeedupDialog();
    ASSERT_TRUE(visible(&speedup));
    tapOn(*speedup.getPayButton());
    EXPECT_TRUE(visible(picker.findByName("pickerInsufficientFundsDialog")));
    // Hidden by hand so that it doesn't stay over the speed-up dialog, which is still open and is
    // used for the second payment.
    picker.findByName("pickerInsufficientFundsDialog")->setVisible(false);

    Global::rws[RewardType::STACKS] = 4;
    tapOn(*speedup.getPayButton());
    ASSERT_TRUE(pumpUntil([&] { return visible(named(*lineup, "insufficientFundsDialog")); }));
    // The lineup's dialog has to lie above the picker, or the player wouldn't see it while the
    // picker is open.
    EXPECT_GT(named(*lineup, "insufficientFundsDialog")->getLocalZOrder(), picker.getLocalZOrder());
    // A refused payment takes no stacks from the wallet.
    EXPECT_EQ(Global::rws[RewardType::STACKS], 4);
}

// Writes a picture for viewing and checks only that it could be saved. The scene gathers many
// looks at once: two pages, a cooling card, a card marked as placed in another slot, and a chart
// with gains, losses, a zero and a game not played.
TEST_F(PickerTest, PictureOfThePickerWithAChart) {
    std::vector<Card> cards = cardsAt(PlayerPosition::GUARD, 1, 11);
    cards[4].coolDown = 600;
    Reply reply = upcomingReply(cards);
    reply.upcoming[1].matchup = {"NY", "@", "BOS", 1, 2};
    server.setAnswer(ID_LOT_PERFORMANCES,
                     {chartReply({1, {{"2026-03-01", 1, 127}, {"2026-03-02", 1, -64}, {"2026-03-03", 1, 0},
                                      {"2026-03-04", 0, 0}, {"2026-03-05", 1, 40}, {"2026-03-06", 1, -20}}})});
    Preselection* lineup = showLineup(kExhibition, reply);
    lineup->placeCardInSlot(1, lineup->getEligibleCards().at(2), false, false);
    PreselectionDialogBox& picker = openPicker(*lineup, 0);
    tapOn(pageCard(picker, 1));
    pumpUntil([&] { return !bars(picker).empty(); });
    engine.stepFrames(2);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/lineup_picker.png", {0.5f}));
}

}  // namespace
