/*
 * Pins the wire form of contest messages and the rule that a refusal does not touch the values
 * after it. The first test compares written packets with hand-assembled payloads, covering both
 * outcomes for bids, weapons and saved pick games. The second reads a refused bid with surplus
 * bytes behind it. Nested records such as events and cards are expected through recordBytes(), so
 * their inner layout is not what is checked here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/serializer_messages_testing.hpp"

namespace {

namespace tr = testing_records;
using namespace Serializer;
using namespace testing_messages;

// Some rows are chosen for their values. Progress 0x0201 goes as 02 01, which shows the byte
// order. LotChanges{{4}, {1}, {2}, {3}} comes out as 1, 2, 3, 4, so the struct's first set is
// written last. In the lineup row, 01 01 02 is the true flag, a map of one entry and its level,
// followed by four bytes for the wins; the games per level use only two bytes for their number.
TEST(SerializerContestMessages, WriteTheirFieldsInWireOrderWithTheirTails) {
    // The bidder, lot and amount common to both bid replies. The two rows then differ only in the
    // code before it and the price after it, though both are handed price 41.
    const Bytes bidHead = cat({be<std::int32_t>(1001), be<std::int32_t>(501), be<std::int32_t>(36)});
    const Card card1 = tr::card(1);
    // Used beside an empty Event{} in the list row; the empty one is expected as nothing but four
    // zero bytes.
    const Event ev = tr::event(1);

    const std::vector<Golden> cases = {
        {"event list request is empty", written(availableEventsReq), ID_AVAILABLE_EVENTS, {}},
        {"no events: the count, then the progress",
         written(availableEventsResp, {}, 0x0201),
         ID_AVAILABLE_EVENTS,
         {0x00, 0x02, 0x01}},
        {"events: the progress between count and events", written(availableEventsResp, {ev, Event{}}, 7),
         ID_AVAILABLE_EVENTS, cat({{0x02}, be<std::uint16_t>(7), recordBytes(event, ev), be<std::int32_t>(0)})},
        {"refused bid: code and three numbers", written(bidResp, static_cast<BidRespCode>(3), 1001, 501, 36, 41),
         ID_BID, cat({{0x03}, bidHead})},
        {"accepted bid: and the next price", written(bidResp, BidRespCode::ACCEPTED, 1001, 501, 36, 41), ID_BID,
         cat({{0x00}, bidHead, be<std::int32_t>(41)})},
        {"bid request", written(bidReq, 501, 36), ID_BID, cat({be<std::int32_t>(501), be<std::int32_t>(36)})},
        {"refused weapon ends after the type played",
         written(playPowerupResp, 1001, PowerupResp::REFUSED, PowerupType::SLOWMO, 600, PowerupType::BOOST),
         ID_PLAY_POWERUP, cat({be<std::int32_t>(1001), {0x02, 0x04}})},
        {"played weapon: value and new card on deck",
         written(playPowerupResp, 1001, PowerupResp::PLAYED_NO_EFFECT, PowerupType::SLOWMO, 600, PowerupType::BOOST),
         ID_PLAY_POWERUP, cat({be<std::int32_t>(1001), {0x01, 0x04}, be<std::int32_t>(600), {0x05}})},
        {"weapon request", written(playPowerupReq, PowerupType::PICKPOCKET, 1002), ID_PLAY_POWERUP,
         cat({{0x03}, be<std::int32_t>(1002)})},
        {"no lot changes: four empty sets", written(lotChanges, LotChanges{}), ID_LOT_CHANGES, {0, 0, 0, 0}},
        {"lot changes: removed last", written(lotChanges, LotChanges{{4}, {1}, {2}, {3}}), ID_LOT_CHANGES,
         cat({{0x01},
              be<std::int32_t>(1),
              {0x01},
              be<std::int32_t>(2),
              {0x01},
              be<std::int32_t>(3),
              {0x01},
              be<std::int32_t>(4)})},
        {"cool-down reply: the card first, also on failure", written(removeCooldownResp, card1, ERR_INSUFFICIENT),
         ID_REMOVE_COOLDOWN, cat({recordBytes(card, card1), {0x07}})},
        {"draft over: the id alone", written(gameOver), ID_GAME_OVER, {}},
        {"energy", written(energyChange, EnergyChange{1001, 7}), ID_ENERGY_CHANGE, cat({be<std::int32_t>(1001), {7}})},
        {"lot clock", written(lotTimeRemaining, 501, 15000), ID_LOT_TIME_REMAINING,
         cat({be<std::int32_t>(501), be<std::int64_t>(15000)})},
        {"matchmaking keeps its group on failure",
         written(matchmakeResp, ERR_UNAVAILABLE, GameGroup{tr::waitingUser(1)}), ID_MATCHMAKE,
         cat({{0x05}, recordBytes(gameGroup, GameGroup{tr::waitingUser(1)})})},
        {"matchmaking request: key, sets, level",
         written(matchmakeReq, MatchmakeKey{301, GAME_STYLE_EXHIBITION, 0}, IdSet{1}, IdSet{}, UserRank::ELITE),
         ID_MATCHMAKE,
         cat({be<std::int32_t>(301), {0x01}, be<std::int32_t>(0), {0x01}, be<std::int32_t>(1), {0x00, 0x04}})},
        {"pick game saved: the match number", written(saveOfflineGameResp, ERR_SUCCESS, 12), ID_SAVE_OFFLINE_GAME,
         cat({{0x00}, be<std::int32_t>(12)})},
        {"pick game not saved: the code alone",
         written(saveOfflineGameResp, ERR_ERROR, 12),
         ID_SAVE_OFFLINE_GAME,
         {0x02}},
        {"lineup data: event, lot maps, cards, flag, wins by level",
         written(preselectResp, ev, {}, {}, {card1}, true, LevelWins{{UserRank::PRO, 2}}), ID_PRESELECT,
         cat({recordBytes(event, ev),
              {0x00, 0x00},
              recordBytes(cards, {card1}),
              {0x01, 0x01, 0x02},
              be<std::int32_t>(2)})},
        {"games per level", written(userEventGamesResp, 301, LevelGames{{UserRank::MVP, 3}}), ID_USER_EVENT_GAMES,
         cat({be<std::int32_t>(301), {0x01, 0x05}, be<std::uint16_t>(3)})},
        {"performance chart", written(lotPerformancesResp, LotChart{501, {{"d", 0, 0}}}), ID_LOT_PERFORMANCES,
         cat({be<std::int32_t>(501), {0x01}, str("d"), {0x00}})},
    };
    for (const Golden& g : cases) {
        // Ids are compared apart from the bytes because messages such as draft over have an empty
        // payload and are told apart by id alone.
        EXPECT_EQ(g.packet.id, g.id) << g.label;
        // The label names the failing row, and EXPECT lets the remaining rows run after a
        // mismatch.
        EXPECT_EQ(g.packet.bytes, g.payload) << g.label;
    }
}

TEST(SerializerContestMessages, ARefusalLeavesTheTailAsItWas) {
    // The payload carries 99 where an accepted bid would have its next price, and the price starts
    // at -1. Reading on past the refusal would therefore change -1 to 99, whereas a payload that
    // simply ended there could hide the mistake.
    const auto bid = readFrom(
        bidResp,
        cat({{0x03}, be<std::int32_t>(1001), be<std::int32_t>(501), be<std::int32_t>(36), be<std::int32_t>(99)}),
        BidRespCode::ACCEPTED, 0, 0, 0, -1);
    // A refusal code without a name arrives unchanged; it is not folded into the value used for
    // missing codes.
    EXPECT_EQ(std::get<0>(bid), static_cast<BidRespCode>(3));
    // The amount stands before the optional part, so it is read for a refused bid too.
    EXPECT_EQ(std::get<3>(bid), 36);
    EXPECT_EQ(std::get<4>(bid), -1);
}

}  // namespace
