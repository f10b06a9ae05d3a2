/*
 * Drives the tournament screen through its replies, taps and passing time, and checks what it
 * draws, stores and sends. Most tests feed both replies straight in through openDetails and then
 * look at the widgets; the first one goes through the test server to check the requests and their
 * order. Time moves by engine.advance, which lets the info line and the free play countdown be
 * sampled at chosen moments. Wallet, current screen and next free play are global state, so tests
 * that depend on them set them before opening the screen.
 */
#include "social/tournament_details.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/rules_clock.hpp"
#include "social/tournament_leaderboard.hpp"
#include "social/tournament_rewards.hpp"
#include "social/tournament_screens_test_support.hpp"

namespace {

class TournamentDetailsTest : public TournamentScreenTest {
protected:
    // Divides down to whole seconds, the unit in which the next free play is stored, so the two
    // can be compared directly.
    static std::int64_t now() { return static_cast<std::int64_t>(cur_time() / 1000); }

    // Shown and filled from the two replies, fed straight in.
    TournamentDetails* openDetails(const Tournament& t = tournament(500), std::int64_t secondsToFreePlay = 600,
                                   std::vector<TournamentPrize> prizes = {}, std::int32_t rank = 4) {
        auto* screen = start(TournamentDetails::create(kKey));
        // The tournament goes first, as it does from the server, where the user's prizes are asked
        // for only once the tournament has arrived.
        feed(tournamentReply(t, secondsToFreePlay));
        feed(userPrizesReply(std::move(prizes), rank));
        return screen;
    }
    // A missing spinner and a hidden one both count as not shown.
    static bool spinnerShown(const TournamentDetails& screen) {
        const engine::Node* spinner = screen.getChildByTag(TournamentDetails::kTagSpinner);
        return spinner && spinner->isVisible();
    }
};

TEST_F(TournamentDetailsTest, AgainstTheServerTheTournamentStoresTheNextFreePlayAndThenAsksForTheUsersPrizes) {
    // Both answers are in place before the screen starts, because starting it already sends the
    // first request.
    server.setAnswer(ID_AVAILABLE_TOURNAMENT, {tournamentReply(tournament(500), 90)});
    server.setAnswer(ID_USER_TOURNAMENT_PRIZES, {userPrizesReply({stacks(500), coins(250)}, 7)});
    // Taken before opening, to give the stored time a lower bound. If this reads 1000, the reply
    // is handled at 1001 and the check runs at 1002, the stored 1091 lies between 1090 and 1092.
    const std::int64_t openedAt = now();
    auto* screen = start(TournamentDetails::create(kKey));
    EXPECT_TRUE(spinnerShown(*screen));
    // The rank label is built from the second reply, so its presence shows that both have been
    // handled.
    ASSERT_TRUE(pumpUntil([&] { return screen->getRankLabel() != nullptr; }));

    const std::vector<torvinet::packet> asked = requestsOf(ID_AVAILABLE_TOURNAMENT);
    ASSERT_EQ(asked.size(), 1u);
    torvinet::packet first = asked.front();
    // Starts as false so that the check below passes only if the flag was really read from the
    // request.
    bool fromDetails = false;
    Serializer::availableTournamentReq(false, first, fromDetails);
    EXPECT_TRUE(fromDetails);
    const std::vector<torvinet::packet> prizesAsked = requestsOf(ID_USER_TOURNAMENT_PRIZES);
    ASSERT_EQ(prizesAsked.size(), 1u);
    torvinet::packet second = prizesAsked.front();
    std::int32_t id = 0;
    Serializer::getUserTournamentPrizesReq(false, second, id);
    EXPECT_EQ(id, kTournamentId);
    // Holds the whole exchange to these two messages in this order.
    EXPECT_EQ(sentMessages(), (std::vector<std::string>{"ID_AVAILABLE_TOURNAMENT", "ID_USER_TOURNAMENT_PRIZES"}));

    EXPECT_GE(Setting::getNextFreePlay(), openedAt + 90);
    EXPECT_LE(Setting::getNextFreePlay(), now() + 90);
    EXPECT_EQ(screen->getTournamentId(), kTournamentId);
    EXPECT_FALSE(spinnerShown(*screen));
    EXPECT_EQ(screen->getRankLabel()->getString(), "7");
    EXPECT_TRUE(screen->acceptGlobalMessages());
}

TEST_F(TournamentDetailsTest, ATournamentWithoutEventsKeepsTheScreenWaitingAndAsksNothingMore) {
    // A marker value: finding 123 again later proves that the reply without events stored nothing,
    // although it carried 90 seconds.
    Setting::setNextFreePlay(123);
    Tournament t = tournament(500);
    t.events.clear();
    auto* screen = start(TournamentDetails::create(kKey));
    feed(tournamentReply(t, 90));
    EXPECT_TRUE(spinnerShown(*screen));
    EXPECT_EQ(screen->getPlayButton(), nullptr);
    EXPECT_EQ(Setting::getNextFreePlay(), 123);
    EXPECT_EQ(sentMessages(), std::vector<std::string>{"ID_AVAILABLE_TOURNAMENT"});

    // Waiting must not trap the user, so the back button has to exist and work before any details
    // are drawn.
    engine::Button* back = buttonShowing(*screen, "back_button.png");
    ASSERT_NE(back, nullptr);
    tapOn(*back);
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "AvailableEvents");
}

