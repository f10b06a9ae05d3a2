/*
 * Exercises the lineup screen from outside. A test hands it cards together with the lots of
 * upcoming and started games, taps widgets found by name, and then reads labels, states and
 * positions, the screen that took over, or the request the server received. Settings and wallet
 * values that a test depends on are written before the lineup is built. Where the picker itself is
 * not the subject, slots are filled directly with placeCardInSlot(), which runs the same readiness
 * and tutorial logic as a pick would need.
 */
#include "contest/preselection.hpp"

#include <gtest/gtest.h>

#include "contest/available_events.hpp"
#include "contest/game_screen_h2h.hpp"
#include "contest/game_screen_tutorial.hpp"
#include "contest/matchmaking.hpp"
#include "contest/preselection_dialog_box.hpp"
#include "contest/preselection_test_support.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/setting.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/player_card.hpp"

namespace {

using namespace lineup_test;

const MatchmakeKey kChallenge{812, GAME_STYLE_HEAD_TO_HEAD, 0};
const MatchmakeKey kExhibition{812, GAME_STYLE_EXHIBITION, 0};
// The last value is not zero, so a test can see that it reaches the matchmaking request unchanged.
const MatchmakeKey kFriendly{812, GAME_STYLE_FRIENDLY, 3};

MatchmakeKey withStyle(GameStyle style) { return {812, style, 0}; }

// A missing node counts as not visible, so a false result doesn't prove that the node exists.
bool visible(engine::Node* node) { return node && node->isVisible(); }

std::string dialogLine(engine::Node& dialog, CustDialogBox::Tag tag) {
    auto* label = dynamic_cast<engine::Label*>(engine::test::findByTagPath(&dialog, {CustDialogBox::kTagBackdrop, tag}));
    return label ? label->getString() : "<none>";
}

TEST_F(LineupTest, AsksForTheEventsCardsAndWaitsWithTheSpinner) {
    // Without an answer the screen stays in its waiting state, which is what this test looks at.
    server.setDropped(ID_PRESELECT, true);
    ASSERT_TRUE(connect());
    Preselection* lineup = start(Preselection::create(kChallenge));
    ASSERT_NE(lineup, nullptr);
    EXPECT_FALSE(lineup->acceptGlobalMessages());
    const auto request = requestOf(ID_PRESELECT);
    ASSERT_TRUE(request);
    // Reading needs a packet that can be changed, and `request` is const.
    torvinet::packet copy = *request;
    std::int32_t eventId = 0;
    // The same function writes when its first argument is true and reads when it is false; here it
    // fills eventId from the request.
    Serializer::preselectReq(false, copy, eventId);
    EXPECT_EQ(eventId, 812);
    EXPECT_TRUE(visible(lineup->getChildByTag(Preselection::kSpinnerTag)));
    EXPECT_EQ(named(*lineup, "lineupPage"), nullptr) << "nothing built before the answer";
}

// Ties on every key but the last, cards of started games (one lot in both tables) and cards of
// teams that do not play, sent in no particular order.
TEST_F(LineupTest, CardsComeInDeckOrderWithStartedGamesLastAndOffDayCardsApart) {
    const std::vector<Card> cards = {
        makeCard({11, 111, PlayerPosition::CENTER, 1, PlayerTier{3}}),
        makeCard({5, 105, PlayerPosition::GUARD, 22, PlayerTier{4}, "Z"}),
        makeCard({31, 131, PlayerPosition::GUARD, 15}),
        makeCard({21, 121, PlayerPosition::GUARD, 30, PlayerTier{2}}),
        makeCard({9, 109, PlayerPosition::FORWARD, 25, PlayerTier{4}, "Z", "Adams", "Al", 300}),
        makeCard({1, 101, PlayerPosition::GUARD, 26, PlayerTier{1}, "AAA"}),
        makeCard({13, 113, PlayerPosition::GUARD, 11, PlayerTier{2}}),
        makeCard({4, 104, PlayerPosition::GUARD, 21, PlayerTier{4}, "ZA"}),
        makeCard({32, 132, PlayerPosition::FORWARD, 10}),
        makeCard({7, 107, PlayerPosition::FORWARD, 25, PlayerTier{4}, "Z", "Adams", "Al", 0}),
        makeCard({22, 122, PlayerPosition::GUARD, 29, PlayerTier{5}}),
        makeCard({3, 103, PlayerPosition::GUARD, 21, PlayerTier{4}, "ZZ"}),
        makeCard({10, 110, PlayerPosition::GUARD, 0}),
        makeCard({8, 108, PlayerPosition::FORWARD, 25, PlayerTier{4}, "Z", "Adams", "Zed"}),
        makeCard({33, 133, PlayerPosition::CENTER, 5}),
        makeCard({12, 112, PlayerPosition::GUARD, 12, PlayerTier{2}}),
        makeCard({6, 106, PlayerPosition::FORWARD, 25, PlayerTier{4}, "Z", "Brown"}),
        makeCard({2, 102, PlayerPosition::GUARD, 21, PlayerTier{5}}),
    };
    // The lots are listed by the second number of each card. 121 is only in the started table, 122
    // in both, and 131 to 133 in neither, which makes those three the off-day cards.
    Reply reply;
    reply.cards = cards;
    reply.upcoming = lotsOf({101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 122});
    reply.started = lotsOf({121, 122});
    Preselection* lineup = showLineup(kChallenge, reply);

    // Cards 22 and 21 come last despite having the highest fourth values, 29 and 30, because their
    // games have started. Card 7 stands before 9, which differs from it only in its ids and a
    // cool-down of 300; 8 follows them by first name and 6 by last name.
    EXPECT_EQ(idsOf(lineup->getEligibleCards()),
              (std::vector<std::uint32_t>{1, 2, 3, 4, 7, 9, 8, 6, 5, 12, 13, 11, 10, 22, 21}));
    EXPECT_EQ(idsOf(lineup->getOffDayCards()), (std::vector<std::uint32_t>{31, 32, 33}));

    // The guards' row: eligible guards, then off-day guards; started cards show as playing.
    auto* row = dynamic_cast<engine::PageView*>(named(*lineup, "row1"));
    ASSERT_NE(row, nullptr);
    std::vector<std::string> shown;
    std::vector<PlayerCard::CardState> states;
    for (engine::Node* page : row->getPages())
        for (engine::Node* child : page->getChildren())
            if (auto* widget = dynamic_cast<PlayerCard*>(child)) {
                shown.push_back(widget->getName());
                states.push_back(widget->getState());
            }
    // Ten eligible guards keep the order they have in the whole deck, with the forwards and the
    // centre left out; the off-day guard 31 closes the row.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "12", "13", "10", "22", "21", "31"}));
    // Places 8 and 9 hold cards 22 and 21. Card 22 has an upcoming game as well, yet it shows as
    // playing.
    EXPECT_EQ(states.at(8), PlayerCard::CardState::PLAYING);
    EXPECT_EQ(states.at(9), PlayerCard::CardState::PLAYING);
    EXPECT_EQ(states.at(10), PlayerCard::CardState::OFF_DAY);
    // Eleven cards at four to a page fill two pages and start a third, which also turns the
    // indicator on.
    EXPECT_EQ(row->getPageCount(), 3u);
    EXPECT_TRUE(row->isIndicatorEnabled());
    // The fourth card of a page stands at 150 + 3 * 260 = 930.
    EXPECT_EQ(row->getPages().at(0)->getChildren().at(3)->getPosition(), engine::Vec2(930, 215));
    EXPECT_EQ(row->getPosition(), engine::Vec2(0, 1180));
}

TEST_F(LineupTest, SlotsAreMaxedWhenFilledUpToTheEligibleCardsAtMostFour) {
    // With one eligible card the wanted number is min(4, 1) = 1, so a single placement is enough.
    Preselection* one = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 1)));
    EXPECT_FALSE(one->cardSlotsMaxed());
    EXPECT_FALSE(named(*one, "enter")->isVisible() && static_cast<engine::Button*>(named(*one, "enter"))->isEnabled());
    // Slot 2 is used to show that the count doesn't depend on filling the slots from the left.
    one->placeCardInSlot(2, one->getEligibleCards().front(), false, false);
    EXPECT_TRUE(one->cardSlotsMaxed());
    EXPECT_TRUE(static_cast<engine::Button*>(named(*one, "enter"))->isEnabled());
    EXPECT_EQ(one->getSlot(2)->getName(), "1");
    EXPECT_EQ(one->getSlot(2)->getTag(), Preselection::kFilledSlotTag);
    auto* widget = dynamic_cast<PlayerCard*>(one->getSlot(2)->getChildByTag(Preselection::kSlotCardTag));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->stateOn) << "an exhibition shows the card's state";

    // Nothing eligible means nothing wanted, so zero filled slots already match, and the enter
    // button is open without a pick.
    Preselection* none = showLineup(kExhibition, upcomingReply({}));
    EXPECT_TRUE(none->cardSlotsMaxed());
    EXPECT_TRUE(static_cast<engine::Button*>(named(*none, "enter"))->isEnabled()) << "nothing to wait for";

    // Five eligible cards are limited to the four slots, so three placements fall short and the
    // fourth completes the lineup.
    Preselection* five = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 5)));
    for (int slot = 0; slot < 3; ++slot) five->placeCardInSlot(slot, five->getEligibleCards().at(slot), false, false);
    EXPECT_FALSE(five->cardSlotsMaxed());
    five->placeCardInSlot(3, five->getEligibleCards().at(3), false, false);
    EXPECT_TRUE(five->cardSlotsMaxed());
    // Clearing has to undo all of a placement: the count drops, the tag goes back to empty and the
    // card's widget is gone.
    five->clearSlot(3);
    EXPECT_FALSE(five->cardSlotsMaxed());
    EXPECT_EQ(five->getSlot(3)->getTag(), Preselection::kEmptySlotTag);
    EXPECT_EQ(five->getSlot(3)->getChildrenCount(), 0u);
}

