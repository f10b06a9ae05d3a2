/*
 * Drives the speedup dialog through a pre-game lineup and a test server, following a tap to the
 * request, the answer and the wallet. lineupCooling shows the cards and holds the clock, openFor
 * opens the dialog for one card, and the tests then pay, close or ask for an assist. Answers are
 * either set on the server beforehand or, where a test must act between request and answer,
 * dropped there and fed in through Global::processPackets. Wallet, user id and team live in
 * Global, so tests set there what they need.
 */
#include "contest/speedup_dialog_box.hpp"

#include <gtest/gtest.h>

#include "contest/preselection_test_support.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_time.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

using namespace lineup_test;

const MatchmakeKey kChallenge{812, GAME_STYLE_HEAD_TO_HEAD, 0};
// Spelled out in numbers, so a change to the dialog's own red fails the colour checks.
constexpr engine::Color3B kShortColour{234, 44, 4};

// A node that was not found counts as hidden.
bool visible(const engine::Node* node) { return node && node->isVisible(); }

// Only the id is set on the replied card, so the cool-down that a charge is based on has to come
// from the client's side.
torvinet::packet removeCooldownReply(ErrorCode code, std::uint32_t cardId) {
    torvinet::packet p;
    Card card;
    card.cardId = cardId;
    Serializer::removeCooldownResp(true, p, card, code);
    return p;
}

torvinet::packet assistStateReply(IdSet waiting, std::int64_t seconds, std::string name) {
    torvinet::packet p;
    Serializer::assistTrainingOutstandingResp(true, p, waiting, seconds, name);
    return p;
}

// Passing false makes the serializer read the packet into cardId instead of writing it.
std::int32_t sentCardId(torvinet::packet request) {
    std::int32_t cardId = 0;
    Serializer::removeCooldownReq(false, request, cardId);
    return cardId;
}

// The pre-game lineup of a head-to-head challenge whose cards cool down for the given seconds,
// card i + 1 for entry i, the clock held at the moment the cards were fetched.
class SpeedupTest : public LineupTest {
protected:
    Preselection* lineupCooling(const std::vector<std::int64_t>& coolDowns) {
        std::vector<Card> cards;
        for (std::size_t i = 0; i < coolDowns.size(); ++i) {
            const auto id = static_cast<std::uint32_t>(i + 1);
            CardShape wanted{id, static_cast<std::int32_t>(id), PlayerPosition::GUARD};
            wanted.coolDown = coolDowns[i];
            cards.push_back(makeCard(wanted));
        }
        Preselection* lineup = showLineup(kChallenge, upcomingReply(cards));
        // The fetch time is known only once the lineup is shown, so the clock is set last. With
        // the clock equal to the fetch time, the whole cool-down is still left and prices do not
        // depend on how long the test takes.
        engine.clock().setWallSeconds(static_cast<double>(lineup->getFetchTime()));
        return lineup;
    }
    // Entries are named after their card id, so the id finds the one to tap.
    SpeedupDialogBox& openFor(Preselection& lineup, std::uint32_t cardId) {
        tapOn(*named(lineup, std::to_string(cardId)));
        SpeedupDialogBox* dialog = lineup.getSpeedupDialog();
        EXPECT_TRUE(visible(dialog));
        return *dialog;
    }
    static void setStacks(std::int32_t stacks) { Global::rws[RewardType::STACKS] = stacks; }
    static std::int32_t stacks() { return Global::rws[RewardType::STACKS]; }
    bool insufficientFundsShown(Preselection& lineup) { return visible(named(lineup, "insufficientFundsDialog")); }
    // Pumps a while so that a request, if the client sent one, reaches the server.
    std::size_t removalRequests() {
        for (int i = 0; i < 20; ++i) pump();
        return server.requestCount(ID_REMOVE_COOLDOWN);
    }
};

TEST_F(SpeedupTest, PricesByTheCooldownLeftAndRedWhenTheWalletFallsShort) {
    setStacks(2);
    // The three prices fit one stack plus one for each full 180 seconds: 179 gives 1, 180 gives 2,
    // and 3600 gives 20 + 1 = 21. A wallet of 2 therefore covers the first two, the second
    // exactly, and falls short of the third.
    Preselection* lineup = lineupCooling({179, 180, 3600});
    struct Case {
        std::uint32_t cardId;
        const char* price;
        engine::Color3B colour;
    };
    for (const Case& c : {Case{1, "1", engine::kColorWhite}, Case{2, "2", engine::kColorWhite}, Case{3, "21", kShortColour}}) {
        SpeedupDialogBox& dialog = openFor(*lineup, c.cardId);
        EXPECT_EQ(dialog.getNameLabel()->getString(), "TAKE S. SMITH") << c.cardId;
        EXPECT_EQ(dialog.getPriceLabel()->getString(), c.price) << c.cardId;
        EXPECT_EQ(dialog.getPriceLabel()->getColor(), c.colour) << c.cardId;
        EXPECT_EQ(lineup->getSpeedupCard().cardId, c.cardId);
        tapOn(*dialog.findByName("close"));
        EXPECT_FALSE(visible(&dialog));
        EXPECT_EQ(lineup->getSpeedupCard().cardId, 0u) << "closing forgets the card";
    }
}

