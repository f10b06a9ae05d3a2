#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/global.hpp"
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

struct CardSpec {
    std::int32_t lotId;
    int tier;
    int level;
    std::uint8_t flags = 0;
};

inline Card card(const CardSpec& spec) {
    Card made;
    made.cardId = static_cast<std::uint32_t>(1000 + spec.lotId);
    made.level = static_cast<std::uint8_t>(spec.level);
    made.athlete.lotId = spec.lotId;
    made.athlete.tier = static_cast<PlayerTier>(spec.tier);
    made.athlete.flags = spec.flags;
    made.athlete.firstName = "Player";
    made.athlete.lastName = "No" + std::to_string(spec.lotId);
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
inline Game pickGame(GameStyle style, const std::vector<CardSpec>& mine, const std::vector<CardSpec>& theirs) {
    Game game = twoGamers(style);
    for (std::size_t round = 0; round < mine.size() && round < theirs.size(); ++round)
        game.roundResults.emplace_back(PlayerPick{kOpponent, card(theirs[round])}, PlayerPick{kMe, card(mine[round])});
    return game;
}

// Five picks of one tier at level 1: a score of five times the tier.
inline std::vector<CardSpec> flatPicks(std::int32_t firstLot, int tier) {
    std::vector<CardSpec> picks;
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
    AnalyticsRecorder() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~AnalyticsRecorder() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/track"; }
    std::vector<std::string> bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    bool readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        while (!stop_)
            if (::poll(&p, 1, 20) > 0) return true;
        return false;
    }
    static std::size_t bodyStart(const std::string& data) {
        const std::size_t end = data.find("\r\n\r\n");
        return end == std::string::npos ? std::string::npos : end + 4;
    }
    static bool complete(const std::string& data) {
        const std::size_t start = bodyStart(data);
        if (start == std::string::npos) return false;
        const std::size_t at = data.find("Content-Length: ");
        const std::size_t length = at < start ? std::stoul(data.substr(at + 16)) : 0;
        return data.size() >= start + length;
    }
    void serve() {
        static const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        while (readable(listener_)) {
            const int conn = ::accept(listener_, nullptr, nullptr);
            if (conn < 0) continue;
            std::string data;
            char buf[4096];
            while (!complete(data) && readable(conn)) {
                const ssize_t n = ::recv(conn, buf, sizeof buf, 0);
                if (n <= 0) break;
                data.append(buf, static_cast<std::size_t>(n));
            }
            if (complete(data)) {
                std::lock_guard lock(mutex_);
                bodies_.push_back(data.substr(bodyStart(data)));
            }
            ::send(conn, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(conn);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::thread thread_;
};

}  // namespace results_test