TEST_F(LineupTest, TouchingASlotHandsThePickerTheSlotsCardIdsWithMinusOneForNoCard) {
    Preselection* lineup = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 41, 3)));
    lineup->placeCardInSlot(1, lineup->getEligibleCards().at(0), false, false);
    // Neither name is a usable id: "x12" begins with a letter, and the eleven digits in the next
    // slot exceed a 32-bit number. Both slots count as filled but must not mark a card in the
    // picker.
    lineup->getSlot(2)->setName("x12");
    lineup->getSlot(3)->setName("99999999999");
    tapOn(*lineup->getSlot(0));
    engine::Node* picker = named(*lineup, "starterPicker");
    ASSERT_TRUE(visible(picker));
    EXPECT_EQ(lineup->getDialogSlot(), 0);
    // Only slot 1 names a card: only that card is marked as placed, and slot 0 holds none.
    int marks = 0;
    // The cast to a reference throws if the node is no page view, so the test fails there instead
    // of counting zero marks.
    for (engine::Node* page : dynamic_cast<engine::PageView&>(*named(*picker, "pickerPages")).getPages())
        for (engine::Node* child : page->getChildren())
            if (child->getName() == "selected") {
                ++marks;
                // The mark has to lie on the card that slot 1 names, not merely exist somewhere on
                // the pages.
                EXPECT_EQ(child->getPosition(), named(*picker, "41")->getPosition());
            }
    EXPECT_EQ(marks, 1);
    // Slot 0 holds no card, so the picker opens with a default card, whose id is 0.
    EXPECT_EQ(static_cast<PreselectionDialogBox*>(picker)->getSelectedCard().cardId, 0u);
    tapOn(*named(*picker, "pickerBack"));
    ASSERT_FALSE(visible(picker));
    // This taps the card and not the button below it, which checks that the card passes its touch
    // on to the slot.
    tapOn(*lineup->getSlot(1)->getChildByTag(Preselection::kSlotCardTag));
    EXPECT_TRUE(visible(picker));
    EXPECT_EQ(lineup->getDialogSlot(), 1) << "the card in a slot opens the picker for its slot";
    EXPECT_EQ(static_cast<PreselectionDialogBox*>(picker)->getSelectedCard().cardId, 41u);
}