TEST_F(SpeedupTest, ExactlyThePriceSendsTheRemovalOneStackLessOpensInsufficientFunds) {
    // A dropped request is still recorded for requestOf and the counts but gets no answer, so what
    // follows shows the client's own behaviour.
    server.setDropped(ID_REMOVE_COOLDOWN, true);
    // One stack less than the price of 2 for 180 seconds.
    setStacks(1);
    Preselection* lineup = lineupCooling({180});
    SpeedupDialogBox& dialog = openFor(*lineup, 1);
    EXPECT_EQ(dialog.getPriceLabel()->getColor(), kShortColour);
    tapOn(*dialog.getPayButton());
    EXPECT_TRUE(insufficientFundsShown(*lineup));
    EXPECT_EQ(removalRequests(), 0u);

    static_cast<CustDialogBox*>(named(*lineup, "insufficientFundsDialog"))->setVisibleDialogBox(false);
    setStacks(2);
    // The price is coloured in setDialogBox, so the dialog is closed and opened again to pick up
    // the new wallet.
    tapOn(*dialog.findByName("close"));
    openFor(*lineup, 1);
    EXPECT_EQ(dialog.getPriceLabel()->getColor(), engine::kColorWhite);
    tapOn(*dialog.getPayButton());
    const auto request = requestOf(ID_REMOVE_COOLDOWN);
    ASSERT_TRUE(request);
    EXPECT_EQ(sentCardId(*request), 1);
    EXPECT_FALSE(insufficientFundsShown(*lineup));
}

TEST_F(SpeedupTest, RefusalForWantOfStacksOpensInsufficientFundsAndLeavesTheWallet) {
    server.setAnswer(ID_REMOVE_COOLDOWN, {removeCooldownReply(ERR_INSUFFICIENT, 1)});
    // Five stacks cover the price of 2, so the client's own check passes and the refusal comes
    // from the server.
    setStacks(5);
    Preselection* lineup = lineupCooling({180});
    tapOn(*openFor(*lineup, 1).getPayButton());
    ASSERT_TRUE(pumpUntil([&] { return insufficientFundsShown(*lineup); }));
    EXPECT_EQ(stacks(), 5);
    // The same layer is still in place, so a refusal does not rebuild the screen.
    EXPECT_EQ(Global::getNetworkedLayer(), lineup);
}

TEST_F(SpeedupTest, OtherRefusalsLeaveTheDialogOpenAndTheWallet) {
    server.setDropped(ID_REMOVE_COOLDOWN, true);
    setStacks(5);
    Preselection* lineup = lineupCooling({180});
    tapOn(*openFor(*lineup, 1).getPayButton());
    ASSERT_TRUE(requestOf(ID_REMOVE_COOLDOWN));
    // ERR_DENIED stands for the refusals other than ERR_INSUFFICIENT, which alone opens the
    // insufficient funds dialog.
    Global::processPackets({removeCooldownReply(ERR_DENIED, 1)});
    engine.stepFrames(1);
    EXPECT_TRUE(visible(lineup->getSpeedupDialog()));
    EXPECT_FALSE(insufficientFundsShown(*lineup));
    EXPECT_EQ(stacks(), 5);
    EXPECT_EQ(Global::getNetworkedLayer(), lineup);
}

TEST_F(SpeedupTest, SuccessTakesThePriceAndTheRebuiltScreenAsksForTheCardsAgain) {
    server.setAnswer(ID_REMOVE_COOLDOWN, {removeCooldownReply(ERR_SUCCESS, 3)});
    setStacks(30);
    // Only card 3 cools down, so its 3600 seconds set the price of 21.
    Preselection* lineup = lineupCooling({0, 0, 3600});
    tapOn(*openFor(*lineup, 3).getPayButton());
    Preselection* rebuilt = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        rebuilt = dynamic_cast<Preselection*>(Global::getNetworkedLayer());
        // A different Preselection object in the networked layer is the sign that the screen was
        // rebuilt.
        return rebuilt && rebuilt != lineup;
    }));
    // 30 stacks less the price of 21.
    EXPECT_EQ(stacks(), 9);
    EXPECT_EQ(rebuilt->getKey().eventId, kChallenge.eventId);
    // The first request came from the original lineup, the second from the rebuilt one.
    EXPECT_TRUE(pumpUntil([&] { return server.requestCount(ID_PRESELECT) == 2; }));
}

