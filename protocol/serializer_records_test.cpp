/*
 * Checks record functions that act as both writer and reader, picked by a bool argument, on whole,
 * cut-off and overstated data. A table pairs functions with sample records and hides the record
 * types behind closures, so two loops can run the same round-trip and truncation checks on all of
 * them. Further tests look at what an incomplete read leaves behind: held values, map entries and
 * element counts. The last one measures written records against the sizes in
 * Serializer::kMinWireSize. A round trip compares a function only with itself, so a field order
 * changed in both directions goes unnoticed here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "protocol/records_test_support.hpp"

namespace {

namespace tr = testing_records;

// The record types differ, so a case keeps only closures without arguments, which lets one vector
// hold them all. Each closure owns its sample and can be called again with the same outcome.
struct RecordCase {
    std::string name;
    // Each returns an empty text when the record behaves, else what went wrong.
    std::function<std::string()> roundTrip;
    std::function<std::string()> truncations;
};

// Takes the sample by value because fn has one signature for both directions and needs a record it
// may change. T must be default-constructible and comparable with ==. That operator alone judges
// the result, so a member it leaves out is not checked.
template <class T, class Fn>
std::string checkRoundTrip(Fn fn, T sample) {
    torvinet::streambuffer b;
    fn(true, b, sample);
    // The read below uses the same buffer and relies on starting at 0.
    if (b.readPos != 0) return "writing moved the read position";
    T back{};
    fn(false, b, back);
    // Checked apart from the values, since a reader that skips a trailing field could still give
    // an equal record when that field holds its default.
    if (b.remaining() != 0) return std::to_string(b.remaining()) + " bytes left unread";
    if (!(back == sample)) return "read value differs from the written one";
    return {};
}

// Reads every proper prefix of the sample's bytes, into a fresh record and into a full one.
template <class T, class Fn>
std::string checkTruncations(Fn fn, T sample) {
    torvinet::streambuffer whole;
    fn(true, whole, sample);
    // Stops short of the full size, which the round trip covers: a record of 3 bytes is read from
    // prefixes of 0, 1 and 2 bytes.
    for (std::size_t k = 0; k < whole.bytes.size(); ++k) {
        // The loop variable is a copy, so a read cannot spoil the sample for the next prefix. The
        // full record is tried as well because its strings and containers already hold something
        // when the data runs out.
        for (T into : {T{}, sample}) {
            torvinet::streambuffer prefix;
            prefix.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + static_cast<std::ptrdiff_t>(k));
            fn(false, prefix, into);
            // Only the position is judged here. What a half-read record holds depends on which
            // fields were cut off and on what it held before, so there is no single expected
            // value.
            if (prefix.readPos > k) return "read past the end of a " + std::to_string(k) + "-byte prefix";
        }
        // This holds for a fresh record only. One that was already filled may keep values the data
        // does not supply, as the fixed-width test below shows.
        if (k == 0) {
            torvinet::streambuffer empty;
            T fresh{};
            fn(false, empty, fresh);
            if (!(fresh == T{})) return "an empty payload did not read as the default record";
        }
    }
    return {};
}

template <class T, class Fn>
RecordCase recordCase(std::string name, Fn fn, T sample) {
    // Both closures copy fn and sample and pass copies on again, so they outlive this call and a
    // check leaves its sample as it was.
    return {std::move(name), [fn, sample] { return checkRoundTrip(fn, sample); },
            [fn, sample] { return checkTruncations(fn, sample); }};
}

// A record added to this list is picked up by both loops. Samples should give fields of the same
// type different values, so that a mix-up shows in the comparison. A map keyed by a field of its
// value needs that field's value as the key here too: the key is rebuilt from the value on
// reading, and another key would not compare equal.
std::vector<RecordCase> allRecords() {
    using namespace Serializer;
    DurationStats duration;
    // The negative entry fails the comparison if the sign is lost on the way.
    duration.values = {1, 2, 3, 4, -5};
    NetworkStats network;
    // 2^50 does not fit in 32 bits; cut down to that width it would come back as 0.
    network.values = {1LL << 50, 0, 7, 8, 9};
    HomeSummary home;
    home.pages = {HomeSummaryPage{1, 2}, HomeSummaryPage{3, 4}, HomeSummaryPage{-5, 6}};
    CatalogCard catalog;
    // Assigns through the base class, so the helper supplies the inherited fields and only the
    // derived record's own field is set by hand.
    static_cast<CardProto&>(catalog) = tr::cardProto(2);
    catalog.owned = 1;
    // The four lists hold different ids, so entries that land in the wrong list are noticed. 70000
    // needs more than 16 bits and -5 needs a sign.
    LotChanges changes;
    changes.removed = {1};
    changes.activated = {2, 3};
    changes.warned = {4};
    changes.completed = {-5, 70000};
    LotDetails details;
    details.values = {-1, 2, 3, 1LL << 62};

    return {
        recordCase("user", user, tr::user(1)),
        recordCase("team", team, tr::team(1)),
        recordCase("lineEntry", lineEntry, LineEntry{1, 2, 3, 4, "name", 1, 5, "second"}),
        recordCase("chatMsg", chatMsg, tr::chatMsg()),
        recordCase("gameCenterData", gameCenterData, tr::gameCenterData()),
        recordCase("semVer", semVer, SemVer{3, 1, 65535}),
        recordCase("durationStatsMap", durationStatsMap, DurationStatsMap{{"a", duration}, {"bb", duration}}),
        recordCase("networkStatsMap", networkStatsMap, NetworkStatsMap{{"net", network}}),
        recordCase("lotBase", lotBase, tr::lotBase(1)),
        recordCase("lotBases", lotBases, std::vector<LotBase>{tr::lotBase(1), tr::lotBase(2)}),
        recordCase("cardProto", cardProto, tr::cardProto(1)),
        recordCase("card", card, tr::card(1)),
        recordCase("cards", cards, std::vector<Card>{tr::card(1), tr::card(2)}),
        recordCase("catalogCard", catalogCard, catalog),
        recordCase("matchup", matchup, tr::matchup(1)),
        recordCase("timedMatchup", timedMatchup, TimedMatchup{"7:30 PM", tr::matchup(1)}),
        recordCase("timedMatchups", timedMatchups, std::vector<TimedMatchup>{{"1", tr::matchup(1)}, {"2", tr::matchup(2)}}),
        recordCase("lot", lot, tr::lot(1)),
        recordCase("lotMap", lotMap, LotMap{{tr::lot(1).lotId, tr::lot(1)}, {tr::lot(2).lotId, tr::lot(2)}}),
        recordCase("lotDetails", Serializer::lotDetails, details),
        recordCase("lotDetailsMap", lotDetailsMap, LotDetailsMap{{5, details}, {-6, details}}),
        recordCase("lotQuick", lotQuick, tr::lotQuick(1)),
        recordCase("lotChanges", lotChanges, changes),
        recordCase("performance", performance, Performance{"2024-01-02", 1, -128}),
        recordCase("performances", performances,
                  std::vector<Performance>{{"2024-01-02", 1, 127}, {"2024-01-03", 0, 0}}),
        recordCase("event", event, tr::event(1)),
        recordCase("matchmakeKey", matchmakeKey, MatchmakeKey{5, GAME_STYLE_FRIENDLY, -9}),
        recordCase("powerup", powerup, Powerup{4, PowerupType::SLOWMO, 600}),
        recordCase("userPowerup", userPowerup, UserPowerup{4, PowerupType::FIFTY_BUCKS}),
        recordCase("gamer", gamer, tr::gamer(1)),
        recordCase("gamerMap", gamerMap, GamerMap{{tr::user(1).id, tr::gamer(1)}, {tr::user(2).id, tr::gamer(2)}}),
        recordCase("playerPick", playerPick, PlayerPick{3, tr::card(3)}),
        recordCase("roundResults", roundResults, tr::game().roundResults),
        recordCase("game", game, tr::game()),
        recordCase("userGameSummary", userGameSummary, tr::userGameSummary(1)),
        recordCase("gameSummary", gameSummary, tr::gameSummary(1)),
        recordCase("crate", crate, tr::crate()),
        recordCase("eventSummary", eventSummary, tr::eventSummary(1)),
        recordCase("eventSummaries", eventSummaries, EventSummaries{{301, tr::eventSummary(1)}, {302, tr::eventSummary(2)}}),
        recordCase("gameGroup", gameGroup, GameGroup{tr::waitingUser(1), tr::waitingUser(2)}),
        recordCase("homeSummary", homeSummary, home),
        recordCase("homeSummaryDetails", homeSummaryDetails, HomeSummaryDetails{8, -9, {tr::lotQuick(1)}}),
        recordCase("period", period, Period{7, 3, "Season", 1}),
        recordCase("rewards", Serializer::rewards, tr::rewards()),
        recordCase("challengeRewardsMap", challengeRewardsMap,
                  ChallengeRewardsMap{{UserRank::ROOKIE, tr::rewards()}, {UserRank::GOAT, Rewards{{RewardType::COINS, 1}}}}),
        recordCase("anyPrize card", anyPrize, tr::cardPrize()),
        recordCase("anyPrize packs", anyPrize, tr::packPrize(CardPackType::LEGENDARY, 3)),
        recordCase("anyPrize coins", anyPrize, tr::currencyPrize(RewardType::COINS, 500)),
        recordCase("anyPrize stacks", anyPrize, tr::currencyPrize(RewardType::STACKS, 50)),
        recordCase("tournamentPrize", tournamentPrize, TournamentPrize{tr::packPrize(CardPackType::RARE, 2), 4, 10}),
        recordCase("cardPack", cardPack, tr::cardPack(1)),
        recordCase("cardPacks", cardPacks, std::vector<CardPack>{tr::cardPack(1), tr::cardPack(3)}),
        recordCase("cardPackSlot", cardPackSlot, CardPackSlot{2, 0, 1, 3600, tr::cardPack(1)}),
        recordCase("cardPackSlots", cardPackSlots,
                  std::vector<CardPackSlot>{{1, 1, 0, 0, {}}, {2, 0, 0, 0, tr::cardPack(2)}, {3, 0, 1, 60, tr::cardPack(3)}}),
        recordCase("cardPackOffer", cardPackOffer, CardPackOffer{6, 3, CardPackType::UNCOMMON, 900, 7200, 2}),
        recordCase("trainingSlot", trainingSlot, tr::trainingSlot(1)),
        recordCase("trainingSlotMap", trainingSlotMap,
                  TrainingSlotMap{{1, tr::trainingSlot(1)}, {2, tr::trainingSlot(2)}}),
        recordCase("tournamentTier", tournamentTier, TournamentTier{2, "Silver", -1, 5, 300}),
        recordCase("tournament", tournament, tr::tournament()),
        recordCase("tournamentLineEntry", tournamentLineEntry, TournamentLineEntry{10, 2, 1001, "name"}),
    };
}

// An empty text means success, so comparing with "" makes gtest print the reason next to the
// record's name. EXPECT rather than ASSERT lets the remaining records run after a failure.
TEST(SerializerRecords, EveryRecordReadsBackWhatWasWritten) {
    for (const RecordCase& c : allRecords()) EXPECT_EQ(c.roundTrip(), "") << c.name;
}

TEST(SerializerRecords, EveryTruncationReadsWithinTheDataAndEmptyReadsAsDefault) {
    for (const RecordCase& c : allRecords()) EXPECT_EQ(c.truncations(), "") << c.name;
}

// Writes the sample, drops cutFromEnd bytes and reads the rest over into, whose starting values
// show which fields the read left alone. cutFromEnd must not exceed the written size, as the
// unsigned subtraction would wrap round to a huge length.
template <class T>
T readPrefix(void (*fn)(bool, torvinet::streambuffer&, T&), T sample, std::size_t cutFromEnd, T into) {
    torvinet::streambuffer b;
    fn(true, b, sample);
    b.bytes.resize(b.bytes.size() - cutFromEnd);
    fn(false, b, into);
    return into;
}

TEST(SerializerRecords, FixedWidthFieldsTheDataDoesNotHoldKeepTheirValues) {
    // These values are markers: finding them again after the read shows that the field was not
    // touched.
    Card held;
    held.xp = -1;
    held.coolDown = -2;
    held.training = 3;
    // Cut inside the XP: the XP and everything after it stay as held.
    const Card card = readPrefix(Serializer::card, tr::card(1), 4 + 8 + 2, held);
    EXPECT_EQ(card.cardId, tr::card(1).cardId);
    EXPECT_EQ(card.level, tr::card(1).level);
    // Some of the XP's bytes are in the data, yet the field keeps -1 rather than take a number
    // made from part of them.
    EXPECT_EQ(card.xp, -1);
    EXPECT_EQ(card.coolDown, -2);
    EXPECT_EQ(card.training, 3u);

    LineEntry heldEntry;
    heldEntry.userId = 42;
    // lineEntry puts userId last, so cutting one byte damages that field alone, while number just
    // before it still arrives whole.
    const LineEntry entry = readPrefix(Serializer::lineEntry, LineEntry{1, 2, 3, 4, "n", 1, 5, "s"}, 1, heldEntry);
    EXPECT_EQ(entry.number, 5);
    EXPECT_EQ(entry.userId, 42);
}

TEST(SerializerRecords, ElementsTheDataDoesNotHoldAreNotAddedToKeyedMaps) {
    LotMap single{{tr::lot(1).lotId, tr::lot(1)}};
    torvinet::streambuffer b;
    Serializer::lotMap(true, b, single);
    // Counts below 0xFB take a single byte, so this byte is the whole count.
    b.bytes[0] = 2;  // announces a second lot that is not there
    // Lot 99 is not in the data and must be gone afterwards: this read replaces the map's
    // contents. The announced second lot must not turn up as a default entry either.
    LotMap back{{99, tr::lot(9)}};
    Serializer::lotMap(false, b, back);
    EXPECT_EQ(back, single);
}

// Reads a container record from a hostile payload and gives its element count.
template <class T>
std::size_t hostileRead(void (*fn)(bool, torvinet::streambuffer&, T&), std::size_t (*size)(const T&)) {
    // The first five bytes form the count, as 0xFD announces four more, which leaves three zero
    // bytes for elements. The caller passes the size function because a record such as LotChanges
    // is measured by one of its lists.
    torvinet::streambuffer b;
    b.bytes = {0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00};  // 2^32 - 1 elements in three bytes
    T v{};
    fn(false, b, v);
    return size(v);
}

TEST(SerializerRecords, HostileCountsNeverOutgrowTheData) {
    // T is spelled out because a lambda converts to the function pointer parameter only when T is
    // not deduced from it.
    const std::size_t sizes[] = {
        hostileRead<std::vector<Card>>(Serializer::cards, [](const std::vector<Card>& v) { return v.size(); }),
        hostileRead<GamerMap>(Serializer::gamerMap, [](const GamerMap& v) { return v.size(); }),
        hostileRead<EventSummaries>(Serializer::eventSummaries, [](const EventSummaries& v) { return v.size(); }),
        hostileRead<LotChanges>(Serializer::lotChanges, [](const LotChanges& v) { return v.activated.size(); }),
        hostileRead<Rewards>(Serializer::rewards, [](const Rewards& v) { return v.size(); }),
    };
    // An element takes at least one byte, so three bytes cannot hold more than three. It is an
    // upper bound because larger elements may not fit even once.
    for (std::size_t n : sizes) EXPECT_LE(n, 3u);
}

// The smallest form of a vector element against the size its readers count on: a stated size above
// a real record's would cut honest replies short, one below it would let hostile counts cost more.
struct MinWireCase {
    std::string name;
    std::size_t stated;
    std::size_t smallest;  // bytes of the record at its shortest
    std::size_t sample;    // bytes of an ordinary record
};

// Gets both sizes by really writing the records, so a field added to fn shows up as a mismatch
// until kMinWireSize<T> is changed with it.
template <class T>
MinWireCase minWire(std::string name, void (*fn)(bool, torvinet::streambuffer&, T&), T smallest, T sample) {
    // Takes its record by value, since fn wants one it may change even when writing.
    auto size = [fn](T v) {
        torvinet::streambuffer b;
        fn(true, b, v);
        return b.bytes.size();
    };
    return {std::move(name), Serializer::kMinWireSize<T>, size(smallest), size(sample)};
}

TEST(SerializerRecords, VectorElementsStateTheirSmallestWireSize) {
    using namespace Serializer;
    // The other cases pass a default-constructed record as the smallest; the pack slot's shortest
    // form is spelled out by hand instead.
    const CardPackSlot emptySlot{3, 1, 0, 0, {}};
    const MinWireCase cases[] = {
        minWire("team", team, Team{}, tr::team(1)),
        minWire("user", user, User{}, tr::user(1)),
        minWire("lineEntry", lineEntry, LineEntry{}, LineEntry{1, 2, 3, 4, "name", 1, 5, "second"}),
        minWire("chatMsg", chatMsg, ChatMsg{}, tr::chatMsg()),
        minWire("lotBase", lotBase, LotBase{}, tr::lotBase(1)),
        minWire("cardProto", cardProto, CardProto{}, tr::cardProto(1)),
        minWire("card", card, Card{}, tr::card(1)),
        minWire("catalogCard", catalogCard, CatalogCard{}, CatalogCard{}),
        minWire("matchup", matchup, Matchup{}, tr::matchup(1)),
        minWire("timedMatchup", timedMatchup, TimedMatchup{}, TimedMatchup{"7:30 PM", tr::matchup(1)}),
        minWire("lotQuick", lotQuick, LotQuick{}, tr::lotQuick(1)),
        minWire("performance", performance, Performance{}, Performance{"2024-01-02", 1, -128}),
        minWire("event", event, Event{}, tr::event(1)),
        minWire("userPowerup", userPowerup, UserPowerup{}, UserPowerup{4, PowerupType::FIFTY_BUCKS}),
        minWire("playerPick", playerPick, PlayerPick{}, PlayerPick{3, tr::card(3)}),
        minWire("gameSummary", gameSummary, GameSummary{}, tr::gameSummary(1)),
        minWire("anyPrize", anyPrize, AnyPrize{}, tr::cardPrize()),
        minWire("tournamentPrize", tournamentPrize, TournamentPrize{}, TournamentPrize{tr::cardPrize(), 4, 10}),
        minWire("cardPack", cardPack, CardPack{}, tr::cardPack(1)),
        minWire("cardPackSlot", cardPackSlot, emptySlot, CardPackSlot{2, 0, 1, 3600, tr::cardPack(1)}),
        minWire("cardPackOffer", cardPackOffer, CardPackOffer{}, CardPackOffer{6, 3, CardPackType::UNCOMMON, 900, 7200, 2}),
        minWire("tournamentTier", tournamentTier, TournamentTier{}, TournamentTier{2, "Silver", -1, 5, 300}),
        minWire("tournamentLineEntry", tournamentLineEntry, TournamentLineEntry{}, TournamentLineEntry{10, 2, 1001, "n"}),
    };
    for (const MinWireCase& c : cases) {
        // Equality is needed because a stated size that is off in either direction does harm.
        EXPECT_EQ(c.smallest, c.stated) << c.name;
        // Backs up the choice of smallest record: an ordinary record shorter than the stated size
        // would prove that the other one was not the shortest form.
        EXPECT_GE(c.sample, c.stated) << c.name;
    }
    // Elements without a function of their own: a seat of a game group, a round of results.
    torvinet::streambuffer group;
    // Parentheses make a list of one default element. Its count of 1 takes one byte, which is the
    // 1 added to the element's size below.
    GameGroup oneSeat(1);
    gameGroup(true, group, oneSeat);
    EXPECT_EQ(group.bytes.size(), 1 + kMinWireSize<WaitingUser>);
    torvinet::streambuffer rounds;
    // The element type is taken from the container, so the expected size follows if RoundResults
    // changes what it holds.
    RoundResults oneRound(1);
    roundResults(true, rounds, oneRound);
    EXPECT_EQ(rounds.bytes.size(), 1 + kMinWireSize<RoundResults::value_type>);
}

}  // namespace
