/*
 * Provides the fixture and sample data for the giveaway tests. SetUp fixes the wall clock,
 * connects the loopback server and opens the screen; the reply helpers then serialize a server
 * message and hand it to Global::processPackets, as if it had arrived. The lookup helpers read the
 * current screen, so they follow it when reopen() swaps it for another.
 */
#pragma once

#include <gtest/gtest.h>

#include <ctime>

#include "engine/render/scene_renderer.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_time.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/records_test_support.hpp"
#include "shell/giveaway.hpp"
#include "shell/main_menu.hpp"
#include "shell/shell_screen_test_support.hpp"
#include "ui/golden_dump_test_support.hpp"

namespace tr = testing_records;

// Opacity out of 255 for days that can no longer be reached this month, and for their labels.
constexpr std::uint8_t kFaded = 95;

// A local time of day on 4 March 2017, a date far from any daylight-saving switch.
inline double localTime(int hour, int minute, int second) {
    std::tm at{};
    // std::tm counts years from 1900 and months from 0, so 117 and 2 are March 2017.
    at.tm_year = 117;
    at.tm_mon = 2;
    at.tm_mday = 4;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = second;
    // A negative value has mktime work out for itself whether daylight saving applies.
    at.tm_isdst = -1;
    return static_cast<double>(std::mktime(&at));
}

// A month of prizes: coins, stacks, a card on day 11, three packs on day 5, stacks on day 29+.
inline std::vector<AnyPrize> monthOfPrizes(std::size_t days = 29) {
    std::vector<AnyPrize> prizes;
    for (std::size_t d = 0; d < days; ++d)
        prizes.push_back(d % 2 ? tr::currencyPrize(RewardType::STACKS, 5) : tr::currencyPrize(RewardType::COINS, 100));
    // The special days overwrite the alternating ones by zero-based index. Each is guarded by the
    // length, so a short month such as 27 skips index 28 and does not write past the end.
    if (days > 10) prizes[10] = tr::cardPrize();
    if (days > 4) prizes[4] = tr::packPrize(CardPackType::RARE, 3);
    if (days > 28) prizes[28] = tr::currencyPrize(RewardType::STACKS, 500);
    return prizes;
}

class GiveawayTest : public ShellScreenTest {
protected:
    void SetUp() override {
        // The clock comes first because the screen takes its date from it on opening.
        engine.clock().setWallSeconds(localTime(22, 30, 15));
        ASSERT_TRUE(server.connect());
        screen = start(Giveaway::create());
        ASSERT_NE(screen, nullptr);
    }

    // A fresh giveaway in place of the one before.
    void reopen() {
        // The pointer moves to the new screen here, so tiles, labels or positions kept from the
        // old one must be fetched again.
        screen = Giveaway::create();
        Global::replaceScene(screen);
        engine.stepFrames(1);
    }

    // No frame is stepped here, unlike in claimReply, so a test that expects a scene change or
    // taps a tile steps one itself.
    void stateReply(std::vector<AnyPrize> prizes, std::uint8_t claimed, bool canClaim, std::uint8_t left,
                    std::string date = "") {
        torvinet::packet p;
        Serializer::giveawayStateResp(true, p, prizes, claimed, canClaim, left, date);
        Global::processPackets({p});
    }
    void claimReply(ErrorCode code, AnyPrize prize = {}, std::vector<CardPack> packs = {}, Card card = {}) {
        torvinet::packet p;
        Serializer::giveawayClaimResp(true, p, code, prize, packs, card);
        Global::processPackets({p});
        engine.stepFrames(1);
    }

    std::string tilePicture(int day) const { return screen->tiles.at(static_cast<std::size_t>(day))->getPictureName(); }
    std::uint8_t tileOpacity(int day) const { return screen->tiles.at(static_cast<std::size_t>(day))->getOpacity(); }
    // The labels anywhere on the screen with this text.
    std::vector<engine::Label*> labels(const std::string& text) const {
        std::vector<engine::Label*> found;
        collect(screen, text, found);
        return found;
    }
    // Walks the whole tree depth first, since labels may sit at any level; parents come before
    // their children.
    static void collect(engine::Node* node, const std::string& text, std::vector<engine::Label*>& found) {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) found.push_back(label);
        for (engine::Node* child : node->getChildren()) collect(child, text, found);
    }
    std::vector<const engine::Sprite*> sprites(const std::string& picture) const {
        std::vector<const engine::Sprite*> found;
        // Looks at direct children of the calendar node and nowhere else, so a state reply must
        // have drawn a calendar before this is called.
        for (const engine::Node* child : screen->findByName("calendar")->getChildren())
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(child); sprite && sprite->getPictureName() == picture)
                found.push_back(sprite);
        return found;
    }
    int claimsSent() const {
        int count = 0;
        for (const auto& name : sentMessages()) count += name == "ID_GIVEAWAY_CLAIM";
        return count;
    }
    static std::string lastGiveaway() { return Setting::getLastGiveaway(); }

    // Built from the base fixture's engine, which exists by then because base members are
    // constructed before these.
    LoopbackSession server{engine};
    Giveaway* screen = nullptr;
};
