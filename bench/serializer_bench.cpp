// Decode and encode rates of the largest replies, in records per second: a deck of 500 cards, an
// auction start with 2 gamers and 30 lots, a leaderboard of 100 rows. The deck also runs through a
// plain hand-written codec of the same bytes, the floor the real one must stay under.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "protocol/records_test_support.hpp"

namespace {

namespace tr = testing_records;

// Each reply type here offers the same three members, sample(), serialize(write, packet) and
// records(), and can be default-built, because the encode and decode templates below call exactly
// these.
struct Deck {
    std::int32_t userId = 0;
    std::vector<Card> cards;

    static Deck sample() {
        Deck d{1001, {}};
        for (int i = 0; i < 500; ++i) d.cards.push_back(tr::card(i));
        return d;
    }
    // One call serves both directions: with write true the fields are the source, with write false
    // they are overwritten from the packet.
    void serialize(bool write, torvinet::packet& p) { Serializer::deckResp(write, p, userId, cards); }
    std::size_t records() const { return cards.size(); }
};

// The deck reply written the plain way: one byte pushed at a time, integers read in a byte loop,
// every card default-built and then filled. It speaks exactly the bytes of deckResp.
namespace naive {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `width` bytes, highest first: value 0x01F4 with width 2 gives 01, then F4. Higher
// bits are dropped, so the caller must pick a width that holds the value.
void putInt(Bytes& out, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Values up to 250 take a single byte; larger ones get a marker naming the width that follows. 500
// is above 0xFF, so it becomes FC 01 F4, while 251 becomes FB FB. Reader::getLen depends on these
// same thresholds and markers.
void putLen(Bytes& out, std::uint64_t value) {
    if (value <= 250) {
        out.push_back(static_cast<std::uint8_t>(value));
    } else if (value <= 0xFF) {
        out.push_back(0xFB);
        putInt(out, value, 1);
    } else if (value <= 0xFFFF) {
        out.push_back(0xFC);
        putInt(out, value, 2);
    } else if (value <= 0xFFFFFFFF) {
        out.push_back(0xFD);
        putInt(out, value, 4);
    } else {
        out.push_back(0xFE);
        putInt(out, value, 8);
    }
}

// The length counts bytes, not characters, and an empty string is the single byte 0.
void putString(Bytes& out, const std::string& s) {
    putLen(out, s.size());
    for (char c : s) out.push_back(static_cast<std::uint8_t>(c));
}

// Appends to `out` without clearing it, so the caller passes an empty buffer. No field carries a
// tag, so the order and widths here must match decode() line for line.
void encode(Bytes& out, std::int32_t userId, const std::vector<Card>& cards) {
    putInt(out, static_cast<std::uint32_t>(userId), 4);
    putLen(out, cards.size());
    for (const Card& c : cards) {
        putInt(out, static_cast<std::uint32_t>(c.protoId), 4);
        putInt(out, static_cast<std::uint32_t>(c.secondValue), 4);
        putString(out, c.teamAbbreviation);
        // Enums are narrowed to one byte but written in the length form, so a value from 251 to
        // 255 would take two bytes.
        putLen(out, static_cast<std::uint8_t>(c.unlockRank));
        putInt(out, static_cast<std::uint32_t>(c.athlete.lotId), 4);
        putInt(out, static_cast<std::uint32_t>(c.athlete.teamId), 4);
        putString(out, c.athlete.firstName);
        putString(out, c.athlete.lastName);
        putLen(out, static_cast<std::uint8_t>(c.athlete.tier));
        putLen(out, static_cast<std::uint8_t>(c.athlete.position));
        putInt(out, c.athlete.flags, 1);
        putInt(out, c.cardId, 4);
        putInt(out, c.level, 1);
        putInt(out, static_cast<std::uint32_t>(c.xp), 4);
        putInt(out, static_cast<std::uint64_t>(c.coolDown), 8);
        putInt(out, c.training, 4);
    }
}

// Reads forgivingly like the stream buffer: a value the bytes do not hold reads as zero or empty.
struct Reader {
    // Held by reference, so the buffer must outlive the reader.
    const Bytes& in;
    // Stays at or below in.size(), since each read checks what is left before moving it; the
    // unsigned subtractions `in.size() - pos` rely on that.
    std::size_t pos = 0;

    // A short read returns 0 and leaves `pos` where it was: with three bytes left, getInt(4)
    // consumes nothing, and a later one-byte read still succeeds.
    std::uint64_t getInt(std::size_t width) {
        if (in.size() - pos < width) return 0;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) value = (value << 8) | in[pos++];
        return value;
    }
    // The marker is consumed even when the integer after it is cut short, and 0xFF, which putLen
    // does not write, reads as 0.
    std::uint64_t getLen() {
        if (pos >= in.size()) return 0;
        const std::uint8_t marker = in[pos++];
        if (marker <= 250) return marker;
        if (marker == 0xFB) return getInt(1);
        if (marker == 0xFC) return getInt(2);
        if (marker == 0xFD) return getInt(4);
        if (marker == 0xFE) return getInt(8);
        return 0;
    }
    std::string getString() {
        const std::uint64_t n = getLen();
        std::string s;
        // Compared with the bytes left before copying, as the loop below indexes without a check
        // of its own. The length itself has already been consumed by then.
        if (n > in.size() - pos) return s;
        for (std::uint64_t i = 0; i < n; ++i) s.push_back(static_cast<char>(in[pos++]));
        return s;
    }
};

void decode(const Bytes& in, std::int32_t& userId, std::vector<Card>& cards) {
    Reader r{in};
    userId = static_cast<std::int32_t>(r.getInt(4));
    const std::uint64_t n = r.getLen();
    // Caps the count at the packet's size in bytes, so a count of a million in a 100-byte packet
    // allocates 100 cards rather than a million.
    cards.resize(n < in.size() ? n : in.size());
    for (Card& c : cards) {
        c.protoId = static_cast<std::int32_t>(r.getInt(4));
        c.secondValue = static_cast<std::int32_t>(r.getInt(4));
        c.teamAbbreviation = r.getString();
        c.unlockRank = static_cast<UserRank>(r.getLen());
        c.athlete.lotId = static_cast<std::int32_t>(r.getInt(4));
        c.athlete.teamId = static_cast<std::int32_t>(r.getInt(4));
        c.athlete.firstName = r.getString();
        c.athlete.lastName = r.getString();
        c.athlete.tier = static_cast<PlayerTier>(r.getLen());
        c.athlete.position = static_cast<PlayerPosition>(r.getLen());
        c.athlete.flags = static_cast<std::uint8_t>(r.getInt(1));
        c.cardId = static_cast<std::uint32_t>(r.getInt(4));
        c.level = static_cast<std::uint8_t>(r.getInt(1));
        c.xp = static_cast<std::int32_t>(r.getInt(4));
        c.coolDown = static_cast<std::int64_t>(r.getInt(8));
        c.training = static_cast<std::uint32_t>(r.getInt(4));
    }
}

}  // namespace naive

// The deck through the plain codec; its bytes are checked against deckResp's before timing.
struct NaiveDeck {
    Deck deck;