TEST_F(LineupTest, AFriendlyWithTwoStartersConfirmsAndJoinsMatchmakingAtTheFirstLevel) {
    Preselection* lineup = showLineup(kFriendly, upcomingReply(cardsAt(PlayerPosition::GUARD, 41, 5)));
    lineup->placeCardInSlot(0, lineup->getEligibleCards().at(0), false, false);
    // Slot 1 stays empty in between, so the request must gather its cards from slots with a gap.
    lineup->placeCardInSlot(2, lineup->getEligibleCards().at(1), false, false);
    tapOn(*named(*lineup, "enter"));
    engine::Node* confirm = named(*lineup, "confirmDialog");
    ASSERT_TRUE(visible(confirm));
    EXPECT_EQ(dialogLine(*confirm, CustDialogBox::kTagLine1), "LESS THAN 4 STARTERS SELECTED!");
    EXPECT_EQ(dialogLine(*confirm, CustDialogBox::kTagLine2), "ENTER ANYWAY?");
    // In this dialog the right button is the one that enters anyway.
    tapOn(*engine::test::findByTagPath(confirm, {CustDialogBox::kTagBackdrop, CustDialogBox::kTagRightButton}));
    auto* matchmaking = waitFor<Matchmaking>();
    ASSERT_NE(matchmaking, nullptr);
    EXPECT_EQ(matchmaking->key.style, GAME_STYLE_FRIENDLY);
    const auto sent = matchmakeRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->key.style, GAME_STYLE_FRIENDLY);
    // The 3 from kFriendly has to survive the way through the dialog and the matchmaking screen.
    EXPECT_EQ(sent->key.extra, 3);
    EXPECT_EQ(sent->level, UserRank::ROOKIE);
    EXPECT_EQ(sent->cardIds, (IdSet{41, 42}));
    EXPECT_TRUE(sent->freeAgentIds.empty());
}

