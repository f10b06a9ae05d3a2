/*
 * Gives the tournament tests a fixture with ready-made data, replies and ways to read a drawn
 * screen. Builders such as pack() and stacks() make prizes, the reply functions serialize them
 * into packets, and feed() puts a packet through the real dispatch, so the decoding is tested
 * together with the screen. Afterwards cellsOf(), headerOf() and buttonShowing() walk the node
 * tree and turn it into plain values to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/widgets/sprite.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_cards.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/player_card.hpp"
#include "social/team_screens_test_support.hpp"

// The tournament screens with the social screens behind their route entries, fed either
// straight through the dispatch or by the scripted server.
class TournamentScreenTest : public TeamScreenTest {
protected:
    static constexpr MatchmakeKey kKey{72, GAME_STYLE_TOURNAMENT, 3};
    static constexpr std::int32_t kTournamentId = 615;

    // Through the dispatch, then one frame.
    void feed(torvinet::packet packet) {
        Global::processPackets({std::move(packet)});
        engine.stepFrames(1);
    }

    // The date travels in the event's name, and time is a signed count of seconds: the tournament
    // below uses -3600 for a day that is over and 5 * 3600 = 18000 for the one still running.
    static Event event(std::int32_t id, const std::string& date, std::int64_t seconds) {
        Event e;
        e.id = id;
        e.name = date;
        e.time = seconds;
        return e;
    }
    // A tournament on its day 2 ("2026-03-05", 5 hours left) whose user tier has the participants.
    static Tournament tournament(std::int32_t participants, std::int32_t currentEventId = 12) {
        Tournament t;
        t.id = kTournamentId;
        t.events = {event(11, "2026-03-04", -3600), event(12, "2026-03-05", 5 * 3600)};
        // The default, 12, is the id of the second event above, which makes it day 2. Passing 11
        // would select the first day instead.
        t.currentEventId = currentEventId;
        // The participants go into the user's tier, id 2, while the other tier holds 99999, so a
        // screen that reads the wrong tier shows a number that stands out.
        t.tiers = {{1, "bronze", 0, 0, 99999}, {2, "silver", 0, 0, participants}};
        t.userTierId = 2;
        return t;
    }
    // The first argument, true, makes the serializer write into the packet; the screens call the
    // same functions with false to read. As the packet is built by the shared serializer, both
    // sides keep to one layout.
    static torvinet::packet tournamentReply(Tournament t, std::int64_t secondsToFreePlay) {
        torvinet::packet p;
        Serializer::availableTournamentResp(true, p, t, secondsToFreePlay);
        return p;
    }
    static torvinet::packet userPrizesReply(std::vector<TournamentPrize> prizes, std::int32_t rank) {
        torvinet::packet p;
        Serializer::getUserTournamentPrizesResp(true, p, prizes, rank);
        return p;
    }
    static torvinet::packet prizeTableReply(std::vector<TournamentPrize> prizes) {
        torvinet::packet p;
        Serializer::getTournamentPrizesResp(true, p, prizes);
        return p;
    }
    static torvinet::packet collectReply(ErrorCode code, std::vector<CollectedPrize> prizes, std::int32_t rank) {
        torvinet::packet p;
        Serializer::collectTournamentPrizeResp(true, p, code, prizes, rank);
        return p;
    }

    // For a currency, kind holds the marker kKindCurrency and resource says which currency it is,
    // so both must be set. The bound is the last rank of the bracket.
    static TournamentPrize currency(RewardType type, std::int32_t amount, std::int32_t bound = 10) {
        TournamentPrize prize;
        prize.prize.amount = amount;
        prize.prize.kind = AnyPrize::kKindCurrency;
        prize.prize.resource = static_cast<std::uint8_t>(type);
        prize.rankBound = bound;
        return prize;
    }
    static TournamentPrize stacks(std::int32_t amount, std::int32_t bound = 10) {
        return currency(RewardType::STACKS, amount, bound);
    }
    static TournamentPrize coins(std::int32_t amount, std::int32_t bound = 10) {
        return currency(RewardType::COINS, amount, bound);
    }
    // Here kind is itself the pack's number and amount the count of packs: pack(6, 3, 1) is three
    // packs of kind 6 for rank 1.
    static TournamentPrize pack(std::uint8_t kind, std::int32_t count, std::int32_t bound = 10) {
        TournamentPrize prize;
        prize.prize.amount = count;
        prize.prize.kind = kind;
        prize.rankBound = bound;
        return prize;
    }
    // A card prize is marked by kind 0, and its level travels in cardExtra. The card and its
    // athlete share one id, so a cell can be recognised by the number passed in; cellsOf() reports
    // it as "card " and that id.
    static TournamentPrize cardPrize(std::int32_t protoId, std::uint8_t tier, std::uint8_t level, std::int32_t bound = 10) {
        TournamentPrize prize;
        prize.prize.amount = 1;
        prize.prize.card.protoId = protoId;
        prize.prize.card.secondValue = 4;
        prize.prize.card.teamAbbreviation = "BOS";
        prize.prize.card.athlete.lotId = protoId;
        prize.prize.card.athlete.firstName = "Ada";
        prize.prize.card.athlete.lastName = "Stone";
        prize.prize.card.athlete.tier = static_cast<PlayerTier>(tier);
        prize.prize.cardExtra = level;
        prize.prize.kind = 0;
        prize.rankBound = bound;
        return prize;
    }

    // One drawn cell of a prize block.
    struct Cell {
        float x = 0;
        // The picture in it, "card <proto id>" for a card, empty for none.
        std::string picture;
        std::string text;
    };
    // The cell pictures on a prize block, in the order drawn.
    static std::vector<engine::Sprite*> cellNodesOf(const engine::Node& block) {
        // Cells are told apart from other sprites on the block by their picture's name, which must
        // stay the same as the one fillPrizeBlock() uses; otherwise this list comes back empty.
        std::vector<engine::Sprite*> cells;
        for (engine::Node* child : block.getChildren())
            if (auto* cell = dynamic_cast<engine::Sprite*>(child);
                cell && cell->getPictureName() == "tournament_rewards_block_single.png")
                cells.push_back(cell);
        return cells;
    }
    static std::vector<Cell> cellsOf(const engine::Node& block) {
        std::vector<Cell> cells;
        for (engine::Sprite* cell : cellNodesOf(block)) {
            Cell seen{cell->getPositionX(), {}, {}};
            for (engine::Node* inner : cell->getChildren()) {
                // The card is tested before the plain sprite, so a PlayerCard is reported by its
                // proto id whatever it derives from. If a cell held two labels, the later one
                // would win.
                if (auto* card = dynamic_cast<PlayerCard*>(inner)) seen.picture = "card " + std::to_string(card->getCard().protoId);
                else if (auto* picture = dynamic_cast<engine::Sprite*>(inner)) seen.picture = picture->getPictureName();
                else if (auto* label = dynamic_cast<engine::Label*>(inner)) seen.text = label->getString();
            }
            cells.push_back(seen);
        }
        return cells;
    }
    // The first button below the node (depth first) that shows the picture; null without one.
    static engine::Button* buttonShowing(const engine::Node& node, const std::string& picture) {
        for (engine::Node* child : node.getChildren()) {
            auto* button = dynamic_cast<engine::Button*>(child);
            // A child is checked before its own descendants, and the search stops at the first
            // match. The node passed in is not checked itself.
            if (button && button->getPictureName(engine::ButtonPicture::Normal) == picture) return button;
            if (engine::Button* inner = buttonShowing(*child, picture)) return inner;
        }
        return nullptr;
    }
    // The texts on the block itself: "TOP" and the bound, or nothing.
    static std::vector<std::string> headerOf(const engine::Node& block) { return textsOn(block); }
};
