/*
 * Checks which bytes the social messages put into a packet, from chat polls and moderator commands
 * to prizes, team replies and leaderboards. Nested records in the expected payloads come from
 * their own record functions, so a changed message layout fails here while a changed record layout
 * does not. The prize collection reply is also read back, once as a full round trip and once as a
 * failure with an enormous count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/serializer_messages_testing.hpp"

namespace {

namespace tr = testing_records;
using namespace Serializer;
using namespace testing_messages;

// Two functions fill the same packet: the first adds the sub-command byte, the second appends the
// body, so the order of the calls is the wire order. The `written` helper calls a single function
// and cannot build this.
torvinet::packet adminDelete(std::uint32_t messageId, std::int32_t teamId) {
    torvinet::packet p;
    std::uint8_t command = kAdminDeleteChatMsg;
    admin(true, p, command);
    admin_deleteChatMsgReq(true, p, messageId, teamId);
    return p;
}

TEST(SerializerSocialMessages, WriteTheirFieldsInWireOrderWithTheirTails) {
    const User u = tr::user(1);
    const TournamentPrize cardPrize{tr::cardPrize(), 1, 3};
    const TournamentPrize packPrize{tr::packPrize(CardPackType::EPIC, 1), 2, 10};
    const TournamentPrize coinPrize{tr::currencyPrize(RewardType::COINS, 9), 3, 25};
    const Card card1 = tr::card(1);
    const std::vector<CardPack> packs = {tr::cardPack(2)};
    // One prize of each shape: a card prize with its card, a pack prize with its packs, and coins
    // with neither. The refused collection below gets the same list, which shows that its count of
    // 3 is sent without any prize bytes.
    const std::vector<CollectedPrize> collected = {{cardPrize, card1, {}}, {packPrize, {}, packs}, {coinPrize, {}, {}}};

    // The place of the rank differs between messages: the user's prize list sends count, then
    // rank, while the collection reply sends code, rank, then count. What follows a failure code
    // differs too: team change and creation still carry the user, and a report its message and
    // number.
    const std::vector<Golden> cases = {
        {"chat poll request", written(chatMsgReq, "", 98, 11), ID_CHAT_MSG,
         cat({{0x00}, be<std::uint32_t>(98), be<std::int32_t>(11)})},
        {"chat poll without news: time, empty list, number", written(chatMsgResp, 1700000000000ULL, {}, 11),
         ID_CHAT_MSG, cat({be<std::uint64_t>(1700000000000ULL), {0x00}, be<std::int32_t>(11)})},
        {"moderator delete: sub-command and body in one payload",
         adminDelete(99, 11),
         ID_ADMIN,
         {0x01, 0x00, 0x00, 0x00, 0x63, 0x00, 0x00, 0x00, 0x0B}},
        {"user's prizes: the rank between count and prizes", written(getUserTournamentPrizesResp, {coinPrize}, 17),
         ID_USER_TOURNAMENT_PRIZES, cat({{0x01}, be<std::int32_t>(17), recordBytes(tournamentPrize, coinPrize)})},
        {"prize collection refused: rank and count, no prizes",
         written(collectTournamentPrizeResp, ERR_ERROR, collected, 3), ID_COLLECT_TOURNAMENT_PRIZE,
         cat({{0x02}, be<std::int32_t>(3), {0x03}})},
        {"prize collection: each prize with its card, packs or nothing",
         written(collectTournamentPrizeResp, ERR_SUCCESS, collected, 3), ID_COLLECT_TOURNAMENT_PRIZE,
         cat({{0x00},
              be<std::int32_t>(3),
              {0x03},
              recordBytes(tournamentPrize, cardPrize),
              recordBytes(card, card1),
              recordBytes(tournamentPrize, packPrize),
              recordBytes(cardPacks, packs),
              recordBytes(tournamentPrize, coinPrize)})},
        {"team change keeps the user on failure", written(teamChangeResp, ERR_INVALID, u), ID_TEAM_CHANGE,
         cat({{0x03}, recordBytes(user, u)})},
        {"team creation keeps the user on failure", written(teamCreateResp, ERR_ALREADY, u), ID_TEAM_CREATE,
         cat({{0x04}, recordBytes(user, u)})},
        {"kick reply: the code alone", written(kickTeammateResp, ERR_DENIED), ID_KICK_TEAMMATE, {0x08}},
        {"team details request is empty", written(teamDetailsReq), ID_TEAM_DETAILS, {}},
        {"last tournament request is empty", written(lastCompletedTournamentReq), ID_LAST_COMPLETED_TOURNAMENT, {}},
        {"report keeps message and number on failure", written(userReportResp, ERR_ERROR, tr::chatMsg(), 11),
         ID_USER_REPORT, cat({{0x02}, recordBytes(chatMsg, tr::chatMsg()), be<std::int32_t>(11)})},
        {"leaderboard rows", written(lineEntriesResp, {LineEntry{1, 2, 3, 4, "a", 1, 5, "b"}}), ID_LINE_ENTRIES,
         cat({{0x01}, recordBytes(lineEntry, LineEntry{1, 2, 3, 4, "a", 1, 5, "b"})})},
        {"tournament board request", written(tournamentLeaderboardReq, 8, true), ID_TOURNAMENT_LEADERBOARD,
         cat({be<std::int32_t>(8), {0x01}})},
        {"friends by Facebook id",
         written(facebookFriendsInfoResp, std::map<std::uint64_t, LineEntry>{{7, LineEntry{}}}),
         ID_FACEBOOK_FRIENDS_INFO, cat({{0x01}, be<std::uint64_t>(7), recordBytes(lineEntry, LineEntry{})})},
    };
    for (const Golden& g : cases) {
        EXPECT_EQ(g.packet.id, g.id) << g.label;
        EXPECT_EQ(g.packet.bytes, g.payload) << g.label;
    }
}

TEST(SerializerSocialMessages, EveryCollectedPrizeKeepsItsOwnCardOrPacks) {
    const TournamentPrize first{tr::cardPrize(), 1, 3};
    // Differs from the first prize just in its card and stands right before or after it, so a
    // reader that carried a card over from the previous entry would be caught. The two pack prizes
    // do the same for packs.
    TournamentPrize second = first;
    second.prize.card = tr::cardProto(2);
    const std::vector<CollectedPrize> sent = {{first, tr::card(1), {}},
                                              {second, tr::card(2), {}},
                                              {{tr::packPrize(CardPackType::RARE, 1), 2, 3}, {}, {tr::cardPack(3)}},
                                              {{tr::packPrize(CardPackType::EPIC, 1), 2, 3}, {}, {tr::cardPack(4)}}};
    const torvinet::packet p = written(collectTournamentPrizeResp, ERR_SUCCESS, sent, 3);
    // The starting code and rank differ from the sent ones, so a value the reader skipped would
    // fail the checks.
    const auto [code, prizes, rank] = readFrom(collectTournamentPrizeResp, p.bytes, ERR_UNKNOWN, {}, 0);
    EXPECT_EQ(code, ERR_SUCCESS);
    EXPECT_EQ(rank, 3);
    EXPECT_TRUE(prizes == sent);
}

// The count is 0xFD followed by four bytes of 0xFF, or 4294967295, with no prize bytes behind it.
// The code 0x02 has to stop the reader before it acts on that number, yet the rank ahead of the
// count is still read.
TEST(SerializerSocialMessages, AFailedCollectionReadsNoPrizesWhateverCountItAnnounces) {
    // A count of four billion must neither be trusted nor allocated.
    const auto [code, prizes, rank] =
        readFrom(collectTournamentPrizeResp, cat({{0x02}, be<std::int32_t>(3), {0xFD, 0xFF, 0xFF, 0xFF, 0xFF}}),
                 ERR_SUCCESS, {}, 0);
    EXPECT_EQ(code, ERR_ERROR);
    EXPECT_EQ(rank, 3);
    EXPECT_TRUE(prizes.empty());
}

}  // namespace