TEST_F(LineupTest, JoiningSkipsSlotNamesThatAreNoCardIdAndSortsPlaceholdersApart) {
    Preselection* lineup = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 41, 5)));
    lineup->placeCardInSlot(0, lineup->getEligibleCards().at(0), false, false);
    // Placed as a placeholder, so card 42 must be sent among the free agents and not among the
    // user's cards.
    lineup->placeCardInSlot(1, lineup->getEligibleCards().at(1), true, false);
    // A name that starts with digits must be skipped as a whole and not read as card 12.
    lineup->getSlot(2)->setName("12ab");
    lineup->getSlot(3)->setName("-");
    lineup->joinEvent(UserRank::PRO, true, 1);
    ASSERT_NE(waitFor<Matchmaking>(), nullptr);
    const auto sent = matchmakeRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->level, UserRank::PRO);
    EXPECT_EQ(sent->cardIds, (IdSet{41}));
    EXPECT_EQ(sent->freeAgentIds, (IdSet{42}));
}

TEST_F(LineupTest, OfflinePickGamesJoinTheHeadToHeadGame) {
    Preselection* lineup = showLineup(withStyle(GAME_STYLE_TOURNAMENT), upcomingReply({}));
    // The three arguments are all passed on to the game screen below, where each is compared with
    // its own field.
    lineup->joinEvent(UserRank::ALL_PRO, false, 2);
    auto* game = waitFor<GameScreenH2H>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->key.style, GAME_STYLE_TOURNAMENT);
    EXPECT_EQ(game->level, UserRank::ALL_PRO);
    EXPECT_FALSE(game->bonusEligible);
    EXPECT_EQ(game->bonusWins, 2);
    EXPECT_FALSE(game->tutorialMode);
}

TEST_F(LineupTest, NextWithoutTrophiesGoesOnToTheChallengePageEvenWhenShortOfCards) {
    // next() asks only a user who has at least one trophy, so with zero it must skip the dialog
    // however few cards there are.
    Global::rws = Rewards{{RewardType::TROPHIES, 0}};
    // Two guards leave the forwards and centres without a single card.
    Preselection* lineup = showLineup(kChallenge, upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 2)));
    ASSERT_TRUE(visible(named(*lineup, "lineupPage")));
    ASSERT_FALSE(visible(named(*lineup, "challengePage")));
    tapOn(*named(*lineup, "next"));
    EXPECT_FALSE(visible(named(*lineup, "lineupPage")));
    EXPECT_TRUE(visible(named(*lineup, "challengePage")));
    EXPECT_FALSE(visible(named(*lineup, "confirmDialog")));
}

TEST_F(LineupTest, NextWithTrophiesReportsTheFirstShortPosition) {
    Global::rws = Rewards{{RewardType::TROPHIES, 120}};
    std::vector<Card> cards = cardsAt(PlayerPosition::GUARD, 1, 5);
    for (Card& card : cardsAt(PlayerPosition::FORWARD, 20, 4)) cards.push_back(card);
    // These two forwards have upcoming games but can't play yet: one has a cool-down of 600, the
    // other is in training. They bring the row to six cards while its count stays at four.
    cards.push_back(makeCard({30, 30, PlayerPosition::FORWARD, 1, PlayerTier{1}, "NY", "Cool", "Sam", 600}));
    cards.push_back(makeCard({31, 31, PlayerPosition::FORWARD, 1, PlayerTier{1}, "NY", "Train", "Sam", 0, 5}));
    Preselection* lineup = showLineup(kChallenge, upcomingReply(cards));
    EXPECT_EQ(lineup->getAvailableByPosition().at(PlayerPosition::GUARD), 5);
    EXPECT_EQ(lineup->getAvailableByPosition().at(PlayerPosition::FORWARD), 4) << "cooling and training cards wait";
    EXPECT_EQ(lineup->getAvailableByPosition().at(PlayerPosition::CENTER), 0);
    EXPECT_NE(findLabel(*lineup, "5 Gs AVAILABLE"), nullptr);
    EXPECT_NE(findLabel(*lineup, "4 Fs AVAILABLE"), nullptr);
    EXPECT_NE(findLabel(*lineup, "0 Cs AVAILABLE"), nullptr);

    tapOn(*named(*lineup, "next"));
    engine::Node* confirm = named(*lineup, "confirmDialog");
    ASSERT_TRUE(visible(confirm));
    EXPECT_EQ(dialogLine(*confirm, CustDialogBox::kTagLine1), "YOU ARE LOW ON CARDS");
    EXPECT_EQ(dialogLine(*confirm, CustDialogBox::kTagLine2), "FREE AGENTS WILL BE USED");
    // The question leaves the lineup page in place; only an answer moves the user on.
    EXPECT_TRUE(visible(named(*lineup, "lineupPage")));
    // The left button is OK: it runs firstCallback, which opens the challenge page and hides the
    // dialog.
    tapOn(*engine::test::findByTagPath(confirm, {CustDialogBox::kTagBackdrop, CustDialogBox::kTagLeftButton}));
    EXPECT_FALSE(visible(confirm));
    EXPECT_FALSE(visible(named(*lineup, "lineupPage")));
    EXPECT_TRUE(visible(named(*lineup, "challengePage")));

    // The first lineup has already gone on to its challenge page, so GET CARDS needs a fresh one.
    Preselection* again = showLineup(kChallenge, upcomingReply(cards));
    tapOn(*named(*again, "next"));
    tapOn(*engine::test::findByTagPath(named(*again, "confirmDialog"),
                                       {CustDialogBox::kTagBackdrop, CustDialogBox::kTagRightButton}));
    engine.stepFrames(2);
    EXPECT_EQ(currentScreenName(), "ShopScreen") << "GET CARDS";
}

