#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/global.hpp"
#include "engine/services/loopback_http_server_test_support.hpp"
#include "foundation/records_games.hpp"

// Finished games as the two games hand them over: the signed-in user "zed" (7) against "ann" (9).
namespace results_test {

inline constexpr std::int32_t kMe = 7;
inline constexpr std::int32_t kOpponent = 9;
inline constexpr std::int32_t kEventId = 612;

inline void signIn() {
    User me;
    me.id = kMe;
    me.name = "zed";
    Global::setUser(me);
}

struct CardShape {
    std::int32_t lotId;
    int tier;
    int level;
    std::uint8_t flags = 0;
};

inline Card card(const CardShape& shape) {
    Card made;
    made.cardId = static_cast<std::uint32_t>(1000 + shape.lotId);
    made.level = static_cast<std::uint8_t>(shape.level);
    made.athlete.lotId = shape.lotId;
    made.athlete.tier = static_cast<PlayerTier>(shape.tier);
    made.athlete.flags = shape.flags;
    made.athlete.firstName = "Player";
    made.athlete.lastName = "No" + std::to_string(shape.lotId);
    return made;
}

inline Game twoGamers(GameStyle style) {
    Game game;
    game.style = style;
    game.gameId = 4401;
    game.event = {kEventId, "2026-03-05", 1, 7, 7200, 0};
    for (const auto& [id, name] : {std::pair{kMe, "zed"}, std::pair{kOpponent, "ann"}}) {
        game.gamers[id].user.id = id;
        game.gamers[id].user.name = name;
    }
    return game;
}

// Five rounds; the opponent picks first in each.
inline Game pickGame(GameStyle style, const std::vector<CardShape>& mine, const std::vector<CardShape>& theirs) {
    Game game = twoGamers(style);
    for (std::size_t round = 0; round < mine.size() && round < theirs.size(); ++round)
        game.roundResults.emplace_back(PlayerPick{kOpponent, card(theirs[round])}, PlayerPick{kMe, card(mine[round])});
    return game;
}

// Five picks of one tier at level 1: a score of five times the tier.
inline std::vector<CardShape> flatPicks(std::int32_t firstLot, int tier) {
    std::vector<CardShape> picks;
    for (std::int32_t i = 0; i < 5; ++i) picks.push_back({firstLot + i, tier, 1});
    return picks;
}

inline Lot lot(std::int32_t lotId, std::int32_t currentBid, std::int32_t highBidder) {
    Lot made;
    made.lotId = lotId;
    made.firstName = "Lot";
    made.lastName = "No" + std::to_string(lotId);
    made.currentBid = currentBid;
    made.highBidder = highBidder;
    made.status = Lot::kStatusCompleted;
    return made;
}

// An auction as the live auction keeps it: the gamers' cards, the lots each won also in its own
// lot map, and the game's lots with their high bidder and current bid.
inline Game auctionGame(GameStyle style) {
    Game game = twoGamers(style);
    game.gamers[kMe].cards = {card({31, 3, 12}), card({32, 2, 4})};
    game.gamers[kOpponent].cards = {card({41, 4, 27})};
    game.gamers[kMe].lots[50] = lot(50, 0, 0);  // owned before the game
    for (const Lot& won : {lot(51, 300, kMe), lot(52, 120, kMe), lot(61, 90, kOpponent), lot(62, 0, 0)}) {
        game.lots[won.lotId] = won;
        if (won.highBidder != 0) game.gamers[won.highBidder].lots[won.lotId] = won;
    }
    return game;
}

// Every request posted to it, body only, in the order they arrive; answers each with 200.
class AnalyticsRecorder {
public:
    std::string url() const { return server_.url("/track"); }
    std::vector<std::string> bodies() const {
        std::vector<std::string> bodies;
        for (const std::string& request : server_.requests()) {
            const std::size_t end = request.find("\r\n\r\n");
            if (end != std::string::npos) bodies.push_back(request.substr(end + 4));
        }
        return bodies;
    }

private:
    engine::testing::LoopbackHttpServer server_{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                                                engine::testing::LoopbackHttpServer::Answer::ReplyToEach};
};

}  // namespace results_test
