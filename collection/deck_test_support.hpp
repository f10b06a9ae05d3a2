/*
 * Builds owned cards and catalog entries for tests and runs the deck screen against a scripted
 * loopback server. DeckTest puts the user and the balances into Global before the base set-up;
 * open() then scripts the catalog answer, starts the screen and waits for the reply. Replies are
 * counted in the client's log text, so the waiting rests on running totals. The static helpers
 * read the finished grid back out of the node tree.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/network.hpp"
#include "collection/collection_screen_test_support.hpp"
#include "collection/deck_dialog_box.hpp"
#include "collection/deck_player_screen.hpp"
#include "collection/shop_screen.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/player_card.hpp"

// The id drives the other identifiers, so a name tells which card is seen: id 7 gives protoId 7,
// lotId 1007 and the last name Owned7.
inline Card deckCard(std::uint32_t id, PlayerPosition position, std::uint8_t tier = 1, std::uint8_t level = 1,
                     std::int32_t xp = 0) {
    Card card;
    card.cardId = id;
    card.protoId = static_cast<std::int32_t>(id);
    card.level = level;
    card.xp = xp;
    card.athlete.lotId = static_cast<std::int32_t>(1000 + id);
    card.athlete.firstName = "Ann";
    card.athlete.lastName = "Owned" + std::to_string(id);
    card.athlete.tier = PlayerTier{tier};
    card.athlete.position = position;
    return card;
}

inline CatalogCard catalogEntry(std::int32_t lotId, PlayerPosition position, UserRank unlockRank,
                                const std::string& lastName, std::uint8_t owned = 0) {
    CatalogCard entry;
    entry.protoId = lotId;
    entry.unlockRank = unlockRank;
    entry.owned = owned;
    entry.athlete.lotId = lotId;
    entry.athlete.firstName = "Bo";
    entry.athlete.lastName = lastName;
    entry.athlete.tier = PlayerTier{2};
    entry.athlete.position = position;
    return entry;
}

// The deck screen against the scripted game server. The user has 200 trophies (PRO).
class DeckTest : public CollectionLoopbackTest {
public:
    static constexpr std::int32_t kMe = 42;
    static constexpr std::int32_t kTrophies = 200;

protected:
    // The globals are filled before the base set-up runs, so whatever it starts finds the user and
    // the balances in place.
    void SetUp() override {
        User me;
        me.id = kMe;
        Global::setUser(me);
        setCoins(1000);
        CollectionLoopbackTest::SetUp();
    }

    // Replaces the whole balance table, so a change made to stacks, tickets or trophies earlier in
    // a test goes back to 50, 3 and 200.
    static void setCoins(std::int32_t coins) {
        Global::rws = {{RewardType::COINS, coins}, {RewardType::STACKS, 50}, {RewardType::TICKETS, 3},
                       {RewardType::TROPHIES, kTrophies}};
    }

    // The screen once the catalog reply has been laid out.
    DeckPlayerScreen* open(std::vector<Card> deck, std::vector<CatalogCard> catalog = {}) {
        torvinet::packet answer;
        std::int32_t user = kMe;
        Serializer::catalogResp(true, answer, user, deck, catalog);
        server.setAnswer(ID_CATALOG, {answer});
        // Counted before the screen starts, so a second open() in one test waits for its own
        // catalog reply, not for the one already logged.
        const std::size_t before = receivedCount("Received ID_CATALOG");
        DeckPlayerScreen* screen = start(DeckPlayerScreen::create());
        awaitReply(ID_CATALOG, before + 1);
        return screen;
    }

    // Pumps until the client has been handed `count` messages of the id.
    void awaitReply(std::uint8_t id, std::size_t count = 1) {
        // count is a total since the log began: with the default 1 the wait ends at once if the id
        // has been received before. A timeout marks the test failed but lets it run on.
        const std::string line = "Received " + std::string(getMessageIDStr(id));
        EXPECT_TRUE(session.pumpUntil([&] { return receivedCount(line) >= count; })) << "no reply " << int{id};
    }
    std::size_t receivedCount(const std::string& line) const {
        std::size_t n = 0;
        const std::string text = log.text();
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }

    // The container also holds labels; the cast drops them and keeps the children's order.
    static std::vector<PlayerCard*> gridCards(const DeckPlayerScreen& screen) {
        std::vector<PlayerCard*> cards;
        for (engine::Node* child : screen.cardGrid->getInnerContainer()->getChildren())
            if (auto* card = dynamic_cast<PlayerCard*>(child)) cards.push_back(card);
        return cards;
    }
    static std::vector<std::string> gridTexts(const DeckPlayerScreen& screen) {
        std::vector<std::string> texts;
        for (engine::Node* child : screen.cardGrid->getInnerContainer()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }
    static std::string ratingOf(const DeckPlayerScreen& screen) {
        auto* label = dynamic_cast<engine::Label*>(screen.getChildByTag(DeckPlayerScreen::kTagRating));
        return label ? label->getString() : "<none>";
    }
};
