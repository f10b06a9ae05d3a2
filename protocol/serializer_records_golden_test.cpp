/*
 * Pins the byte layout of the shared records by comparing what is written with bytes spelled out
 * by hand, and in many tests by reading those bytes back as well. The expected bytes come from
 * small local helpers and not from the record functions, so a changed order, width or tail shows
 * up here. Some tests cover what must not travel, such as local flags, and others what must
 * survive a read, such as fields behind an early end or reward amounts already held.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/records_test_support.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Takes the highest byte first by shifting right 8 bits less each turn: 3600 at width 8 gives six
// zero bytes, then 0x0E and 0x10. The width may be at most 8.
Bytes be(std::uint64_t v, int width) {
    Bytes out;
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}
Bytes i32(std::int32_t v) { return be(static_cast<std::uint32_t>(v), 4); }
Bytes i64(std::int64_t v) { return be(static_cast<std::uint64_t>(v), 8); }
Bytes str(const std::string& s) {  // short texts only: one length byte
    Bytes out(s.begin(), s.end());
    out.insert(out.begin(), static_cast<std::uint8_t>(s.size()));
    return out;
}

template <class T>
using RecordFn = void (*)(bool, torvinet::streambuffer&, T&);

// Takes the record by value because the record functions need a reference they may change, even
// when writing. The constant samples of the tests can be passed this way.
template <class T>
Bytes written(RecordFn<T> fn, T v) {
    torvinet::streambuffer b;
    fn(true, b, v);
    return b.bytes;
}

// `into` is the state before the read, which lets a test show which fields a short record leaves
// alone. The check for remaining bytes catches a reader that stops too early even when the fields
// it did read are right.
template <class T>
T readFrom(RecordFn<T> fn, Bytes bytes, std::type_identity_t<T> into = T{}) {
    torvinet::streambuffer b;
    b.bytes = std::move(bytes);
    fn(false, b, into);
    EXPECT_EQ(b.remaining(), 0u);
    return into;
}

// The numbers and names all differ, so two swapped fields cannot give the same bytes.
LotBase smallLotBase() {
    LotBase v;
    v.lotId = 1;
    v.teamId = 2;
    v.firstName = "A";
    v.lastName = "B";
    v.tier = static_cast<PlayerTier>(3);
    v.position = PlayerPosition::FORWARD;
    v.flags = 4;
    return v;
}
const Bytes kSmallLotBase = cat({i32(1), i32(2), str("A"), str("B"), {0x03, 0x02, 0x04}});

CardProto smallCardProto() {
    CardProto v;
    v.protoId = 9;
    v.secondValue = 8;
    v.teamAbbreviation = "T";
    v.unlockRank = UserRank::PRO;
    v.athlete = smallLotBase();
    return v;
}
// Must stay below `kSmallLotBase`: constants in one file are initialised from top to bottom, and
// this one copies the other's bytes.
const Bytes kSmallCardProto = cat({i32(9), i32(8), str("T"), {0x02}, kSmallLotBase});

// The user id is 4, fourth in the record but behind everything else on the wire; the second text
// likewise moves ahead of the 5.
TEST(SerializerGolden, LineEntrySendsUserIdLast) {
    const LineEntry entry{1, 2, 3, 4, "nm", 1, 5, "s2"};
    const Bytes expected = cat({i32(1), i32(2), i32(3), str("nm"), {0x01}, str("s2"), i32(5), i32(4)});
    EXPECT_EQ(written(Serializer::lineEntry, entry), expected);
    EXPECT_EQ(readFrom(Serializer::lineEntry, expected), entry);
}

TEST(SerializerGolden, CardSendsXpBeforeCoolDown) {
    Card c;
    // Assigns just the base part of the card, leaving the card's own fields to be set below.
    static_cast<CardProto&>(c) = smallCardProto();
    // Above the signed 32-bit range, so the id has to survive as an unsigned number.
    c.cardId = 0xA0000001u;
    c.level = 30;
    c.coolDown = 3600;
    c.xp = 77;
    c.training = 1;
    const Bytes expected = cat({kSmallCardProto, be(0xA0000001u, 4), {30}, i32(77), i64(3600), be(1, 4)});
    EXPECT_EQ(written(Serializer::card, c), expected);
    EXPECT_EQ(readFrom(Serializer::card, expected), c);
}

// Each list holds one id of its own, so a list sent in the wrong place changes the bytes. An empty
// record is four zero counts.
TEST(SerializerGolden, LotChangesSendsRemovedLast) {
    LotChanges changes;
    changes.removed = {1};
    changes.activated = {2};
    changes.warned = {3};
    changes.completed = {4};
    const Bytes expected = cat({{1}, i32(2), {1}, i32(3), {1}, i32(4), {1}, i32(1)});
    EXPECT_EQ(written(Serializer::lotChanges, changes), expected);
    EXPECT_EQ(readFrom(Serializer::lotChanges, expected), changes);
    EXPECT_EQ(written(Serializer::lotChanges, LotChanges{}), (Bytes{0, 0, 0, 0}));
}

TEST(SerializerGolden, LotSendsOnlyTheNextBidPriceOfItsAuctionState) {
    Lot l;
    static_cast<LotBase&>(l) = smallLotBase();
    l.matchup = Matchup{"X", "@", "Y", 5, 6};
    // Status, current bid and high bidder are set to nonzero values so that they would show up in
    // the bytes if they were sent. Reading into a fresh lot then has to leave them at 0.
    l.status = Lot::kStatusOnAuction;
    l.currentBid = 40;
    l.nextBidPrice = 45;
    l.highBidder = 1001;
    const Bytes expected = cat({kSmallLotBase, str("X"), str("@"), str("Y"), i32(5), i32(6), i32(45)});
    EXPECT_EQ(written(Serializer::lot, l), expected);
    const Lot back = readFrom(Serializer::lot, expected);
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.currentBid, 0);
    EXPECT_EQ(back.highBidder, 0);
    EXPECT_EQ(back.nextBidPrice, 45);
}

// The gamer and the lot follow their counts directly, while the lot details have the key 7 in
// front of their four 64-bit values. The final zero is the count of round results.
TEST(SerializerGolden, GameSendsGamersBeforeLotsAndKeepsWeaponsLocal) {
    Game g;
    g.style = GAME_STYLE_EXHIBITION;
    g.gameId = 9;
    Gamer gamer;
    gamer.user.id = 5;
    g.gamers = {{5, gamer}};
    Lot l;
    l.lotId = 7;
    l.nextBidPrice = 3;
    g.lots = {{7, l}};
    LotDetails details;
    details.values = {1, 2, 3, 4};
    g.lotDetails = {{7, details}};
    g.powerups = {Powerup{5, PowerupType::FREEZEOUT, 6}};

    const Bytes noTeam = cat({i32(0), i32(0), str(""), i32(0)});
    const Bytes user5 = cat({i32(5), str(""), i32(0), noTeam, {0x00}, {0x00}});
    const Bytes gamer5 = cat({user5, i32(0), {0, 0}, {0x00}, {0x00}, {0x00}, {0x00}, {0x00}, {0x00}, {0x00}});
    const Bytes lot7 = cat({i32(7), i32(0), str(""), str(""), {0, 0, 0}, str(""), str(""), str(""), i32(0), i32(0), i32(3)});
    const Bytes expected = cat({i32(0), {0x01}, i32(9), {1}, gamer5, {1}, lot7, {1}, i32(7), i64(1), i64(2), i64(3), i64(4),
                                {0x00}});
    EXPECT_EQ(written(Serializer::game, g), expected);

    Game back = readFrom(Serializer::game, expected);
    EXPECT_TRUE(back.powerups.empty());
    // Powerups are the one expected difference; putting them back lets a single comparison cover
    // the other fields.
    back.powerups = g.powerups;
    EXPECT_EQ(back, g);
}

// With an event id of 0 and no users the summary is 18 bytes: 4 for the id, 1 for the style, 4 for
// the event, 8 for the time and 1 for the count. The flag would make it longer.
TEST(SerializerGolden, GameSummaryKeepsItsLocalFlagLocal) {
    GameSummary s;
    s.gameId = 3;
    s.style = GAME_STYLE_TUTORIAL;
    s.time = 10;
    s.localFlag = 1;
    EXPECT_EQ(written(Serializer::gameSummary, s), cat({i32(3), {0x03}, i32(0), i64(10), {0x00}}));
}

// Points are sent as a 32-bit number scaled by 65536: 1.5 becomes 98304, which is 0x00018000. The
// place goes ahead of them, after the empty lot list.
TEST(SerializerGolden, UserGameSummaryPointsTravelAsFixedPoint) {
    UserGameSummary s;
    s.user.id = 1;
    s.points = 1.5f;
    s.place = 2;
    s.mark = 1;
    s.challengeLevel = UserRank::HOF;
    const Bytes user1 = cat({i32(1), str(""), i32(0), i32(0), i32(0), str(""), i32(0), {0x00}, {0x00}});
    EXPECT_EQ(written(Serializer::userGameSummary, s),
              cat({user1, {0x00}, {0x02}, {0x00, 0x01, 0x80, 0x00}, i32(1), {0x00}, {0x09}}));
}

// The 99 and the flag leave no trace in the bytes. The last zero is the count of the empty free
// agent list, which is sent even with nothing in it.
TEST(SerializerGolden, WaitingUserKeepsItsLocalValues) {
    WaitingUser seat;
    seat.user.id = 2;
    seat.cardIds = {4};
    seat.value = 99;
    seat.flag = 1;
    const Bytes user2 = cat({i32(2), str(""), i32(0), i32(0), i32(0), str(""), i32(0), {0x00}, {0x00}});
    EXPECT_EQ(written(Serializer::gameGroup, GameGroup{seat}), cat({{1}, user2, {1}, i32(4), {0}}));
}

// A count of 300 does not fit in one byte, so 0xFC announces a 16-bit number: 0x01 and 0x2C make
// 256 + 44. A level of 0 takes a single byte, as the other users here show.
TEST(SerializerGolden, UserModeratorLevelIsACount) {
    User u;
    u.id = 1;
    u.moderatorLevel = 300;
    EXPECT_EQ(written(Serializer::user, u),
              cat({i32(1), str(""), i32(0), i32(0), i32(0), str(""), i32(0), {0x00}, {0xFC, 0x01, 0x2C}}));
}

// A zero id hides the name and period when writing. When reading, it changes the id alone and the
// held event keeps its old name, period and time.
TEST(SerializerGolden, EventEndsAfterAnIdOfZero) {
    Event none;
    none.name = "ignored";
    none.period = 7;
    EXPECT_EQ(written(Serializer::event, none), i32(0));

    const Event held{5, "kept", 1, 7, 99, 1};
    Event back = readFrom(Serializer::event, i32(0), held);
    EXPECT_EQ(back.id, 0);
    EXPECT_EQ(back.name, "kept");
    EXPECT_EQ(back.period, 7);
    EXPECT_EQ(back.time, 99);

    // The time of -5 checks that negative values keep their sign over the full eight bytes.
    const Event full{2, "d", 1, 7, -5, 3};
    const Bytes expected = cat({i32(2), str("d"), {0x01}, i32(7), i64(-5), {0x03}});
    EXPECT_EQ(written(Serializer::event, full), expected);
    EXPECT_EQ(readFrom(Serializer::event, expected), full);
}

// Kind 5 and value 6 are set but must not be sent for a crate of type NONE.
TEST(SerializerGolden, CrateEndsAfterATypeOfZero) {
    EXPECT_EQ(written(Serializer::crate, Crate{CrateType::NONE, 5, 6}), Bytes{0x00});
    const Crate full{CrateType::CASE, 1, 9};
    EXPECT_EQ(written(Serializer::crate, full), (Bytes{0x02, 0x01, 0x09}));
    EXPECT_EQ(readFrom(Serializer::crate, Bytes{0x02, 0x01, 0x09}), full);
}

TEST(SerializerGolden, CardPackSlotTails) {
    const CardPack pack{UserRank::ROOKIE, CardPackType::RARE, {}, {}};
    const Bytes packBytes{0x00, 0x00, 0x00, 0x00};
    struct Case {
        const char* name;
        CardPackSlot slot;
        Bytes wire;
    };
    // The empty slot is also marked as timed, which shows that the empty flag is decided first and
    // nothing follows it. The untimed slot holds a time of 60 that must stay behind.
    const Case cases[] = {
        {"empty", CardPackSlot{3, 1, 1, 60, pack}, cat({i32(3), {0x01}})},
        {"untimed", CardPackSlot{3, 0, 0, 60, pack}, cat({i32(3), {0x00}, packBytes, {0x00}})},
        {"timed", CardPackSlot{3, 0, 1, 60, pack}, cat({i32(3), {0x00}, packBytes, {0x01}, i64(60)})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(Serializer::cardPackSlot, c.slot), c.wire) << c.name;
        const CardPackSlot back = readFrom(Serializer::cardPackSlot, c.wire);
        EXPECT_EQ(back.slotId, 3) << c.name;
        // A fresh slot starts with a time of 0, so 60 appears just for the slot that is both
        // filled and timed.
        EXPECT_EQ(back.time, c.slot.timed && !c.slot.empty ? 60 : 0) << c.name;
    }
}

TEST(SerializerGolden, AnyPrizeIsLedByItsType) {
    namespace tr = testing_records;
    AnyPrize card;
    card.card = smallCardProto();
    card.cardExtra = 6;
    card.amount = 1;
    struct Case {
        const char* name;
        AnyPrize sent;
        Bytes wire;
        // Kept apart from `sent` because not every prize survives the trip: tickets go out as type
        // 0x05 without naming the currency and come back as NONE with the amount 10.
        AnyPrize read;
    };
    const Case cases[] = {
        {"card", card, cat({{0x00}, kSmallCardProto, {0x06}, i32(1)}), card},
        {"packs", tr::packPrize(CardPackType::UNCOMMON, 2), cat({{0x01, 0x01}, i32(2)}),
         tr::packPrize(CardPackType::UNCOMMON, 2)},
        {"coins", tr::currencyPrize(RewardType::COINS, 500), cat({{0x02}, i32(500)}),
         tr::currencyPrize(RewardType::COINS, 500)},
        {"stacks", tr::currencyPrize(RewardType::STACKS, 50), Bytes{0x03, 0x00, 0x00, 0x00, 0x32},
         tr::currencyPrize(RewardType::STACKS, 50)},
        {"tickets", tr::currencyPrize(RewardType::TICKETS, 10), cat({{0x05}, i32(10)}),
         tr::currencyPrize(RewardType::NONE, 10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(Serializer::anyPrize, c.sent), c.wire) << c.name;
        EXPECT_EQ(readFrom(Serializer::anyPrize, c.wire), c.read) << c.name;
    }
    // A type this client does not know carries only the amount.
    EXPECT_EQ(readFrom(Serializer::anyPrize, cat({{0x04}, i32(8)})), tr::currencyPrize(RewardType::NONE, 8));
}

// The 9 is dropped because the performance was not played. A played value is one signed byte, so
// -2 travels as 0xFE.
TEST(SerializerGolden, PerformanceValueOnlyWhenPlayed) {
    EXPECT_EQ(written(Serializer::performance, Performance{"d", 0, 9}), cat({str("d"), {0x00}}));
    EXPECT_EQ(written(Serializer::performance, Performance{"d", 1, -2}), cat({str("d"), {0x01, 0xFE}}));
    EXPECT_EQ(readFrom(Serializer::performance, cat({str("d"), {0x01, 0xFE}})).value, -2);
}

// The second text leads the record because it decides whether the rest follows. When it is empty,
// its length byte of 0 is the whole message, even though the other fields are filled.
TEST(SerializerGolden, GameCenterDataEndsAfterAnEmptySecondText) {
    GameCenterData none = testing_records::gameCenterData();
    none.text2.clear();
    EXPECT_EQ(written(Serializer::gameCenterData, none), Bytes{0x00});

    const GameCenterData full{"a", {0x01}, {}, 2, "b", "c"};
    const Bytes expected = cat({str("b"), str("a"), {0x01, 0x01}, {0x00}, i64(2), str("c")});
    EXPECT_EQ(written(Serializer::gameCenterData, full), expected);
    EXPECT_EQ(readFrom(Serializer::gameCenterData, expected), full);
}

TEST(SerializerGolden, RewardsKeepAmountsAlreadyHeld) {
    // One entry: the count 1, the key 0x02 for coins, then 20 as a 32-bit amount.
    const Bytes coins20{0x01, 0x02, 0x00, 0x00, 0x00, 0x14};
    EXPECT_EQ(written(Serializer::rewards, Rewards{{RewardType::COINS, 20}}), coins20);
    EXPECT_EQ(readFrom(Serializer::rewards, coins20, Rewards{{RewardType::COINS, 7}}), (Rewards{{RewardType::COINS, 7}}));
    EXPECT_EQ(readFrom(Serializer::rewards, coins20, Rewards{{RewardType::STACKS, 1}}),
              (Rewards{{RewardType::STACKS, 1}, {RewardType::COINS, 20}}));
}

// 65535 is the largest number a part can hold and must come back without turning negative.
TEST(SerializerGolden, SemVerIsThreeSixteenBitNumbers) {
    EXPECT_EQ(written(Serializer::semVer, kClientProtocolVersion), (Bytes{0x00, 0x03, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(readFrom(Serializer::semVer, Bytes{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x0C}), (SemVer{65535, 0, 12}));
}

// Rank byte 0x0B matches no known rank, so the field keeps its default. Reading still goes on, and
// the type 0x05 behind it arrives as EPIC.
TEST(SerializerGolden, UnknownRankInARecordLeavesTheDefault) {
    CardPack pack = readFrom(Serializer::cardPack, Bytes{0x0B, 0x05, 0x00, 0x00});
    EXPECT_EQ(pack.rank, UserRank::ROOKIE);
    EXPECT_EQ(pack.type, CardPackType::EPIC);
}

}  // namespace
