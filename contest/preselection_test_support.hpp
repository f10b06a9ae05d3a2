/*
 * Builds cards, lots and a serialized preselect answer, then starts a lineup screen fed with them.
 * A test describes its cards through CardShape or cardsAt and wraps them in a Reply, which
 * upcomingReply can fill so that each card's lot is listed. showLineup turns the Reply into a
 * packet, registers it as the server's answer and pumps until the page appears.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contest/contest_test_support.hpp"
#include "contest/preselection.hpp"
#include "protocol/serializer_messages_contests.hpp"

// Cards and the preselect answer for the lineup screen's tests.
namespace lineup_test {

// The first three fields have no default, so a caller can give just id, lot and position; cardsAt
// relies on this order.
struct CardShape {
    std::uint32_t id;
    std::int32_t lotId;
    PlayerPosition position;
    std::uint8_t level = 1;
    PlayerTier tier = PlayerTier{1};
    std::string team = "NY";
    std::string last = "Smith";
    std::string first = "Sam";
    std::int64_t coolDown = 0;
    std::uint32_t training = 0;
};

inline Card makeCard(const CardShape& wanted) {
    Card card;
    // Card 5 gets protoId 1005, so a check that mixes up the two ids cannot pass by accident.
    card.protoId = static_cast<std::int32_t>(wanted.id) + 1000;
    card.teamAbbreviation = wanted.team;
    card.athlete.lotId = wanted.lotId;
    card.athlete.firstName = wanted.first;
    card.athlete.lastName = wanted.last;
    card.athlete.tier = wanted.tier;
    card.athlete.position = wanted.position;
    card.cardId = wanted.id;
    card.level = wanted.level;
    card.coolDown = wanted.coolDown;
    card.training = wanted.training;
    return card;
}

inline LotMap lotsOf(const std::vector<std::int32_t>& ids) {
    LotMap lots;
    for (std::int32_t id : ids) {
        // Only lotId is set; the other fields keep Lot's defaults.
        Lot lot;
        lot.lotId = id;
        lots.emplace(id, lot);
    }
    return lots;
}

struct Reply {
    Event event{812, "2026-03-05", 1, 7, 3600, 0};
    LotMap upcoming;
    LotMap started;
    std::vector<Card> cards;
    bool bonusSlotFree = true;
    LevelWins levelWins;
};

// The by-value Reply gives the serializer a modifiable copy, while showLineup keeps its const one;
// the leading true selects writing.
inline torvinet::packet preselectReply(Reply reply) {
    torvinet::packet p;
    Serializer::preselectResp(true, p, reply.event, reply.upcoming, reply.started, reply.cards, reply.bonusSlotFree,
                              reply.levelWins);
    return p;
}

inline std::vector<std::uint32_t> idsOf(const std::vector<Card>& cards) {
    std::vector<std::uint32_t> ids;
    for (const Card& card : cards) ids.push_back(card.cardId);
    return ids;
}

// `count` cards of the position, each of its own upcoming lot numbered from firstId.
inline std::vector<Card> cardsAt(PlayerPosition position, std::uint32_t firstId, int count) {
    std::vector<Card> cards;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t id = firstId + static_cast<std::uint32_t>(i);
        // The id doubles as the lot id: firstId 10 and count 3 give cards 10, 11 and 12 on lots
        // 10, 11 and 12.
        cards.push_back(makeCard({id, static_cast<std::int32_t>(id), position}));
    }
    return cards;
}

inline std::vector<std::int32_t> lotIdsOf(const std::vector<Card>& cards) {
    std::vector<std::int32_t> ids;
    for (const Card& card : cards) ids.push_back(card.athlete.lotId);
    return ids;
}

}  // namespace lineup_test

// The lineup screen for a key once the server's preselect answer has built it.
class LineupTest : public ContestScreenTest {
protected:
    Preselection* showLineup(const MatchmakeKey& key, const lineup_test::Reply& reply) {
        // The answer is registered before the screen starts, so it is ready for the screen's
        // request.
        server.setAnswer(ID_PRESELECT, {lineup_test::preselectReply(reply)});
        // A second call in one test reuses the open connection.
        if (server.connectedCount() == 0) {
            EXPECT_TRUE(connect());
        }
        Preselection* lineup = start(Preselection::create(key));
        EXPECT_TRUE(pumpUntil([&] { return lineup->findByName("lineupPage") != nullptr; }));
        engine.stepFrames(1);
        return lineup;
    }
    // A reply whose cards all play in games still to come.
    static lineup_test::Reply upcomingReply(std::vector<Card> cards) {
        lineup_test::Reply reply;
        // The lots are read from the cards before the next line moves them away.
        reply.upcoming = lineup_test::lotsOf(lineup_test::lotIdsOf(cards));
        reply.cards = std::move(cards);
        return reply;
    }
    static engine::Node* named(engine::Node& lineup, const std::string& name) {
        return lineup.findByName(name);
    }
};