TEST_F(LineupTest, TouchingACardOnTheLineupPageTellsWhyItCannotPlayOrOffersTheSpeedUp) {
    // One card for each answer to a touch: 1 has no game, 2 has a started game, 3 has an upcoming
    // game but is cooling down, and 4 is ready to play.
    std::vector<Card> cards = {
        makeCard({1, 101, PlayerPosition::GUARD, 20, PlayerTier{3}, "NY", "Lee", "Ann"}),
        makeCard({2, 102, PlayerPosition::GUARD, 10, PlayerTier{3}, "NY", "Ray", "Bo"}),
        makeCard({3, 103, PlayerPosition::GUARD, 5, PlayerTier{3}, "NY", "Fox", "Cy", 900}),
        makeCard({4, 104, PlayerPosition::GUARD, 1, PlayerTier{3}, "NY", "Day", "Di"}),
    };
    Reply reply;
    reply.cards = cards;
    reply.upcoming = lotsOf({103, 104});
    reply.started = lotsOf({102});
    Preselection* lineup = showLineup(kChallenge, reply);
    engine::Node* info = named(*lineup, "cardInfoDialog");

    tapOn(*named(*lineup, "1"));
    ASSERT_TRUE(visible(info));
    EXPECT_EQ(dialogLine(*info, CustDialogBox::kTagLine1), "A. LEE's team isn't playing");
    EXPECT_EQ(dialogLine(*info, CustDialogBox::kTagLine2), "in today's event. Check NBA schedule.");
    // Hidden by hand so that the next visibility check proves the next tap opened it again.
    static_cast<CustDialogBox*>(info)->setVisibleDialogBox(false);

    tapOn(*named(*lineup, "2"));
    ASSERT_TRUE(visible(info));
    EXPECT_EQ(dialogLine(*info, CustDialogBox::kTagLine1), "B. RAY's team has started playing!");
    EXPECT_EQ(dialogLine(*info, CustDialogBox::kTagLine2), "Card is not avaialable.");
    static_cast<CustDialogBox*>(info)->setVisibleDialogBox(false);

    tapOn(*named(*lineup, "3"));
    EXPECT_TRUE(visible(named(*lineup, "speedupDialog")));
    EXPECT_EQ(lineup->getSpeedupCard().cardId, 3u);
    tapOn(*named(*lineup, "speedupDialog")->findByName("close"));
    // A cool-down leads to the speed-up dialog alone; the information dialog must not open as
    // well.
    EXPECT_FALSE(visible(info));

    engine::Node* ready = named(*lineup, "4");
    // The shake ends where it started, so the place is kept to compare with both during and after
    // it.
    const engine::Vec2 at = ready->getPosition();
    tapOn(*ready);
    engine.stepFrames(2);
    EXPECT_NE(ready->getPosition(), at) << "shaking";
    // One second is well past the 0.24 seconds that the shake lasts.
    engine.advance(1);
    EXPECT_EQ(ready->getPosition(), at);
}

TEST_F(LineupTest, AStartedCardOfAnExhibitionAsksForAnUpcomingGame) {
    Reply reply;
    reply.cards = {makeCard({2, 102, PlayerPosition::GUARD, 10, PlayerTier{3}, "NY", "Ray", "Bo"})};
    reply.started = lotsOf({102});
    Preselection* lineup = showLineup(kExhibition, reply);
    // An exhibition builds its lineup page hidden, so the page is shown by hand to make the card
    // reachable for a tap.
    named(*lineup, "lineupPage")->setVisible(true);
    tapOn(*named(*lineup, "2"));
    engine::Node* info = named(*lineup, "cardInfoDialog");
    ASSERT_TRUE(visible(info));
    // The second line depends on the style: the same kind of card in the head-to-head test gets a
    // line saying that it is not available.
    EXPECT_EQ(dialogLine(*info, CustDialogBox::kTagLine2), "Choose a player for an upcoming game.");
}