    static NaiveDeck sample() { return {Deck::sample()}; }
    // The plain codec works on p.bytes alone: writing appends to whatever is there, and reading
    // starts at byte 0 without consulting or moving readPos.
    void serialize(bool write, torvinet::packet& p) {
        if (write)
            naive::encode(p.bytes, deck.userId, deck.cards);
        else
            naive::decode(p.bytes, deck.userId, deck.cards);
    }
    std::size_t records() const { return deck.cards.size(); }
};

struct AuctionStart {
    Game game;

    static AuctionStart sample() {
        AuctionStart s{tr::game()};
        // Drops the lots and details that came with the sample game so that only those added below
        // count; its gamers stay.
        s.game.lots.clear();
        s.game.lotDetails.clear();
        for (int i = 0; i < 30; ++i) {
            const Lot lot = tr::lot(i);
            // Lots and details share lotId as key, so the 30 lots need distinct ids; a repeated
            // one would overwrite an earlier entry and lower records().
            s.game.lots[lot.lotId] = lot;
            s.game.lotDetails[lot.lotId].values = {i, 2 * i, 3 * i, 4 * i};
        }
        return s;
    }
    void serialize(bool write, torvinet::packet& p) { Serializer::startGame(write, p, game); }
    // Details are not counted as records of their own, though their bytes are part of the reply.
    std::size_t records() const { return game.gamers.size() + game.lots.size(); }
};

struct Leaderboard {
    std::vector<LineEntry> rows;

