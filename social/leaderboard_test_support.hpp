#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/network.hpp"
#include "client/network_time_source.hpp"
#include "engine/services/sprite_frame_cache.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/label.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/social_routes.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "ui/screen_test_support.hpp"

// The leaderboards and the result sheet with the social screens behind their routes, the
// scripted server on loopback reading what they send, and a profile entry that records how it
// was opened.
class BoardTest : public ScreenTest {
protected:
    static constexpr std::int32_t kOwnId = 101;

    BoardTest() {
        registerSocialRoutes(Global::routes);
        Global::routes.playerProfile.registerScreen([this](std::int32_t userId, PlayerProfilePage page) -> NetworkedLayer* {
            profileOpened = std::pair{userId, page};
            return StandInScreen::create("PlayerProfile");
        });
        // The athletes' heads, as the launch loads them.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("nbaplayers/heads.plist");
        Global::net = &network;
        Global::user.id = kOwnId;
        Global::user.name = "me";
    }
    ~BoardTest() override {
        network.stop();
        Global::net = &net_impl;
    }
    void SetUp() override { ASSERT_TRUE(session.connect()); }

    void feed(torvinet::packet p) {
        Global::processPackets({std::move(p)});
        engine.stepFrames(1);
    }
    // The requests of the id the server has read, once there are `count` of them.
    std::vector<torvinet::packet> requestsOf(std::uint8_t id, std::size_t count) {
        EXPECT_TRUE(session.pumpUntil([&] { return server.requestCount(id) >= count; })) << "waiting for " << +id;
        std::vector<torvinet::packet> found;
        for (const torvinet::packet& p : server.requests())
            if (p.id == id) found.push_back(p);
        return found;
    }
    // The local flag of each leaderboard request read with the reader, once there are `count`.
    template <class Reader>
    std::vector<bool> localFlags(std::uint8_t id, std::size_t count, Reader read) {
        std::vector<bool> flags;
        for (torvinet::packet p : requestsOf(id, count)) {
            bool local = false;
            read(p, local);
            flags.push_back(local);
        }
        return flags;
    }

    static torvinet::packet lineEntries(std::vector<LineEntry> entries) {
        torvinet::packet p;
        Serializer::lineEntriesResp(true, p, entries);
        return p;
    }
    static LineEntry player(std::int32_t userId, std::string name, std::int32_t place, std::int32_t trophies,
                            std::string team = "") {
        return LineEntry{trophies, place, 1, userId, std::move(name), 0, 0, std::move(team)};
    }
    static LineEntry team(std::int32_t teamId, std::string name, std::int32_t place, std::int32_t trophies,
                          std::int32_t crest = 3) {
        return LineEntry{trophies, place, crest, 0, "", 0, teamId, std::move(name)};
    }

    // The texts of a node's labels, in child order.
    static std::vector<std::string> textsOn(const engine::Node& node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node.getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }
    static std::vector<engine::Node*> rowsOf(const engine::ScrollView* list) {
        return list ? list->getInnerContainer()->getChildren() : std::vector<engine::Node*>{};
    }

    std::optional<std::pair<std::int32_t, PlayerProfilePage>> profileOpened;
    testkit::ScriptedServer server{{}, testkit::ServerOptions{.clock = engineTimeSource()}};
    Network network;
    testkit::LoopbackSession session{engine, network, [this] { server.poll(); }, server.port(), server.pin()};
};
