/*
 * Shared base for home screen tests: it signs in a user, opens the screen against a loopback
 * server and offers helpers for both directions of traffic. HomeData is turned into a packet,
 * handed to the global packet handler and followed by one frame, after which a test can inspect
 * the nodes. Requests travel the other way and collect in the server's list, where they are
 * counted or fetched by id.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_time.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/main_menu.hpp"
#include "shell/shell_screen_test_support.hpp"
#include "ui/cust_dialog_box.hpp"

// What one home reply carries.
struct HomeData {
    Rewards wallet{{RewardType::TROPHIES, 10}, {RewardType::COINS, 500}, {RewardType::STACKS, 20},
                   {RewardType::TICKETS, 1}};
    // Each pair is a page's key and its number of games, in the order upcoming, in progress,
    // results.
    HomeSummary summary{{{{11, 3}, {12, 2}, {13, 5}}}};
    std::int64_t freeCoinsBase = 0;
    std::vector<Event> events{{101, "2017-03-04", 1, 7, 3600, 0}};
    std::vector<CardPackSlot> slots;
    // Zero means no training, so the seconds left are then ignored.
    std::uint16_t trainingDuration = 0;
    std::int64_t trainingSecondsLeft = 0;
    EventSummaries finished;
    std::int32_t prizeTournamentId = 0;
};

// A signed-in user on the home screen, with every post-home pop-up put off unless a test
// asks for it, and a loopback server that reads what the screen sends.
class HomeScreenTest : public ShellScreenTest {
public:
    static constexpr std::int32_t kPeriod = 7;
    static constexpr std::int32_t kMe = 42;

protected:
    void SetUp() override {
        // Period, user and settings are put in place before the screen is created, so it starts
        // from known values.
        Global::activePeriod = kPeriod;
        User me;
        me.id = kMe;
        Global::setUser(me);
        Setting::set(Setting::kLastGiveaway, Util::localDate());
        Setting::set(Setting::kAllowPushNotifs, 1);
        // The connection must exist before the screen starts, because the screen sends its first
        // requests at once. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(server.connect());
        home = start(MainMenu::create());
        ASSERT_NE(home, nullptr);
    }

    // Taken by value because the serializer uses the same arguments for reading and writing, and
    // so needs variables it may change.
    static torvinet::packet homePacket(HomeData data) {
        torvinet::packet p;
        bool flag = false;
        Serializer::homeResp(true, p, data.wallet, data.summary, data.freeCoinsBase, data.events, data.slots,
                             data.trainingDuration, data.trainingSecondsLeft, data.finished, data.prizeTournamentId,
                             flag);
        return p;
    }
    void deliver(torvinet::packet p) {
        Global::processPackets({std::move(p)});
        engine.stepFrames(1);
    }
    void deliverHome(const HomeData& data) { deliver(homePacket(data)); }

    // Pumps until a message with the id arrives and returns the latest one; fails without one.
    torvinet::packet awaitSent(std::uint8_t id, std::size_t count = 1) {
        // The count covers everything received since the fixture started. To wait for a second
        // message with the same id, pass 2; with 1 the call is satisfied by the earlier one.
        const bool arrived = server.pumpUntil([&] { return sentCount(id) >= count; });
        EXPECT_TRUE(arrived) << "no message " << int(id) << " was sent";
        for (auto it = server.fromClient.rbegin(); it != server.fromClient.rend(); ++it)
            if (it->id == id) return *it;
        // Reached only after the failure above has been recorded; the empty packet lets the test
        // carry on.
        return {};
    }
    std::size_t sentCount(std::uint8_t id) const {
        std::size_t n = 0;
        for (const auto& p : server.fromClient) n += p.id == id;
        return n;
    }

    // Gives null when no child has the tag or the child is not a button.
    engine::Button* lineupButton(int tag) const { return dynamic_cast<engine::Button*>(home->getChildByTag(tag)); }
    static std::string textOf(const engine::Node* node) {
        auto* label = dynamic_cast<const engine::Label*>(node);
        // The marker keeps a missing node or another node type distinct from a label with empty
        // text.
        return label ? label->getString() : "<none>";
    }
    static std::vector<std::string> dialogLines(const CustDialogBox* dialog) {
        std::vector<std::string> lines;
        // Both lines hang under the dialog's backdrop rather than the dialog itself, and are
        // returned first line first.
        for (int tag : {CustDialogBox::kTagLine1, CustDialogBox::kTagLine2})
            lines.push_back(textOf(dialog->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag)));
        return lines;
    }
    // Taps a dialog button at its place on the screen.
    void tapDialogButton(const CustDialogBox* dialog, int tag) {
        tapOn(*dialog->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag));
    }

    LoopbackSession server{engine};
    MainMenu* home = nullptr;
};
