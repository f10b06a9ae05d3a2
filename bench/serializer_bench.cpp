// Decode and encode rates of the largest replies, in records per second: a deck of 500 cards, an
// auction start with 2 gamers and 30 lots, a leaderboard of 100 rows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "protocol/testing_records.hpp"

namespace {

namespace tr = testing_records;

struct Deck {
    std::int32_t userId = 0;
    std::vector<Card> cards;

    static Deck sample() {
        Deck d{1001, {}};
        for (int i = 0; i < 500; ++i) d.cards.push_back(tr::card(i));
        return d;
    }
    void serialize(bool write, torvinet::packet& p) { Serializer::deckResp(write, p, userId, cards); }
    std::size_t records() const { return cards.size(); }
};

struct AuctionStart {
    Game game;

    static AuctionStart sample() {
        AuctionStart s{tr::game()};
        s.game.lots.clear();
        s.game.lotDetails.clear();
        for (int i = 0; i < 30; ++i) {
            const Lot lot = tr::lot(i);
            s.game.lots[lot.lotId] = lot;
            s.game.lotDetails[lot.lotId].values = {i, 2 * i, 3 * i, 4 * i};
        }
        return s;
    }
    void serialize(bool write, torvinet::packet& p) { Serializer::startGame(write, p, game); }
    std::size_t records() const { return game.gamers.size() + game.lots.size(); }
};

struct Leaderboard {
    std::vector<LineEntry> rows;

    static Leaderboard sample() {
        Leaderboard l;
        for (int i = 0; i < 100; ++i)
            l.rows.push_back(LineEntry{1000 - i, i, 1 + i % 30, 1000 + i, "player", 1, i, "team"});
        return l;
    }
    void serialize(bool write, torvinet::packet& p) { Serializer::lineEntriesResp(write, p, rows); }
    std::size_t records() const { return rows.size(); }
};

template <class Reply>
void encode(benchmark::State& state) {
    Reply reply = Reply::sample();
    std::size_t bytes = 0;
    for (auto _ : state) {
        torvinet::packet p;
        reply.serialize(true, p);
        bytes = p.bytes.size();
        benchmark::DoNotOptimize(p.bytes.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * reply.records()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <class Reply>
void decode(benchmark::State& state) {
    Reply sample = Reply::sample();
    torvinet::packet wire;
    sample.serialize(true, wire);
    for (auto _ : state) {
        wire.readPos = 0;
        Reply reply;
        reply.serialize(false, wire);
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sample.records()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire.bytes.size()));
}

BENCHMARK(decode<Deck>)->Name("deckResp/decode/500 cards");
BENCHMARK(encode<Deck>)->Name("deckResp/encode/500 cards");
BENCHMARK(decode<AuctionStart>)->Name("startGame/decode/2 gamers + 30 lots");
BENCHMARK(encode<AuctionStart>)->Name("startGame/encode/2 gamers + 30 lots");
BENCHMARK(decode<Leaderboard>)->Name("lineEntriesResp/decode/100 rows");
BENCHMARK(encode<Leaderboard>)->Name("lineEntriesResp/encode/100 rows");

}  // namespace

BENCHMARK_MAIN();
