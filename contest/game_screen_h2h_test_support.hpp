#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "contest/contest_test_support.hpp"
#include "contest/fixed_draws_test_support.hpp"
#include "contest/game_screen_h2h.hpp"
#include "foundation/rules_clock.hpp"
#include "protocol/error_code.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "engine/widgets/sprite.hpp"
#include "ui/player_card.hpp"

// Dealt games for the pick game's tests: the user (7) against RIVAL (9), cards numbered by lot
// id from 100 (the user's) and 200 (the rival's) in list order.
namespace h2h_test {

inline constexpr std::int32_t kMe = 7;
inline constexpr std::int32_t kRival = 9;
inline constexpr std::int32_t kMyFirstLot = 100;
inline constexpr std::int32_t kRivalFirstLot = 200;
inline const MatchmakeKey kKey{812, GAME_STYLE_HEAD_TO_HEAD, 0};

inline Card card(std::int32_t lotId, PlayerTier tier) {
    Card made;
    made.protoId = lotId + 1000;
    made.cardId = static_cast<std::uint32_t>(lotId + 5000);
    made.level = 1;
    made.teamAbbreviation = "NY";
    made.athlete.lotId = lotId;
    made.athlete.teamId = 1;
    made.athlete.firstName = "Pat";
    made.athlete.lastName = "No" + std::to_string(lotId);
    made.athlete.tier = tier;
    made.athlete.position = PlayerPosition::GUARD;
    return made;
}

struct DealShape {
    GameStyle style = GAME_STYLE_HEAD_TO_HEAD;
    std::size_t myCards = 14;
    std::size_t rivalCards = 14;
    PlayerTier myTier{2};
    PlayerTier rivalTier{2};
    // Whose the first gamer is; without the user the deal is not the user's game.
    std::int32_t firstGamer = kMe;
};

inline Gamer gamer(std::int32_t id, const std::string& name, std::int32_t firstLot, std::size_t count, PlayerTier tier) {
    Gamer made;
    made.user.id = id;
    made.user.name = name;
    for (std::size_t i = 0; i < count; ++i) made.cards.push_back(card(firstLot + static_cast<std::int32_t>(i), tier));
    return made;
}

inline Game deal(const DealShape& shape = {}) {
    Game game;
    game.event = Event{812, "2026-03-05", 1, 7, 3600, 0};
    game.style = shape.style;
    game.gameId = 31;
    game.gamers[shape.firstGamer] = gamer(shape.firstGamer, "ME", kMyFirstLot, shape.myCards, shape.myTier);
    game.gamers[kRival] = gamer(kRival, "RIVAL", kRivalFirstLot, shape.rivalCards, shape.rivalTier);
    return game;
}

inline torvinet::packet dealPacket(Game game, std::vector<TimedMatchup> matchups = {}, LotPerformances performances = {}) {
    torvinet::packet p;
    Serializer::offlineGameResp(true, p, game, matchups, performances);
    return p;
}

inline torvinet::packet saveReply(ErrorCode code, std::int32_t matchNumber) {
    torvinet::packet p;
    Serializer::saveOfflineGameResp(true, p, code, matchNumber);
    return p;
}

struct SavedGame {
    Game game;
    bool rankedFirst = false;
};

inline SavedGame readSave(torvinet::packet request) {
    SavedGame saved;
    request.readPos = 0;
    Serializer::saveOfflineGameReq(false, request, saved.game, saved.rankedFirst);
    return saved;
}

// The lot ids of a side's hand, 0 for an empty slot.
using HandLots = std::array<std::int32_t, GameScreenH2H::kHandSize>;

inline HandLots handLots(const GameScreenH2H::Side& side) {
    HandLots lots{};
    for (std::size_t i = 0; i < lots.size(); ++i) lots[i] = side.hand[i].athlete.lotId;
    return lots;
}

}  // namespace h2h_test