TEST_F(TournamentDetailsTest, InfoLinesNameTheDayAndOnlyCrowdsAbove100) {
    struct Case {
        std::int32_t participants;
        std::int32_t currentEventId;
        std::vector<std::string> lines;
    };
    // The crowd line needs more than 100 participants: 100 gives none, 101 does, and larger counts
    // get a thousands separator. The two day lines need the current event to be found: 12 gives
    // them, while 0 and 99 do not. With neither, the list is empty.
    const Case cases[] = {
        {100, 12, {"5 HOURS LEFT", "THURSDAY, MARCH 5"}},
        {101, 12, {"5 HOURS LEFT", "THURSDAY, MARCH 5", "101 participants"}},
        {12345, 12, {"5 HOURS LEFT", "THURSDAY, MARCH 5", "12,345 participants"}},
        {12345, 0, {"12,345 participants"}},
        {12345, 99, {"12,345 participants"}},
        {100, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.participants << " participants, current event " << c.currentEventId);
        auto* screen = openDetails(tournament(c.participants, c.currentEventId));
        EXPECT_EQ(screen->getInfoLines(), c.lines);
        // The label exists even when there are no lines; only its visibility changes.
        ASSERT_NE(screen->getInfoLabel(), nullptr);
        EXPECT_EQ(screen->getInfoLabel()->isVisible(), !c.lines.empty());
        // Calling front() on an empty list is undefined, so the text is compared only when there
        // is a line.
        if (!c.lines.empty()) {
            EXPECT_EQ(screen->getInfoLabel()->getString(), c.lines.front());
        }
    }
}

TEST_F(TournamentDetailsTest, ALaterReplyRedrawsTheDetailsInPlaceOfTheFirst) {
    auto* screen = openDetails(tournament(101), 600, {stacks(5), coins(6)}, 3);
    // Six seconds in, the second of three lines is showing, so the cycle is away from its start
    // when the next reply takes all the lines away.
    engine.advance(6.0);
    feed(tournamentReply(tournament(100, 0), 0));
    feed(userPrizesReply({}, 0));
    // Long enough for two more four-second turns with an empty list, which must neither bring a
    // line back nor show the label.
    engine.advance(9.0);
    EXPECT_TRUE(screen->getInfoLines().empty());
    EXPECT_FALSE(screen->getInfoLabel()->isVisible());
    EXPECT_TRUE(screen->hasFreePlay());
    EXPECT_EQ(screen->getPlayLabel()->getString(), "PLAY NOW!");
    EXPECT_EQ(screen->getRankLabel()->getString(), "TBD");
    // Counts what is drawn two levels below the screen. The first replies drew a block and a play
    // button, so a redraw that only added the new ones would count two of each.
    std::size_t blocks = 0, playButtons = 0;
    for (engine::Node* child : screen->getChildren())
        for (engine::Node* drawn : child->getChildren()) {
            // The prefix matches both the bracket's block and the first-time block, so a leftover
            // of either kind is counted.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(drawn);
                sprite && sprite->getPictureName().starts_with("tournament_rewards_block"))
                ++blocks;
            if (auto* button = dynamic_cast<engine::Button*>(drawn);
                button && button->getPictureName(engine::ButtonPicture::Normal) == "tournament_ticketsblock.png")
                ++playButtons;
        }
    EXPECT_EQ(blocks, 1u);
    EXPECT_EQ(playButtons, 1u);
}

