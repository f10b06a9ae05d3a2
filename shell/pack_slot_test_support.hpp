/*
 * Builds card pack slots and packs for tests and plays the server's side of the pack messages. A
 * test shows slots with showSlots, taps one with tapPack, reads the slot id the client sent with
 * sentSlotId, then answers with one of the reply helpers and looks at the panel. Replies go
 * through the same Serializer functions as real messages, with true to write and false to read.
 */
#pragma once

#include "foundation/rules_prices.hpp"
#include "foundation/util_text.hpp"
#include "shell/main_menu.hpp"
#include "shell/main_menu_test_support.hpp"

// The time goes into the slot unchanged, so the caller chooses its meaning along with the timed
// flag.
inline CardPackSlot slot(std::int32_t id, bool timed, std::int64_t time, CardPackType type = CardPackType::RARE) {
    return {id, 0, static_cast<std::uint8_t>(timed), time, {UserRank::PRO, type, {}, {}}};
}

inline CardPack packWithCard(CardPackType type) {
    Card card;
    card.cardId = 5;
    return {UserRank::PRO, type, {}, {card}};
}

class PackSlotTest : public HomeScreenTest {
protected:
    // Everything but the slots and the stacks keeps its HomeData default.
    void showSlots(std::vector<CardPackSlot> slots, std::int32_t stacks = 20) {
        HomeData data;
        data.slots = std::move(slots);
        data.wallet[RewardType::STACKS] = stacks;
        deliverHome(data);
    }
    void tapPack(int i) {
        engine::Node* panel = home->packSlotNodes[static_cast<std::size_t>(i)]->getChildByTag(MainMenu::kTagSlotPanel);
        // Stops before front() is called on an empty list. The assertion leaves only this helper,
        // and the test itself runs on.
        ASSERT_FALSE(panel->getChildren().empty()) << "slot " << i << " holds no pack";
        tapOn(*panel->getChildren().front());
    }
    std::int32_t sentSlotId(std::uint8_t id, void (*read)(bool, torvinet::packet&, std::int32_t&)) {
        // The count is taken on entry, so this asks for one packet beyond those already counted.
        torvinet::packet p = awaitSent(id, sentCount(id) + 1);
        // Stays -1 if the reader sets no id.
        std::int32_t slotId = -1;
        read(false, p, slotId);
        return slotId;
    }
    void unlockReply(std::int32_t slotId, ErrorCode code, std::int64_t seconds) {
        torvinet::packet p;
        Serializer::unlockCardPackSlotResp(true, p, slotId, code, seconds);
        deliver(p);
    }
    void collectReply(std::int32_t slotId, ErrorCode code, std::vector<CardPack> packs) {
        torvinet::packet p;
        Serializer::collectCardPackSlotResp(true, p, slotId, code, packs);
        deliver(p);
    }
    void packsReply(std::vector<CardPack> packs) {
        torvinet::packet p;
        Serializer::cardPacksResp(true, p, packs);
        deliver(p);
    }
    std::string panelPicture(int i) const {
        auto* panel = dynamic_cast<engine::Button*>(
            home->packSlotNodes[static_cast<std::size_t>(i)]->getChildByTag(MainMenu::kTagSlotPanel));
        return panel->getPictureName(engine::ButtonPicture::Normal);
    }
};
