/*
 * Checks the two demo scripts in two ways: the committed files must equal what the generators
 * produce, and their packets must decode into replies that lead a client through each run. The run
 * tests load the committed files, not the generated lines, and take answers from a Script in the
 * order a client would ask. Taking an answer moves that request on to its next turn, so the order
 * of calls for a repeated request matters. Values decoded early, such as the events, the slots and
 * the started game, are what later replies are checked against.
 */
#include "testkit/demo_script.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "testkit/scripted_server.hpp"

namespace testkit {
namespace {

// The macro has to expand to a string holding the scripts directory; making it a std::string first
// lets the file name be appended with +.
const std::string kDemoFile = std::string(VANTRY_TESTKIT_SCRIPTS) + "/demo.txt";

// Takes one turn of the request, so a second call for the same id sees the next answer. On a
// missing answer or a wrong packet count it records a failure and returns an empty packet; the
// ASSERT macros cannot be used here because they need a function that returns void.
torvinet::packet onlyReply(Script& script, std::uint8_t requestId) {
    const auto answer = script.take(requestId);
    if (!answer || answer->size() != 1) {
        // The cast makes the id print as a number; a std::uint8_t would be streamed as a
        // character.
        ADD_FAILURE() << "request " << int(requestId) << " needs exactly one reply";
        return {};
    }
    return answer->front();
}

const std::string kReturnFile = std::string(VANTRY_TESTKIT_SCRIPTS) + "/demo_return.txt";

TEST(DemoScript, TheCommittedFilesAreWhatTheGeneratorWrites) {
    const struct {
        std::string file;
        std::string text;
        const char* command;
    } scripts[] = {{kDemoFile, demoScriptText(), "vantry-demo-script > testkit/scripts/demo.txt"},
                   {kReturnFile, demoReturnScriptText(), "vantry-demo-script --return > testkit/scripts/demo_return.txt"}};
    for (const auto& script : scripts) {
        std::ifstream in(script.file);
        // Ends the test at the first file that cannot be opened, whereas a difference in text
        // below is only recorded and the other script is still compared.
        ASSERT_TRUE(in) << script.file;
        std::stringstream committed;
        committed << in.rdbuf();
        EXPECT_EQ(committed.str(), script.text) << "run: " << script.command;
    }
}

TEST(DemoScript, AnswersCarryTheClientThroughStartUpSignInAndHome) {
    Script script = loadScriptFile(kDemoFile);

    torvinet::packet version = onlyReply(script, ID_PROTOCOL_VERSION);
    SemVer served;
    Serializer::version(false, version, served);
    EXPECT_EQ(served, kDefaultProtocolVersion);

    // Pairs each request with the reply id expected and the function that decodes it. Three of the
    // four sign-ins come back as ID_LOGIN.
    const struct {
        std::uint8_t request;
        std::uint8_t reply;
        void (*read)(bool, torvinet::packet&, ErrorCode&, User&, std::string&);
    } signIns[] = {{ID_LOGIN, ID_LOGIN, Serializer::loginResp},
                   {ID_LOGIN_GOOGLE, ID_LOGIN, Serializer::loginResp},
                   {ID_LOGIN_FACEBOOK, ID_LOGIN, Serializer::loginResp},
                   {ID_CREATE_ACCOUNT, ID_CREATE_ACCOUNT, Serializer::createAccountResp}};
    for (const auto& s : signIns) {
        SCOPED_TRACE(int(s.request));
        torvinet::packet reply = onlyReply(script, s.request);
        EXPECT_EQ(reply.id, s.reply);
        // Starts as something other than success, so the check below can only pass if decoding has
        // set it.
        ErrorCode code = ERR_UNKNOWN;
        User user;
        std::string token;
        s.read(false, reply, code, user, token);
        // The client keeps a sign-in only when both the user id and the token are present.
        EXPECT_EQ(code, ERR_SUCCESS);
        EXPECT_NE(user.id, 0);
        EXPECT_FALSE(token.empty());
        // Bytes left over would mean that the reader expects a shorter layout than the one
        // written.
        EXPECT_EQ(reply.remaining(), 0u);
    }

    torvinet::packet home = onlyReply(script, ID_HOME);
    Rewards wallet;
    HomeSummary summary;
    std::int64_t freeCoinsBase = 0;
    std::vector<Event> events;
    std::vector<CardPackSlot> slots;
    std::uint16_t trainingDuration = 0;
    std::int64_t trainingSecondsLeft = 0;
    EventSummaries finished;
    // Starts at -1 so that the 0 expected further down must have come from the packet.
    std::int32_t prizeTournamentId = -1;
    bool flag = true;
    Serializer::homeResp(false, home, wallet, summary, freeCoinsBase, events, slots, trainingDuration,
                         trainingSecondsLeft, finished, prizeTournamentId, flag);
    EXPECT_EQ(home.remaining(), 0u);
    // Has to stop the test, not just record a failure, because front() on an empty vector is
    // undefined. The slot count below guards the indexes 0 to 3 in the same way.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().period, 7) << "the play button and the tutorial need an event of the active period";
    ASSERT_EQ(slots.size(), 4u);
    // The home screen shows one slot in each state: unlocking, ready, locked, empty.
    const auto state = [](const CardPackSlot& slot) {
        // The order of the questions matters: an empty slot is recognised before its other fields
        // are looked at, then an untimed one is locked. Among timed slots, time left above zero
        // means unlocking and none left means ready.
        return slot.empty ? "empty" : !slot.timed ? "locked" : slot.time > 0 ? "unlocking" : "ready";
    };
    EXPECT_EQ((std::vector<std::string>{state(slots[0]), state(slots[1]), state(slots[2]), state(slots[3])}),
              (std::vector<std::string>{"unlocking", "ready", "locked", "empty"}));
    // Anything to collect would take the client away from the home screen.
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(prizeTournamentId, 0);

    torvinet::packet giveaway = onlyReply(script, ID_GIVEAWAY_STATE);
    std::vector<AnyPrize> prizes;
    std::uint8_t claimed = 0;
    bool canClaim = false;
    std::uint8_t daysLeft = 0;
    std::string date;
    Serializer::giveawayStateResp(false, giveaway, prizes, claimed, canClaim, daysLeft, date);
    EXPECT_EQ(prizes.size(), 29u);
    EXPECT_TRUE(canClaim);

    torvinet::packet claim = onlyReply(script, ID_GIVEAWAY_CLAIM);
    ErrorCode code = ERR_UNKNOWN;
    AnyPrize prize;
    std::vector<CardPack> packs;
    Card card;
    Serializer::giveawayClaimResp(false, claim, code, prize, packs, card);
    EXPECT_EQ(code, ERR_SUCCESS);
    // The count of claimed days doubles as the zero-based index of the next one: with 3 claimed,
    // prizes[3] is day 4, whose 400 coins the claim must pay.
    EXPECT_EQ(prize.amount, prizes[claimed].amount) << "the claim pays the claimable day's prize";

    // The chooser opens on the challenge page: the tournament has not started.
    torvinet::packet available = onlyReply(script, ID_AVAILABLE_TOURNAMENT);
    Tournament tournament;
    std::int64_t secondsToFreePlay = 0;
    Serializer::availableTournamentResp(false, available, tournament, secondsToFreePlay);
    EXPECT_EQ(available.remaining(), 0u);
    EXPECT_NE(tournament.id, 0);
    // No current event together with a list of events is how a tournament that is still to start
    // shows up in the reply.
    EXPECT_EQ(tournament.currentEventId, 0);
    EXPECT_FALSE(tournament.events.empty());

    torvinet::packet preselect = onlyReply(script, ID_PRESELECT);
    Event event;
    LotMap upcoming;
    LotMap started;
    std::vector<Card> cards;
    bool bonusSlotFree = false;
    LevelWins levelWins;
    Serializer::preselectResp(false, preselect, event, upcoming, started, cards, bonusSlotFree, levelWins);
    EXPECT_EQ(preselect.remaining(), 0u);
    EXPECT_EQ(event.id, events.front().id) << "the lineup is for the home screen's event";
    EXPECT_FALSE(upcoming.empty());
    EXPECT_FALSE(started.empty());
    EXPECT_GT(cards.size(), upcoming.size() + started.size()) << "some teams do not play";

    // The timed slot (a running unlock timer) opened at once answers with the packs.
    ASSERT_TRUE(std::any_of(slots.begin(), slots.end(), [](const CardPackSlot& slot) { return slot.time > 0; }));
    torvinet::packet opened = onlyReply(script, ID_OPEN_CARD_PACK_SLOT_NOW);
    // The reply's id differs from the request's: opening a slot is answered with the packs
    // message.
    EXPECT_EQ(opened.id, ID_CARD_PACKS);
    std::vector<CardPack> revealed;
    Serializer::cardPacksResp(false, opened, revealed);
    EXPECT_EQ(opened.remaining(), 0u);
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_FALSE(revealed.front().cards.empty()) << "a pack without cards reveals nothing";
}

// The returning user: the invite on the home data leads to the lineup of an event the lineup
// reply knows, matchmaking starts a game between the signed-in user and one rival with its first
// lot up, and every bid answer sells the lot bid on and puts up the next, the last ending the game.
TEST(DemoScript, TheReturningRunDraftsEveryLotByOneBidEach) {
    Script script = loadScriptFile(kReturnFile);
    ASSERT_TRUE(script.take(ID_PROTOCOL_VERSION));
    torvinet::packet login = onlyReply(script, ID_LOGIN);
    ErrorCode code = ERR_UNKNOWN;
    User me;
    std::string token;
    Serializer::loginResp(false, login, code, me, token);
    EXPECT_EQ(code, ERR_SUCCESS);

    // The first of three home answers taken in this test. The second must hold two packets, the
    // home data and then the invite, and the third is back to one.
    EXPECT_EQ(onlyReply(script, ID_HOME).id, ID_HOME) << "the giveaway, not yet claimed today, opens first";
    const auto firstHome = script.take(ID_HOME);
    ASSERT_TRUE(firstHome && firstHome->size() == 2u) << "back from the giveaway the invite arrives";
    torvinet::packet invite = firstHome->at(1);
    EXPECT_EQ(invite.id, ID_MATCHMAKE_INVITE);
    std::int32_t inviterId = 0, value = 0, period = 0;
    std::string inviterName;
    MatchmakeKey key;
    Serializer::matchmakeInvite(false, invite, code, inviterId, inviterName, value, period, key);
    EXPECT_EQ(code, ERR_SUCCESS);
    EXPECT_EQ(period, 7) << "an invite of another period is not offered";
    EXPECT_EQ(key.style, GAME_STYLE_FRIENDLY) << "a live auction, not the first exhibition's tutorial";
    const auto laterHome = script.take(ID_HOME);
    ASSERT_TRUE(laterHome);
    EXPECT_EQ(laterHome->size(), 1u) << "the invite comes once";

    torvinet::packet preselect = onlyReply(script, ID_PRESELECT);
    Event event;
    LotMap upcoming, started;
    std::vector<Card> cards;
    bool bonusSlotFree = false;
    LevelWins levelWins;
    Serializer::preselectResp(false, preselect, event, upcoming, started, cards, bonusSlotFree, levelWins);
    EXPECT_EQ(event.id, key.eventId);
    EXPECT_GE(upcoming.size(), 4u) << "four starters to fill the lineup with";

    const auto matched = script.take(ID_MATCHMAKE);
    ASSERT_TRUE(matched && matched->size() == 3u);
    EXPECT_EQ(matched->at(1).id, ID_GAME_START);
    Game game;
    // Decoding modifies the packet, and the answer is const, so a copy is read.
    torvinet::packet start = matched->at(1);
    Serializer::startGame(false, start, game);
    ASSERT_EQ(game.gamers.size(), 2u);
    ASSERT_TRUE(game.gamers.contains(me.id));
    // Takes its packet by value for the same reason, which lets it be used on packets inside a
    // const answer.
    const auto lotChanges = [](torvinet::packet p) {
        LotChanges changes;
        Serializer::lotChanges(false, p, changes);
        return changes;
    };
    // Follows the lot currently open for bids, starting with the one the matchmaking answer
    // activates. Each round checks its bids against it and then moves it to the lot activated
    // next.
    std::int32_t up = *lotChanges(matched->at(2)).activated.begin();

    std::map<std::int32_t, int> won;
    // One bid request per lot, so the number of rounds comes from the started game and not from a
    // constant in the test.
    for (std::size_t bid = 1; bid <= game.lots.size(); ++bid) {
        SCOPED_TRACE(bid);
        const auto answer = script.take(ID_BID);
        ASSERT_TRUE(answer && answer->size() >= 2u);
        std::int32_t highBidder = 0, lot = 0, amount = 0, next = 0;
        BidRespCode result{};
        // Walks the bid packets at the front of the answer and always leaves the last packet out.
        // The variables keep the values of the final bid read: on lot 702 the demo user's 10 is
        // followed by the rival's 15, so the rival counts as the winner.
        for (std::size_t i = 0; i + 1 < answer->size() && answer->at(i).id == ID_BID; ++i) {
            torvinet::packet p = answer->at(i);
            Serializer::bidResp(false, p, result, highBidder, lot, amount, next);
            EXPECT_EQ(lot, up);
            EXPECT_EQ(result, BidRespCode::ACCEPTED);
            if (i == 0) {
                EXPECT_EQ(amount, game.lots.at(lot).nextBidPrice) << "the first bid is the demo user's";
            }
        }
        ++won[highBidder];
        const bool last = bid == game.lots.size();
        // The lot change is the last packet, except in the final answer, where the game over
        // packet follows it. A three-packet answer thus has it at index 2 in mid-game and at index
        // 1 at the end.
        const auto changesAt = answer->size() - (last ? 2 : 1);
        const LotChanges changes = lotChanges(answer->at(changesAt));
        EXPECT_EQ(changes.completed, IdSet{up});
        if (last) {
            EXPECT_TRUE(changes.activated.empty());
            EXPECT_EQ(answer->back().id, ID_GAME_OVER);
        } else {
            ASSERT_EQ(changes.activated.size(), 1u);
            up = *changes.activated.begin();
        }
    }
    // Reading won with [] gives 0 for a gamer without a lot. The script gives the rival three of
    // four slots and the demo user exactly four, which the last check requires.
    for (const auto& [userId, gamer] : game.gamers)
        EXPECT_LE(won[userId], gamer.openSlots) << "a full roster cannot bid, and the draft would stall";
    EXPECT_EQ(won[me.id], game.gamers.at(me.id).openSlots) << "the demo user fills the roster";
}

}  // namespace
}  // namespace testkit