TEST_F(TournamentDetailsTest, AnUnreadableDateIsShownAsItCame) {
    Tournament t = tournament(50);
    // The name is the date's text. One that can't be parsed passes through unchanged, and the time
    // left is still shown because it does not depend on the name. With 50 participants there is no
    // crowd line.
    t.events.back().name = "soon";
    auto* screen = openDetails(t);
    EXPECT_EQ(screen->getInfoLines(), (std::vector<std::string>{"5 HOURS LEFT", "soon"}));
}

TEST_F(TournamentDetailsTest, TheInfoLineShowsEachLineForFourSecondsInTurn) {
    auto* screen = openDetails(tournament(101));
    engine::Label* info = screen->getInfoLabel();
    const std::vector<std::string> expected = {"5 HOURS LEFT", "THURSDAY, MARCH 5", "101 participants",
                                               "5 HOURS LEFT", "THURSDAY, MARCH 5"};
    // Moves the samples to the middle of each line's four seconds: they fall at 2, 6, 10, 14 and
    // 18 seconds, away from the fades. The fourth and fifth lines show that the cycle wraps around
    // to the start.
    engine.advance(2.0);
    for (const std::string& line : expected) {
        EXPECT_EQ(info->getString(), line);
        engine.advance(4.0);
    }
}

TEST_F(TournamentDetailsTest, ASingleLineFadesOutAndBackInEveryFourSeconds) {
    // Current event 0 removes the day lines and leaves the crowd line alone.
    auto* screen = openDetails(tournament(101, 0));
    engine::Label* info = screen->getInfoLabel();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Keeps each round at the same point of the four-second period. Round 0 samples at 2, 3.5
        // and 4.5 seconds and ends at 5; adding 1 puts the next hold sample at 6, and the one
        // after it at 10.
        engine.advance(round == 0 ? 2.0 : 1.0);
        EXPECT_EQ(info->getString(), "101 participants");
        EXPECT_EQ(info->getOpacity(), 255) << "held";
        engine.advance(1.5);
        // The bound is loose on purpose: it tells a fade from full opacity, 255, without fixing
        // the exact curve.
        EXPECT_LT(info->getOpacity(), 200) << "fading out";
        engine.advance(1.0);
        EXPECT_LT(info->getOpacity(), 200) << "fading back in";
        EXPECT_EQ(info->getString(), "101 participants");
        engine.advance(0.5);
    }
}