TEST_F(LineupTest, BackButtonsLeadByStyleAndPage) {
    recordTournamentKeys();
    std::vector<ChatPage> chatPages;
    // Takes the place of the chat screen and records which page was asked for, so the friendly
    // case can be checked by its argument after the loop.
    Global::routes.chat.registerScreen([&](ChatPage page) -> NetworkedLayer* {
        chatPages.push_back(page);
        return StandInScreen::create("GlobalChat");
    });
    struct Case {
        GameStyle style;
        // The offline games' starter screen shows once NEXT has left the lineup page.
        bool afterNext;
        const char* back;
        std::string lands;
    };
    // The two offline styles appear twice because they have a back button on either page, and both
    // must lead to the same screen. The other two styles begin on the starter screen.
    const Case cases[] = {
        {GAME_STYLE_EXHIBITION, false, "starterBack", "AvailableEvents"},
        {GAME_STYLE_FRIENDLY, false, "starterBack", "GlobalChat"},
        {GAME_STYLE_TOURNAMENT, false, "lineupBack", "TournamentDetails"},
        {GAME_STYLE_HEAD_TO_HEAD, false, "lineupBack", "AvailableEvents"},
        {GAME_STYLE_TOURNAMENT, true, "starterBack", "TournamentDetails"},
        {GAME_STYLE_HEAD_TO_HEAD, true, "starterBack", "AvailableEvents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back + std::string(" of style ") + std::to_string(c.style));
        // The 4 lets the checks below see that going back carries `extra` along and not just the
        // style.
        const MatchmakeKey key{812, c.style, 4};
        Preselection* lineup = showLineup(key, upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 2)));
        if (c.afterNext) {
            tapOn(*named(*lineup, "next"));
            // The challenge page that NEXT opens lies over the starter screen.
            named(*lineup, "challengePage")->setVisible(false);
        }
        tapOn(*named(*lineup, c.back));
        engine.stepFrames(2);
        EXPECT_EQ(currentScreenName(), c.lands);
        // Applies to the cases that land on the event chooser; for other screens the cast gives
        // null and the block is skipped.
        if (auto* chooser = dynamic_cast<AvailableEvents*>(Global::getNetworkedLayer())) {
            EXPECT_EQ(chooser->getKey().style, c.style);
            EXPECT_EQ(chooser->getKey().extra, 4);
        }
    }
    EXPECT_EQ(chatPages, (std::vector<ChatPage>{ChatPage::TEAM}));
    // One key for the tournament's lineup page and one for its starter screen, in the order of the
    // table.
    ASSERT_EQ(tournamentKeys.size(), 2u);
    EXPECT_EQ(tournamentKeys[0].eventId, 812);
    EXPECT_EQ(tournamentKeys[0].style, GAME_STYLE_TOURNAMENT);
    EXPECT_EQ(tournamentKeys[0].extra, 4);
}

TEST_F(LineupTest, TutorialModesFollowTheTwoFlagsAndTheStyle) {
    struct Case {
        bool showTutorial;
        bool showAuctionTutorial;
        GameStyle style;
        bool h2h;
        bool auction;
    };
    std::vector<Case> cases;
    // Twenty cases in a fixed order: the index is 10 * showTutorial + 5 * showAuction + style - 1.
    // Index 11 is therefore style 2 with the first flag set and the second clear.
    for (bool showTutorial : {false, true})
        for (bool showAuction : {false, true})
            for (int style = 1; style <= 5; ++style) {
                const auto s = static_cast<GameStyle>(style);
                // Works the expected mode out apart from the screen's own code; the fixed entries
                // asserted after the loop guard this formula against a slip.
                const bool h2h = showTutorial ? s != GAME_STYLE_FRIENDLY : s == GAME_STYLE_TUTORIAL;
                const bool auction = !showTutorial && showAuction && s == GAME_STYLE_EXHIBITION;
                cases.push_back({showTutorial, showAuction, s, h2h, auction});
            }
    // The table as written out would read: with "ShowTutorial" every style but friendly gets the
    // head-to-head intro; without it only the tutorial style does, and the auction tutorial is
    // for exhibitions with "ShowAuctionTutorial".
    ASSERT_TRUE(cases[0].h2h == false && cases[2].h2h == true && cases[5].auction == true && cases[11].h2h == false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.showTutorial) + std::to_string(c.showAuctionTutorial) + " style " +
                     std::to_string(c.style));
        // Both flags are written for every case, so nothing carries over from the case before.
        Setting::set(Setting::kShowTutorial, c.showTutorial);
        Setting::set(Setting::kShowAuctionTutorial, c.showAuctionTutorial);
        Preselection* lineup = showLineup(withStyle(c.style), upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 6)));
        EXPECT_EQ(lineup->isH2hTutorial(), c.h2h);
        EXPECT_EQ(lineup->isAuctionTutorial(), c.auction);
        EXPECT_EQ(visible(named(*lineup, "intro")), c.h2h);
        EXPECT_EQ(visible(named(*lineup, "h2hTutorialEnter")), c.h2h);
        // The plain enter button appears exactly when neither tutorial is on, so it never shares
        // its place with the auction tutorial's.
        EXPECT_EQ(visible(named(*lineup, "enter")), !c.h2h && !c.auction);
        EXPECT_EQ(visible(named(*lineup, "tutorialTitle")), c.auction);
        const bool offline = c.style == GAME_STYLE_TOURNAMENT || c.style == GAME_STYLE_HEAD_TO_HEAD;
        // The starter background belongs to the styles that begin on the starter screen, and the
        // head-to-head intro replaces it there too.
        EXPECT_EQ(named(*lineup, "background")->getDumpDetail(),
                  !offline && !c.h2h ? "predraft_selection_bg.jpg" : "homescreen_background.png");
        // The lineup page depends on the style alone and is visible even while the intro is shown.
        EXPECT_EQ(visible(named(*lineup, "lineupPage")), offline);
    }
}

