#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/network.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/services/loopback_http_server_test_support.hpp"
#include "foundation/analytics.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/screen_test_support.hpp"
#include "social/social_routes.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"

// What a reply code shows: its two lines, or nothing (null).
struct ReplyCase {
    ErrorCode code;
    const char* line1;
    const char* line2;
};

// A team screen against the scripted game server on loopback, with the social screens behind
// their route entries and stand-ins behind the others. Each pump is one server step, one
// network poll and one engine frame.
class TeamScreenTest : public ScreenTest {
protected:
    static constexpr std::int32_t kOwnId = 101;
    static constexpr std::int32_t kOwnTeamId = 7;

    TeamScreenTest() {
        registerSocialRoutes(Global::routes);
        Global::net = &network;
        Global::user.id = kOwnId;
        Global::user.name = "me";
        // Team changes post an analytics event: it goes nowhere.
        Analytics::setEndpointOverride("http://127.0.0.1:9/track");
    }
    ~TeamScreenTest() override {
        Analytics::setEndpointOverride("");
        network.stop();
        Global::net = &net_impl;
    }

    void SetUp() override { ASSERT_TRUE(session.connect()); }

    void pump() { session.pump(); }
    template <class Done>
    bool pumpUntil(Done done) {
        return session.pumpUntil(done);
    }
    // Pumps until the server holds `count` requests of the id.
    bool awaitRequests(std::uint8_t id, std::size_t count = 1) {
        return pumpUntil([&] { return server.requestCount(id) >= count; });
    }
    // The requests of the id that the server received, oldest first.
    std::vector<torvinet::packet> requestsOf(std::uint8_t id) const {
        std::vector<torvinet::packet> found;
        for (const torvinet::packet& p : server.requests())
            if (p.id == id) found.push_back(p);
        return found;
    }
    // Pushed to the client; pumps until the client's dispatch has handed it on.
    void pushAndDeliver(torvinet::packet message) {
        const std::size_t before = receivedCount();
        server.push(std::move(message));
        EXPECT_TRUE(pumpUntil([&] { return receivedCount() > before; }));
        engine.stepFrames(1);
    }

    // The body of the first analytics event posted while the screen is pumped until done holds.
    template <class Done>
    std::string firstEventPostedUntil(Done done) {
        engine::testing::LoopbackHttpServer collector("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        Analytics::setEndpointOverride(collector.url("/track"));
        EXPECT_TRUE(pumpUntil(done));
        EXPECT_TRUE(engine::testing::pollUntil([&] { return collector.done(); })) << "nothing was posted";
        Analytics::setEndpointOverride("http://127.0.0.1:9/track");
        const std::string& request = collector.request();
        const auto body = request.find("\r\n\r\n");
        return body == std::string::npos ? std::string() : request.substr(body + 4);
    }

    void joinOwnTeam(const std::string& name = "hoopers") {
        Global::user.team.id = kOwnTeamId;
        Global::user.team.name = name;
    }

    static LineEntry teamEntry(std::int32_t teamId, const std::string& name, std::int32_t crest) {
        LineEntry team;
        team.avatar = crest;
        team.secondName = name;
        team.number = teamId;
        return team;
    }
    static LineEntry member(std::int32_t userId, const std::string& name, std::int32_t trophies,
                            std::uint8_t online = 0) {
        LineEntry entry;
        entry.score = trophies;
        entry.avatar = 1;
        entry.userId = userId;
        entry.name = name;
        entry.online = online;
        entry.secondName = "hoopers";
        entry.number = kOwnTeamId;
        return entry;
    }
    static torvinet::packet lineEntries(std::vector<LineEntry> entries) {
        torvinet::packet p;
        Serializer::lineEntriesResp(true, p, entries);
        return p;
    }

    static bool shows(const CustDialogBox* dialog, const std::string& line1, const std::string& line2) {
        if (!dialog || !dialog->isVisible()) return false;
        return lineOf(*dialog, CustDialogBox::kTagLine1) == line1 && lineOf(*dialog, CustDialogBox::kTagLine2) == line2;
    }
    static std::string lineOf(const CustDialogBox& dialog, int tag) {
        auto* backdrop = dialog.getChildByTag(CustDialogBox::kTagBackdrop);
        auto* label = backdrop ? dynamic_cast<engine::Label*>(backdrop->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // The texts of the labels among the node's children, in child order.
    static std::vector<std::string> textsOn(const engine::Node& node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node.getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }

    testkit::ScriptedServer server;
    Network network;
    testkit::LoopbackSession session{engine, network, [this] { server.poll(); }, server.port(), server.pin()};

private:
    std::size_t receivedCount() const {
        const std::string text = log.text();
        std::size_t count = 0;
        for (auto at = text.find("info Received "); at != std::string::npos; at = text.find("info Received ", at + 1))
            ++count;
        return count;
    }
};