// Closing the dialog while the answer is on its way forgets the dialog's card; the price is
// still that of the card asked for, not of an empty card.
TEST_F(SpeedupTest, ClosingBeforeTheAnswerStillChargesTheCardAskedFor) {
    server.setDropped(ID_REMOVE_COOLDOWN, true);
    setStacks(30);
    Preselection* lineup = lineupCooling({3600});
    SpeedupDialogBox& dialog = openFor(*lineup, 1);
    tapOn(*dialog.getPayButton());
    ASSERT_TRUE(requestOf(ID_REMOVE_COOLDOWN));
    tapOn(*dialog.findByName("close"));
    // Makes sure the dialog's card is gone before the answer arrives; otherwise the 9 below would
    // not show that the price was kept elsewhere.
    ASSERT_EQ(lineup->getSpeedupCard().cardId, 0u);
    Global::processPackets({removeCooldownReply(ERR_SUCCESS, 1)});
    engine.stepFrames(1);
    EXPECT_EQ(stacks(), 9);
}

// Paying again before the answer sends nothing more; an answer that reaches the rebuilt screen,
// which asked for nothing, charges nothing.
TEST_F(SpeedupTest, OnePaymentIsSentOnceAndChargedOnce) {
    server.setDropped(ID_REMOVE_COOLDOWN, true);
    setStacks(30);
    Preselection* lineup = lineupCooling({3600});
    SpeedupDialogBox& dialog = openFor(*lineup, 1);
    tapOn(*dialog.getPayButton());
    tapOn(*dialog.getPayButton());
    EXPECT_EQ(removalRequests(), 1u);

    Global::processPackets({removeCooldownReply(ERR_SUCCESS, 1)});
    engine.stepFrames(1);
    // The screen must have been replaced by now, so that the second answer meets a lineup with no
    // payment under way.
    ASSERT_NE(Global::getNetworkedLayer(), lineup);
    ASSERT_EQ(stacks(), 9);
    Global::processPackets({removeCooldownReply(ERR_SUCCESS, 1)});
    engine.stepFrames(1);
    // Still 30 - 21; a second charge would have changed it.
    EXPECT_EQ(stacks(), 9);
}

TEST_F(SpeedupTest, AShortAnswerChargesNothing) {
    server.setDropped(ID_REMOVE_COOLDOWN, true);
    setStacks(30);
    Preselection* lineup = lineupCooling({3600});
    tapOn(*openFor(*lineup, 1).getPayButton());
    ASSERT_TRUE(requestOf(ID_REMOVE_COOLDOWN));
    // Carries the packet id but no body, so neither a card nor a result code can be read from it.
    torvinet::packet truncated;
    truncated.id = ID_REMOVE_COOLDOWN;
    Global::processPackets({truncated});
    engine.stepFrames(1);
    EXPECT_EQ(stacks(), 30);
    EXPECT_EQ(Global::getNetworkedLayer(), lineup);
}

TEST_F(SpeedupTest, WithoutATeamNoAssistIsOfferedNorAsked) {
    // Team id 0 means no team. It is set before the lineup is shown, so the screen never sees a
    // team.
    Global::user.team.id = 0;
    Preselection* lineup = lineupCooling({600});
    // Gives a request time to arrive, so that the count of 0 means none was sent.
    for (int i = 0; i < 20; ++i) pump();
    EXPECT_EQ(server.requestCount(ID_ASSIST_TRAINING_OUTSTANDING), 0u);
    SpeedupDialogBox& dialog = openFor(*lineup, 1);
    EXPECT_EQ(dialog.getAssistCaption(), "JOIN A TEAM TO GET ASSISTS");
    EXPECT_FALSE(dialog.getAssistButton()->isEnabled());
}