TEST_F(TournamentDetailsTest, FreePlayFollowsTheStoredTimeOnEveryTick) {
    struct Case {
        std::int64_t secondsToFreePlay;
        bool freePlay;
        const char* nextFreePlay;
        const char* caption;
        engine::Vec2 captionAnchor;
    };
    // Zero and a time already past both give a free play, and one second is the shortest wait.
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence 1:02:05; below an hour the hours are
    // left out.
    const Case cases[] = {
        {0, true, "FREE PLAY AVAILABLE!", "PLAY NOW!", {0.5f, 0.5f}},
        {-40, true, "FREE PLAY AVAILABLE!", "PLAY NOW!", {0.5f, 0.5f}},
        {1, false, "NEXT FREE PLAY: 00:01", "PLAY!", {1, 0.5f}},
        {3725, false, "NEXT FREE PLAY: 1:02:05", "PLAY!", {1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsToFreePlay);
        auto* screen = openDetails(tournament(500), c.secondsToFreePlay);
        EXPECT_EQ(screen->hasFreePlay(), c.freePlay);
        EXPECT_EQ(screen->getNextFreePlayLabel()->getString(), c.nextFreePlay);
        EXPECT_EQ(screen->getPlayLabel()->getString(), c.caption);
        EXPECT_EQ(screen->getPlayLabel()->getAnchorPoint(), c.captionAnchor);
        // The caption stays at the middle of the button in both states and only its anchor
        // changes. With anchor 0.5 it is centred; with 1 it ends at the middle, leaving the right
        // half free for the ticket and its cost.
        EXPECT_EQ(screen->getPlayLabel()->getPositionX(), screen->getPlayButton()->getContentSize().width / 2);
        EXPECT_EQ(screen->getTicketIcon()->isVisible(), !c.freePlay);
        EXPECT_EQ(screen->getTicketCostLabel()->isVisible(), !c.freePlay);
        EXPECT_EQ(screen->getTicketCostLabel()->getString(), "2");
    }
}

TEST_F(TournamentDetailsTest, TheCountdownRunsDownToAFreePlayWithoutAMessage) {
    // The only replies in this test. Every later change comes from the screen comparing the stored
    // time with the clock.
    auto* screen = openDetails(tournament(500), 2);
    EXPECT_EQ(screen->getNextFreePlayLabel()->getString(), "NEXT FREE PLAY: 00:02");
    engine.advance(1.0);
    EXPECT_EQ(screen->getNextFreePlayLabel()->getString(), "NEXT FREE PLAY: 00:01");
    engine.advance(1.0);
    EXPECT_EQ(screen->getNextFreePlayLabel()->getString(), "FREE PLAY AVAILABLE!");
    EXPECT_TRUE(screen->hasFreePlay());
    EXPECT_FALSE(screen->getTicketIcon()->isVisible());
}

TEST_F(TournamentDetailsTest, AHostileCountOfSecondsSaturatesTheStoredTime) {
    // Adding this to the current time would overflow a signed 64-bit integer, which is undefined,
    // so the sum has to stop at the maximum. The user then simply waits.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    auto* later = openDetails(tournament(500), kMax);
    EXPECT_EQ(Setting::getNextFreePlay(), kMax);
    EXPECT_FALSE(later->hasFreePlay());
    const std::int64_t openedAt = now();
    auto* earlier = openDetails(tournament(500), kMin);
    // A positive time plus the minimum does not overflow, so no clamping shows here: the stored
    // time is the plain sum, far in the past, and therefore a free play.
    EXPECT_GE(Setting::getNextFreePlay(), openedAt + kMin);
    EXPECT_LE(Setting::getNextFreePlay(), now() + kMin);
    EXPECT_TRUE(earlier->hasFreePlay());
}

TEST_F(TournamentDetailsTest, PlayOpensTheLineupWithTwoTicketsOrAFreePlayAndElseOffersTheShop) {
    struct Case {
        std::int32_t tickets;
        std::int64_t secondsToFreePlay;
        bool opensLineup;
    };
    // A free play opens the lineup with 1 ticket, below the cost of 2. Without one, exactly 2
    // tickets are enough, while 1 or 0 bring up the dialog and leave the screen current.
    const Case cases[] = {{1, 0, true}, {1, 600, false}, {2, 600, true}, {2, 0, true}, {0, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tickets << " tickets, free play in " << c.secondsToFreePlay);
        Global::rws = {{RewardType::TICKETS, c.tickets}, {RewardType::COINS, 90}};
        // A copy, so the comparison after the tap catches a change to any reward, not only to the
        // tickets.
        const Rewards wallet = Global::rws;
        auto* screen = openDetails(tournament(500), c.secondsToFreePlay);
        // Counted after opening, since opening the screen sends a request of its own; only what
        // the tap sends matters.
        const std::size_t sentBefore = sentMessages().size();
        tapOn(*screen->getPlayButton());
        engine.stepFrames(1);
        EXPECT_EQ(currentScreenName(), c.opensLineup ? "Preselection" : "TournamentDetails");
        if (!c.opensLineup) {
            EXPECT_TRUE(screen->getTicketsDialog()->isVisible());
        }
        EXPECT_EQ(sentMessages().size(), sentBefore);
        EXPECT_EQ(Global::rws, wallet) << "entering is the lineup's";
    }
}

TEST_F(TournamentDetailsTest, TheTicketsDialogCancelsOrOpensTheShop) {
    // One ticket and no free play, so each tap on PLAY leads to the dialog.
    Global::rws = {{RewardType::TICKETS, 1}};
    auto* screen = openDetails(tournament(500), 600);
    CustDialogBox* dialog = screen->getTicketsDialog();
    tapOn(*screen->getPlayButton());
    // Stops the test here if the dialog did not open, because the taps below go to its buttons.
    ASSERT_TRUE(shows(dialog, "SORRY, NOT ENOUGH TICKETS", "TICKETS AVAILABLE IN THE SHOP"));
    tapOn(*dialog->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(CustDialogBox::kTagLeftButton));
    EXPECT_FALSE(dialog->isVisible());

    // The same dialog has to come up again after a cancel, so cancelling may hide it but must not
    // use it up.
    tapOn(*screen->getPlayButton());
    tapOn(*dialog->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(CustDialogBox::kTagRightButton));
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "ShopScreen");
}

