#include "testkit/demo_script.hpp"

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

const std::string kDemoFile = std::string(VANTRY_TESTKIT_SCRIPTS) + "/demo.txt";

torvinet::packet onlyReply(Script& script, std::uint8_t requestId) {
    const auto answer = script.take(requestId);
    if (!answer || answer->size() != 1) {
        ADD_FAILURE() << "request " << int(requestId) << " needs exactly one reply";
        return {};
    }
    return answer->front();
}

TEST(DemoScript, TheCommittedFileIsWhatTheGeneratorWrites) {
    std::ifstream in(kDemoFile);
    ASSERT_TRUE(in) << kDemoFile;
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(committed.str(), demoScriptText()) << "run: vantry-demo-script > testkit/scripts/demo.txt";
}

TEST(DemoScript, AnswersCarryTheClientThroughStartUpSignInAndHome) {
    Script script = loadScriptFile(kDemoFile);

    torvinet::packet version = onlyReply(script, ID_PROTOCOL_VERSION);
    SemVer served;
    Serializer::version(false, version, served);
    EXPECT_EQ(served, kDefaultProtocolVersion);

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
        ErrorCode code = ERR_UNKNOWN;
        User user;
        std::string token;
        s.read(false, reply, code, user, token);
        // The client keeps a sign-in only when both the user id and the token are present.
        EXPECT_EQ(code, ERR_SUCCESS);
        EXPECT_NE(user.id, 0);
        EXPECT_FALSE(token.empty());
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
    std::int32_t prizeTournamentId = -1;
    bool flag = true;
    Serializer::homeResp(false, home, wallet, summary, freeCoinsBase, events, slots, trainingDuration,
                         trainingSecondsLeft, finished, prizeTournamentId, flag);
    EXPECT_EQ(home.remaining(), 0u);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().period, 7) << "the play button and the tutorial need an event of the active period";
    ASSERT_EQ(slots.size(), 4u);
    // The home screen shows one slot in each state: unlocking, ready, locked, empty.
    const auto state = [](const CardPackSlot& slot) {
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
    EXPECT_EQ(prize.amount, prizes[claimed].amount) << "the claim pays the claimable day's prize";

    // The chooser opens on the challenge page: the tournament has not started.
    torvinet::packet available = onlyReply(script, ID_AVAILABLE_TOURNAMENT);
    Tournament tournament;
    std::int64_t secondsToFreePlay = 0;
    Serializer::availableTournamentResp(false, available, tournament, secondsToFreePlay);
    EXPECT_EQ(available.remaining(), 0u);
    EXPECT_NE(tournament.id, 0);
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
}

}  // namespace
}  // namespace testkit