TEST_F(LineupTest, TheIntrosEnterStartsTheHeadToHeadTutorialGameAtTheFirstLevel) {
    Setting::set(Setting::kShowTutorial, true);
    Preselection* lineup = showLineup(kChallenge, upcomingReply(cardsAt(PlayerPosition::GUARD, 1, 6)));
    ASSERT_TRUE(visible(named(*lineup, "h2hTutorialEnter")));
    // Taps the button's place on the screen and not the node itself, so a layer lying over the
    // button and taking the touch would fail the test.
    engine.tap({540, 200});
    auto* game = waitFor<GameScreenH2H>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->key.eventId, 812);
    EXPECT_EQ(game->key.style, GAME_STYLE_HEAD_TO_HEAD);
    EXPECT_EQ(game->level, UserRank::ROOKIE);
    // The tutorial game gets fixed values for level, bonus and wins, as the user never reaches the
    // choice of a level.
    EXPECT_TRUE(game->bonusEligible);
    EXPECT_EQ(game->bonusWins, 0);
    EXPECT_TRUE(game->tutorialMode);
    // The flag is cleared on entering, so the next lineup comes up without the intro, and the card
    // pack flag is set in its place.
    EXPECT_FALSE(Setting::get(Setting::kShowTutorial)) << "the tutorial game counts as played";
    EXPECT_TRUE(Setting::get(Setting::kShowCardPack));
}

TEST_F(LineupTest, TheAuctionTutorialFillsThreeSlotsAndWaitsForTheFirst) {
    Setting::set(Setting::kShowAuctionTutorial, true);
    Preselection* lineup = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 61, 6)));
    const std::vector<Card>& eligible = lineup->getEligibleCards();
    ASSERT_EQ(eligible.size(), 6u);
    EXPECT_EQ(lineup->getSlot(0)->getName(), "");
    // Slot i receives the eligible card with the same index, so these are the second to fourth
    // cards; the first is left for the user.
    for (int slot = 1; slot < Preselection::kSlotCount; ++slot)
        EXPECT_EQ(lineup->getSlot(slot)->getName(), std::to_string(eligible.at(static_cast<std::size_t>(slot)).cardId));
    EXPECT_TRUE(lineup->getSlot(0)->isEnabled());
    EXPECT_FALSE(lineup->getSlot(1)->isEnabled());
    engine::Node* arrow = named(*lineup, "slotArrow");
    ASSERT_TRUE(visible(arrow));
    // Still 0 although the hints are showing: picking starters doesn't count as a step taken.
    EXPECT_EQ(lineup->getTutorialStep(), 0);
    // Hidden rather than just disabled until the lineup is complete.
    EXPECT_FALSE(visible(named(*lineup, "auctionTutorialEnter")));
    engine::Node* content = lineup->getSlot(0)->getParent();
    EXPECT_NE(content->getChildByTag(Preselection::kPickStartersTag), nullptr);
    EXPECT_NE(content->getChildByTag(Preselection::kPickStartersArrowTag), nullptr);

    // This one placement runs the rest of the script: setReady() finds the slots maxed, and both
    // remaining steps follow within the call.
    lineup->placeCardInSlot(0, eligible.front(), false, false);
    EXPECT_EQ(lineup->getTutorialStep(), Preselection::kTutorialReady);
    // The lineup is fixed from here on, so even slot 0 no longer reacts.
    for (int slot = 0; slot < Preselection::kSlotCount; ++slot) EXPECT_FALSE(lineup->getSlot(slot)->isEnabled());
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(content->getChildByTag(Preselection::kPickStartersTag), nullptr);
    EXPECT_EQ(content->getChildByTag(Preselection::kPickStartersArrowTag), nullptr);
    EXPECT_TRUE(visible(named(*lineup, "readyPicture")));
    auto* enter = static_cast<engine::Button*>(named(*lineup, "auctionTutorialEnter"));
    EXPECT_TRUE(enter->isVisible());
    EXPECT_TRUE(enter->isEnabled());

    // The script ran once: a slot emptied and filled again changes nothing of it.
    lineup->clearSlot(1);
    EXPECT_EQ(lineup->getSlot(1)->getName(), "") << "no slot is refilled once the tutorial moved on";
    lineup->placeCardInSlot(1, eligible.at(1), false, false);

    // Works because slot 1 was filled again; with a slot empty the same tap would be refused.
    tapOn(*enter);
    auto* tutorial = waitFor<GameScreenTutorial>();
    ASSERT_NE(tutorial, nullptr);
    // The tutorial game receives the cards themselves in slot order, beginning with the one the
    // user placed.
    EXPECT_EQ(idsOf(tutorial->lineupCards), (std::vector<std::uint32_t>{61, 62, 63, 64}));
    EXPECT_EQ(tutorial->contestKey.style, GAME_STYLE_EXHIBITION);
}