TEST_F(TournamentDetailsTest, TheRankReadsTBDUntilTheUserHasOne) {
    // 0 stands for no rank, and 1 is the first real one. Unlike the participants and the prize
    // amounts, a rank is written without a thousands separator: 2048, not 2,048.
    for (auto [rank, text] : {std::pair{0, "TBD"}, std::pair{1, "1"}, std::pair{2048, "2048"}}) {
        SCOPED_TRACE(rank);
        auto* screen = openDetails(tournament(500), 600, {stacks(5)}, rank);
        EXPECT_EQ(screen->getRankLabel()->getString(), text);
    }
}

TEST_F(TournamentDetailsTest, AnEmptyBracketShowsTheFirstTimeBlockAlone) {
    auto* screen = openDetails(tournament(500), 600, {}, 0);
    engine::Sprite* block = screen->getPrizeBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getPictureName(), "tournament_rewards_block_first.png");
    EXPECT_FLOAT_EQ(block->getScale(), 0.9f);
    // No children means neither a header nor cells, as there is no bracket to name.
    EXPECT_TRUE(block->getChildren().empty());
    EXPECT_NE(screen->getLeaderboardButton(), nullptr);
    EXPECT_NE(screen->getRewardsButton(), nullptr);
}

TEST_F(TournamentDetailsTest, CellsTakeTheirColumnByKindWhateverTheirOrder) {
    struct Case {
        const char* name;
        std::vector<TournamentPrize> prizes;
        std::vector<Cell> cells;
    };
    // Cards and packs go to x 440, stacks to 670 and other currencies to 900, while cells keep the
    // order of the prizes. Stacks, coins, pack therefore give 670, 900, 440. Two unknown packs
    // both land on 440 and keep their counts; tickets keep a cell at 900 with neither picture nor
    // text. A fourth prize is dropped.
    const Case cases[] = {
        {"stacks, coins, pack",
         {stacks(1500, 25), coins(250, 25), pack(5, 2, 25)},
         {{670, "cashstack.png", "1,500"}, {900, "ticket_mini.png", "250"}, {440, "cardpack_nba_purp.png", "x2"}}},
        {"card, stacks, coins",
         {cardPrize(3301, 5, 12, 25), stacks(20, 25), coins(1000000, 25)},
         {{440, "card 3301", ""}, {670, "cashstack.png", "20"}, {900, "ticket_mini.png", "1,000,000"}}},
        {"two prizes draw two cells", {coins(5, 25), stacks(7, 25)}, {{900, "ticket_mini.png", "5"}, {670, "cashstack.png", "7"}}},
        {"only three are drawn",
         {pack(0, 1, 25), stacks(2, 25), coins(3, 25), coins(4, 25)},
         {{440, "cardpack_nba_rare.png", "x1"}, {670, "cashstack.png", "2"}, {900, "ticket_mini.png", "3"}}},
        {"kinds and currencies outside the tables draw no picture",
         {pack(3, 1, 25), pack(200, 2, 25), currency(RewardType::TICKETS, 9, 25)},
         {{440, "", "x1"}, {440, "", "x2"}, {900, "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* screen = openDetails(tournament(500), 600, c.prizes, 3);
        engine::Sprite* block = screen->getPrizeBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getPictureName(), "tournament_rewards_block.png");
        // The header takes its number from the prizes' bracket, 25 in each case, and not from the
        // user's rank of 3.
        EXPECT_EQ(headerOf(*block), (std::vector<std::string>{"TOP", "25"}));
        const std::vector<Cell> cells = cellsOf(*block);
        // Must hold before the loop, which indexes both lists by the same position.
        ASSERT_EQ(cells.size(), c.cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(cells[i].x, c.cells[i].x);
            EXPECT_EQ(cells[i].picture, c.cells[i].picture);
            EXPECT_EQ(cells[i].text, c.cells[i].text);
        }
    }
}

TEST_F(TournamentDetailsTest, ACardPrizeShowsTheCardItNamesAtItsLevel) {
    auto* screen = openDetails(tournament(500), 600, {cardPrize(3301, 4, 12)}, 3);
    const std::vector<engine::Sprite*> cells = cellNodesOf(*screen->getPrizeBlock());
    ASSERT_EQ(cells.size(), 1u);
    engine::Sprite* cell = cells.front();
    PlayerCard* card = nullptr;
    // The card sits among the cell's other children, so it is found by its type.
    for (engine::Node* child : cell->getChildren())
        if (auto* found = dynamic_cast<PlayerCard*>(child)) card = found;
    ASSERT_NE(card, nullptr);
    // A prize names a card nobody owns yet, so the card shown is a temporary one with id 1 and no
    // xp. Its proto id, second value and level come from the prize: 3301, 4 and 12.
    EXPECT_EQ(card->getCard().cardId, 1u);
    EXPECT_EQ(card->getCard().protoId, 3301);
    EXPECT_EQ(card->getCard().secondValue, 4);
    EXPECT_EQ(card->getCard().level, 12);
    EXPECT_EQ(card->getCard().xp, 0);
    EXPECT_EQ(card->getCard().teamAbbreviation, "BOS");
    EXPECT_EQ(card->getCard().athlete.lastName, "Stone");
    EXPECT_FLOAT_EQ(card->getScale(), 0.425f);
    EXPECT_EQ(card->getPosition(), (engine::Vec2{cell->getContentSize().width / 2, 140}));
}

TEST_F(TournamentDetailsTest, EachWayOutReplacesTheScreenWithTheTournamentsKey) {
    auto* screen = openDetails(tournament(500), 600, {stacks(5)}, 9);
    tapOn(*screen->getLeaderboardButton());
    engine.stepFrames(1);
    // The cast gives null for any other screen, so the check below also proves which one is
    // current.
    auto* board = dynamic_cast<TournamentLeaderboard*>(Global::getNetworkedLayer());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getKey().eventId, kKey.eventId);
    EXPECT_EQ(board->getTournamentId(), kTournamentId);

    // The tap replaced the earlier screen, so each way out starts from a new one and the old
    // pointer is not used again.
    screen = openDetails(tournament(500), 600, {stacks(5)}, 9);
    tapOn(*screen->getRewardsButton());
    engine.stepFrames(1);
    ASSERT_NE(dynamic_cast<TournamentRewards*>(Global::getNetworkedLayer()), nullptr);
    // The request has to be waited for: front() on an empty list would be undefined.
    ASSERT_TRUE(awaitRequests(ID_TOURNAMENT_PRIZES));
    torvinet::packet asked = requestsOf(ID_TOURNAMENT_PRIZES).front();
    std::int32_t id = 0;
    Serializer::getTournamentPrizesReq(false, asked, id);
    EXPECT_EQ(id, kTournamentId);

    screen = openDetails();
    engine::Button* back = buttonShowing(*screen, "back_button.png");
    ASSERT_NE(back, nullptr);
    tapOn(*back);
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "AvailableEvents");
}

TEST_F(TournamentDetailsTest, TheInformationButtonShowsTheHelpUntilOK) {
    auto* screen = openDetails();
    CustDialogBox* help = screen->getHelpDialog();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
    // The information button has no getter, so the tap goes to its place on the screen, measured
    // from the middle so that it follows the visible width.
    engine.tap({screen->getVisibleSize().width / 2 - 50, 1565});
    EXPECT_TRUE(help->isVisible());
    // OK is the dialog's left button here, the same tag that cancels in the tickets dialog.
    tapOn(*help->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(CustDialogBox::kTagLeftButton));
    EXPECT_FALSE(help->isVisible());
}

}  // namespace
