#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client/dispatch_invite.hpp"
#include "client/global.hpp"
#include "client/network.hpp"
#include "client/network_time_source.hpp"
#include "contest/contest_routes.hpp"
#include "engine/node.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/testing/node_query.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "ui/screen_test_support.hpp"

// A contest screen against the scripted game server on loopback, with the contest routes
// registered and stand-ins behind the other folders' entries. The test polls the server and the
// network and steps the engine's clock, one pump each.
class ContestScreenTest : public ScreenTest {
protected:
    ContestScreenTest() : server({}, testkit::ServerOptions{.clock = engineTimeSource()}) {
        registerContestRoutes(Global::routes);
        Global::net = &network;
    }
    ~ContestScreenTest() override {
        network.stop();
        Global::net = &net_impl;
    }

    bool connect() { return session.connect([&] { return server.connectedCount() == 1; }); }
    void pump() { session.pump(); }
    template <class Done>
    bool pumpUntil(Done done) {
        return session.pumpUntil(done);
    }
    // Until a screen of the type is current; null when none comes.
    template <class Screen>
    Screen* waitFor() {
        Screen* found = nullptr;
        pumpUntil([&] { return (found = dynamic_cast<Screen*>(Global::getNetworkedLayer())) != nullptr; });
        engine.stepFrames(1);
        return found;
    }
    // The request the client sent, read back by the test.
    std::optional<torvinet::packet> requestOf(std::uint8_t id) {
        pumpUntil([&] { return server.requestCount(id) > 0; });
        return server.waitForRequest(id, {});
    }

    // What the client asked matchmaking for, read back from its ID_MATCHMAKE request.
    struct MatchmakeRequest {
        MatchmakeKey key;
        IdSet cardIds;
        IdSet freeAgentIds;
        UserRank level{};
    };
    std::optional<MatchmakeRequest> matchmakeRequest() {
        std::optional<torvinet::packet> request = requestOf(ID_MATCHMAKE);
        if (!request) return std::nullopt;
        MatchmakeRequest sent;
        Serializer::matchmakeReq(false, *request, sent.key, sent.cardIds, sent.freeAgentIds, sent.level);
        return sent;
    }

    // The tournament entry records the key it is opened with and opens its stand-in.
    void recordTournamentKeys() {
        Global::routes.tournament.registerScreen([this](const MatchmakeKey& key) -> NetworkedLayer* {
            tournamentKeys.push_back(key);
            return StandInScreen::create("TournamentDetails");
        });
    }

    // Another user's challenge to a contest of the active period.
    static torvinet::packet challengeInvite(std::string inviter, MatchmakeKey key) {
        return inviteAnswer({ERR_SUCCESS, 55, std::move(inviter), 0, Global::activePeriod, key}, ERR_SUCCESS);
    }
    static ErrorCode inviteCode(const torvinet::packet& answer) { return readInvite(answer).code; }

    // The label of the node's children (recursively) showing the text, or null.
    static engine::Label* findLabel(engine::Node& root, const std::string& text) {
        if (auto* label = dynamic_cast<engine::Label*>(&root); label && label->getString() == text) return label;
        for (engine::Node* child : root.getChildren())
            if (engine::Label* found = findLabel(*child, text)) return found;
        return nullptr;
    }
    // Every label text under the node, in tree order.
    static void collectTexts(const engine::Node& root, std::vector<std::string>& texts) {
        if (auto* label = dynamic_cast<const engine::Label*>(&root)) texts.push_back(label->getString());
        for (const engine::Node* child : root.getChildren()) collectTexts(*child, texts);
    }

    std::vector<MatchmakeKey> tournamentKeys;
    testkit::ScriptedServer server;
    Network network;
    testkit::LoopbackSession session{engine, network, [this] { server.poll(); }, server.port(), server.pin()};
};