TEST_F(SpeedupTest, AssistStateFromTheServer) {
    struct Case {
        IdSet waiting;
        std::int64_t seconds;
        const char* caption;
        bool enabled;
    };
    // User 77 is in the first waiting set, which outweighs the 90 seconds beside it. In the other
    // two the user is absent, and 0 or negative seconds both mean that asking is allowed.
    const Case cases[] = {
        {{12, 77}, 90, "WAITING FOR TEAM TO ASSIST", false},
        {{12}, 0, "GET 25% TIME REDUCTION ON ALL ACTIVE COOLDOWNS", true},
        {{}, -5, "GET 25% TIME REDUCTION ON ALL ACTIVE COOLDOWNS", true},
    };
    Global::user.id = 77;
    Global::user.team.id = 4;
    for (const Case& c : cases) {
        // The answer is set before the lineup is shown, and each case shows a new lineup to fetch
        // it.
        server.setAnswer(ID_ASSIST_TRAINING_OUTSTANDING, {assistStateReply(c.waiting, c.seconds, "KIM")});
        Preselection* lineup = lineupCooling({600});
        SpeedupDialogBox& dialog = *lineup->getSpeedupDialog();
        EXPECT_TRUE(pumpUntil([&] { return dialog.getAssistCaption() == c.caption; })) << c.caption;
        EXPECT_EQ(dialog.getAssistButton()->isEnabled(), c.enabled) << c.caption;
    }
}

TEST_F(SpeedupTest, AnAssistCountsDownEachFrameAndThenMayBeAskedAgain) {
    Global::user.id = 77;
    Global::user.team.id = 4;
    // User 77 is not among the waiting and 90 seconds remain, which together give the assisted
    // state.
    server.setAnswer(ID_ASSIST_TRAINING_OUTSTANDING, {assistStateReply({12}, 90, "KIM")});
    Preselection* lineup = lineupCooling({600});
    SpeedupDialogBox& dialog = *lineup->getSpeedupDialog();
    const std::string at90 = "ASSISTED BY KIM - NEXT AVAIL: " + Util::secs_to_str(90);
    ASSERT_TRUE(pumpUntil([&] { return dialog.getAssistCaption().starts_with("ASSISTED BY KIM"); }));
    EXPECT_EQ(at90, "ASSISTED BY KIM - NEXT AVAIL: 01:30");
    EXPECT_FALSE(dialog.getAssistButton()->isEnabled());
    // 90 - 30.5 leaves 59.5 seconds, shown as 59. The further 60 seconds run past the end, and the
    // button opens again without a new answer being set.
    engine.advance(30.5);
    EXPECT_EQ(dialog.getAssistCaption(), "ASSISTED BY KIM - NEXT AVAIL: " + Util::secs_to_str(59));
    engine.advance(60);
    EXPECT_EQ(dialog.getAssistCaption(), "GET 25% TIME REDUCTION ON ALL ACTIVE COOLDOWNS");
    EXPECT_TRUE(dialog.getAssistButton()->isEnabled());
}

TEST_F(SpeedupTest, AskingForAnAssistSendsTheAskAndRemembersIt) {
    Global::user.id = 77;
    Global::user.team.id = 4;
    server.setAnswer(ID_ASSIST_TRAINING_OUTSTANDING, {assistStateReply({}, 0, "")});
    Preselection* lineup = lineupCooling({600});
    SpeedupDialogBox& dialog = *lineup->getSpeedupDialog();
    // The button starts disabled and a tap on it would be ignored, so the test waits for the empty
    // answer to enable it.
    ASSERT_TRUE(pumpUntil([&] { return dialog.getAssistButton()->isEnabled(); }));
    openFor(*lineup, 1);
    // Checks that the setting is off beforehand, so the later check shows that the ask turned it
    // on.
    ASSERT_FALSE(Setting::get(Setting::kAssistedDisplay));
    tapOn(*dialog.getAssistButton());
    EXPECT_TRUE(requestOf(ID_ASSIST_TRAINING_ASK));
    // The dialog changes this caption itself as it sends the ask.
    EXPECT_EQ(dialog.getAssistCaption(), "WAITING FOR TEAM TO ASSIST");
    EXPECT_FALSE(dialog.getAssistButton()->isEnabled());
    EXPECT_TRUE(Setting::get(Setting::kAssistedDisplay));
}

TEST_F(SpeedupTest, PictureOfTheSpeedupDialog) {
    Global::user.id = 77;
    Global::user.team.id = 4;
    server.setAnswer(ID_ASSIST_TRAINING_OUTSTANDING, {assistStateReply({}, 90, "KIM")});
    // One stack against a price of 21 puts the red price in the picture.
    setStacks(1);
    Preselection* lineup = lineupCooling({3600});
    openFor(*lineup, 1);
    // Waits for the assist answer so that the picture shows the countdown caption.
    pumpUntil([&] { return lineup->getSpeedupDialog()->getAssistCaption().starts_with("ASSISTED"); });
    engine.stepFrames(2);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/lineup_speedup.png", {0.5f}));
}

}  // namespace