    static Leaderboard sample() {
        Leaderboard l;
        // The first value falls from 1000 to 901, and the third cycles through 1 to 30: row 31
        // gets 1 + 31 % 30 = 2.
        for (int i = 0; i < 100; ++i)
            l.rows.push_back(LineEntry{1000 - i, i, 1 + i % 30, 1000 + i, "player", 1, i, "team"});
        return l;
    }
    void serialize(bool write, torvinet::packet& p) { Serializer::lineEntriesResp(write, p, rows); }
    std::size_t records() const { return rows.size(); }
};

// The plain codec must speak the very bytes of the real one, or the comparison means nothing.
bool sameBytesAsDeckResp() {
    torvinet::packet real;
    torvinet::packet plain;
    Deck::sample().serialize(true, real);
    NaiveDeck::sample().serialize(true, plain);
    if (real.bytes != plain.bytes) return false;
    // Starts default-built, so matching values can only have come from the bytes. The comparison
    // above exercises just the plain encoder; this round trip covers its decoder.
    NaiveDeck back;
    back.serialize(false, real);
    const Deck expected = Deck::sample();
    return back.deck.userId == expected.userId && back.deck.cards == expected.cards;
}

// Only NaiveDeck has something to verify; for the other replies the branch is discarded at compile
// time. On false the error is already set on the state, and the caller must return without
// entering its timing loop.
template <class Reply>
bool checked(benchmark::State& state) {
    if constexpr (std::is_same_v<Reply, NaiveDeck>) {
        if (!sameBytesAsDeckResp()) {
            state.SkipWithError("the plain codec's bytes differ from deckResp's");
            return false;
        }
    }
    return true;
}

template <class Reply>
void encode(benchmark::State& state) {
    if (!checked<Reply>(state)) return;
    Reply reply = Reply::sample();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh packet per iteration keeps the output from piling up, and puts the buffer's
        // growth inside the measured time.
        torvinet::packet p;
        reply.serialize(true, p);
        bytes = p.bytes.size();
        benchmark::DoNotOptimize(p.bytes.data());
    }
    // Rates come from totals: 1000 iterations of the deck count as 500,000 records.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * reply.records()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <class Reply>
void decode(benchmark::State& state) {
    if (!checked<Reply>(state)) return;
    Reply sample = Reply::sample();
    torvinet::packet wire;
    sample.serialize(true, wire);
    for (auto _ : state) {
        // The packet is encoded once and reused, so it must be rewound, or the second pass would
        // start where the first ended.
        wire.readPos = 0;
        // Built anew each time, so no string or vector capacity carries over, and construction and
        // destruction are timed too.
        Reply reply;
        reply.serialize(false, wire);
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sample.records()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire.bytes.size()));
}

// The counts in these names are plain text; change them together with the sample() they describe.
BENCHMARK(decode<Deck>)->Name("deckResp/decode/500 cards");
BENCHMARK(encode<Deck>)->Name("deckResp/encode/500 cards");
BENCHMARK(decode<NaiveDeck>)->Name("plain codec/decode/500 cards");
BENCHMARK(encode<NaiveDeck>)->Name("plain codec/encode/500 cards");
BENCHMARK(decode<AuctionStart>)->Name("startGame/decode/2 gamers + 30 lots");
BENCHMARK(encode<AuctionStart>)->Name("startGame/encode/2 gamers + 30 lots");
BENCHMARK(decode<Leaderboard>)->Name("lineEntriesResp/decode/100 rows");
BENCHMARK(encode<Leaderboard>)->Name("lineEntriesResp/encode/100 rows");

}  // namespace

// Expands to main(), so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