TEST_F(LineupTest, TheAuctionTutorialWithFewCardsFillsOnlyWhatThereIs) {
    Setting::set(Setting::kShowAuctionTutorial, true);
    // With two eligible cards the tutorial can fill slot 1 alone, and slots 2 and 3 have nothing
    // to take.
    Preselection* lineup = showLineup(kExhibition, upcomingReply(cardsAt(PlayerPosition::GUARD, 61, 2)));
    EXPECT_EQ(lineup->getSlot(1)->getName(), "62");
    EXPECT_EQ(lineup->getSlot(2)->getName(), "");
    EXPECT_EQ(lineup->getSlot(3)->getName(), "");
    EXPECT_EQ(lineup->getTutorialStep(), 0);
    // Two filled slots now equal the two eligible cards, so the script finishes although half the
    // slots are empty.
    lineup->placeCardInSlot(0, lineup->getEligibleCards().front(), false, false);
    EXPECT_EQ(lineup->getTutorialStep(), Preselection::kTutorialReady);
}

TEST_F(LineupTest, ChallengeInvitesAreDeclinedHere) {
    Preselection* lineup = showLineup(kChallenge, upcomingReply({}));
    ASSERT_NE(lineup, nullptr);
    // The invite arrives unasked while the lineup is open; the user does nothing, so the answer
    // has to come from the screen itself.
    server.push(challengeInvite("RIVAL", kExhibition));
    const auto answer = requestOf(ID_MATCHMAKE_INVITE);
    ASSERT_TRUE(answer);
    EXPECT_EQ(inviteCode(*answer), ERR_DENIED);
    // Declining must not replace the screen the user is on.
    EXPECT_EQ(Global::getNetworkedLayer(), lineup);
}

TEST_F(LineupTest, PicturesOfTheStarterScreenAndThePreGameLineup) {
    std::vector<Card> cards = cardsAt(PlayerPosition::GUARD, 1, 6);
    // Eight forwards and six guards need two pages each while three centres fit on one, so the
    // picture has rows both with and without an indicator.
    for (Card& card : cardsAt(PlayerPosition::FORWARD, 20, 8)) cards.push_back(card);
    for (Card& card : cardsAt(PlayerPosition::CENTER, 40, 3)) cards.push_back(card);
    Preselection* starters = showLineup(kExhibition, upcomingReply(cards));
    starters->placeCardInSlot(0, starters->getEligibleCards().at(0), false, false);
    starters->placeCardInSlot(1, starters->getEligibleCards().at(1), false, false);
    engine.advance(1);
    // Checks that the picture could be saved, not what it shows; that is left to whoever looks at
    // it.
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/lineup_starters.png", {0.5f}));

    Reply reply = upcomingReply(cards);
    // Card 3 moves from the upcoming table to the started one and 41 ends up in neither, so the
    // picture shows a playing and an off-day card beside the ordinary ones.
    reply.started = lotsOf({3});
    reply.upcoming.erase(3);
    reply.upcoming.erase(41);
    showLineup(kChallenge, reply);
    engine.advance(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/lineup_pregame.png", {0.5f}));
}

}  // namespace