// The pick game against the scripted server, its chance drawn from a fixed sequence and its
// timers stepped on the engine's clock. Each step is one pump: a server step, a network poll and
// one frame.
class H2hGameTest : public ContestScreenTest {
protected:
    struct PickStart {
        int round;
        int pickIndex;
        bool userPicks;
        h2h_test::HandLots mine;
        h2h_test::HandLots house;
    };

    H2hGameTest() {
        Global::user.id = h2h_test::kMe;
        Global::user.name = "ME";
    }

    GameScreenH2H* open(const Game& dealt, bool tutorial = false, bool eligible = true,
                        std::vector<TimedMatchup> matchups = {}, LotPerformances performances = {}) {
        server.setAnswer(ID_OFFLINE_GAME, {h2h_test::dealPacket(dealt, std::move(matchups), std::move(performances))});
        if (server.connectedCount() == 0) {
            EXPECT_TRUE(connect());
        }
        game = start(GameScreenH2H::create(h2h_test::kKey, UserRank::PRO, eligible, 1));
        if (!game) return nullptr;
        game->tutorialMode = tutorial;
        EXPECT_TRUE(pumpUntil([&] { return game->isDealt(); }));
        return game;
    }

    static double nowSeconds() { return static_cast<double>(cur_time()) / 1000.0; }

    // Steps until done holds or `limit` seconds have passed; the seconds it took.
    template <class Done>
    double stepUntil(Done done, double limit) {
        const double start = nowSeconds();
        while (!done() && nowSeconds() - start < limit) pump();
        return nowSeconds() - start;
    }
    void stepFor(double seconds) {
        stepUntil([] { return false; }, seconds);
    }

    // Until the next pick has started; false when none does within a minute.
    bool toNextPick() {
        stepUntil([&] { return !game->isPickOpen(); }, 60);
        stepUntil([&] { return game->isPickOpen(); }, 60);
        return game->isPickOpen();
    }

    // Dealt, shown and touchable.
    bool myCardsReady() const {
        const auto& tray = game->getSide(true).tray;
        return std::all_of(tray.begin(), tray.end(), [](const PlayerCard* card) {
            return card->isVisible() && card->isEnabled() && card->getScaleX() == card->getScaleY();
        });
    }
    void waitForMyCards() { stepUntil([&] { return myCardsReady(); }, 10); }

    std::size_t picksRecorded() const {
        std::size_t count = 0;
        for (const auto& [first, second] : game->getGame().roundResults)
            count += (first.userId != 0) + (second.userId != 0);
        return count;
    }

    static engine::Vec2 centreOf(const engine::Node& node) {
        return node.convertToWorldSpace(node.getAnchorPointInPoints());
    }
    void touchTrayCard(int slot) {
        engine.touchBegan(centreOf(*game->getSide(true).tray[static_cast<std::size_t>(slot)]));
        engine.touchEnded(centreOf(*game->getSide(true).tray[static_cast<std::size_t>(slot)]));
    }
    engine::Node* setButton() const { return game->getChildByTag(GameScreenH2H::kTagSetButton); }
    void touchSet() {
        const engine::Vec2 at = centreOf(*setButton());
        engine.touchBegan(at);
        engine.touchEnded(at);
    }

    // Plays every pick to the end of the game: the user lets the timer choose, except where no
    // timer runs, where the user touches the first card and SET. Notes each pick's start.
    void playToEnd() {
        for (;;) {
            stepUntil([&] { return game->isPickOpen() || picksRecorded() == 2 * GameScreenH2H::kRounds; }, 60);
            if (!game->isPickOpen()) return;
            const bool userPicks = game->isUserPicking();
            picks.push_back({game->getRound(), game->getPickIndex(), userPicks, h2h_test::handLots(game->getSide(true)),
                             h2h_test::handLots(game->getSide(false))});
            if (userPicks && game->getTimerStart() == 0) {
                waitForMyCards();
                touchTrayCard(0);
                touchSet();
            }
            stepUntil([&] { return !game->isPickOpen(); }, 60);
        }
    }

    GameScreenH2H* game = nullptr;
    std::vector<PickStart> picks;
};
