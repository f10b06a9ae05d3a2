/*
 * Sets up what the global chat needs to run in a test, at two depths. The first fixture hands
 * replies straight to Global::processPackets; the second puts its own Network behind Global::net
 * and talks to a scripted server over loopback. Tests build packets with the static helpers, feed
 * or pump them, then read back the chat's messages, bubbles and dialogs. Both fixtures write to
 * Global, and the second one resets the network pointer when it ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/network.hpp"
#include "client/network_time_source.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/global_chat.hpp"
#include "social/social_routes.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/screen_test_support.hpp"

// The chat with the social screens behind their routes and a signed-in member of team 12.
class ChatTest : public ScreenTest {
protected:
    static constexpr std::int32_t kOwnId = 7;
    static constexpr std::int32_t kTeamId = 12;

    ChatTest() {
        registerSocialRoutes(Global::routes);
        Global::user.id = kOwnId;
        Global::user.name = "me";
        Global::user.team = {kTeamId, 3, "Hoop Dreams", 5};
    }

    // The time lies 60 before the server time that chatReply uses by default, 940 against 1000.
    // For ids from zero up the avatar stays within 1 to 30: id 29 gives 30, id 30 gives 1.
    static ChatMsg message(std::int32_t id, std::int32_t sender = 20, std::string text = "hello") {
        ChatMsg m;
        m.senderId = sender;
        m.senderName = "user" + std::to_string(sender);
        m.senderDetail = "ROOKIE";
        m.time = 1000 - 60;
        m.text = std::move(text);
        m.messageId = id;
        m.avatar = 1 + id % 30;
        m.senderLevel = 0;
        return m;
    }
    // Messages with the ids from..to.
    static std::vector<ChatMsg> messages(std::int32_t from, std::int32_t to) {
        // Both ends count: 3 to 5 gives three messages, and a start above the end gives none.
        std::vector<ChatMsg> list;
        for (std::int32_t id = from; id <= to; ++id) list.push_back(message(id));
        return list;
    }
    static torvinet::packet chatReply(std::vector<ChatMsg> list, std::int32_t teamId, std::uint64_t serverTime = 1000) {
        torvinet::packet p;
        Serializer::chatMsgResp(true, p, serverTime, list, teamId);
        return p;
    }
    void feed(torvinet::packet p) {
        Global::processPackets({std::move(p)});
        engine.stepFrames(1);
    }

    static std::vector<std::int32_t> keptIds(const GlobalChat& chat) {
        std::vector<std::int32_t> ids;
        for (const ChatMsg& m : chat.getMessages()) ids.push_back(m.messageId);
        return ids;
    }
    // The bubbles' names (their message ids), top to bottom.
    static std::vector<std::string> bubbleNames(const GlobalChat& chat) {
        std::vector<std::string> names;
        if (engine::ScrollView* list = chat.getMessageList())
            for (engine::Node* bubble : list->getInnerContainer()->getChildren()) names.push_back(bubble->getName());
        return names;
    }
    static engine::Button* bubble(const GlobalChat& chat, std::size_t index) {
        engine::ScrollView* list = chat.getMessageList();
        // Null for an absent list, an index past the end or a child that is no button, so check
        // the result before use.
        if (!list || index >= list->getInnerContainer()->getChildren().size()) return nullptr;
        return dynamic_cast<engine::Button*>(list->getInnerContainer()->getChildren()[index]);
    }
    static engine::Node* menu(const GlobalChat& chat) { return chat.getMenuLayer()->getChildByName("menu"); }
    static engine::Node* dialogPart(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        // The parts hang below the backdrop, not directly on the dialog, hence two lookups. The
        // backdrop must exist, as it is dereferenced at once.
        return dialog.getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag);
    }
    static std::string dialogLine(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        // Only for tags that belong to a label: for another type the cast gives null, which is
        // dereferenced here.
        return dynamic_cast<engine::Label*>(dialogPart(dialog, tag))->getString();
    }
    void tapDialogOk(const CustDialogBox& dialog) { tapOn(*dialogPart(dialog, CustDialogBox::kTagRightButton)); }
};

// The chat against the scripted game server, on the engine's clock.
class ChatServerTest : public ChatTest {
protected:
    ChatServerTest() { Global::net = &network; }
    ~ChatServerTest() override {
        // Stopped while the server and session still exist, since members are destroyed only after
        // this body. Global::net then goes back to net_impl so that it does not point at a dead
        // member.
        network.stop();
        Global::net = &net_impl;
    }

    // The chat requests the server has read so far.
    struct ChatRequest {
        std::string text;
        std::uint32_t lastMessageId = 0;
        std::int32_t teamId = 0;
    };
    std::vector<ChatRequest> chatRequests() const {
        std::vector<ChatRequest> read;
        // A copy, since the serializer call can also write to a packet and the server's record
        // must stay intact for the next call.
        for (torvinet::packet p : server.requests()) {
            if (p.id != ID_CHAT_MSG) continue;
            ChatRequest r;
            Serializer::chatMsgReq(false, p, r.text, r.lastMessageId, r.teamId);
            read.push_back(r);
        }
        return read;
    }
    std::vector<torvinet::packet> requestsOf(std::uint8_t id) const {
        std::vector<torvinet::packet> found;
        for (const torvinet::packet& p : server.requests())
            if (p.id == id) found.push_back(p);
        return found;
    }
    // Until the server has read `count` chat requests and their answers are in.
    bool pumpUntilChatRequests(std::size_t count) {
        // The count covers the server's whole record, not just this call: after two requests,
        // waiting for one more means passing 3.
        if (!session.pumpUntil([&] { return server.requestCount(ID_CHAT_MSG) >= count; })) return false;
        // The answer's way back: the server's send, the client's read, the dispatch.
        pumpFrames(3);
        return true;
    }
    void pumpFrames(int count) {
        for (int i = 0; i < count; ++i) session.pump();
    }

    // The order of these members matters: the session is built from the server's port and pin and
    // from the network, so both come first.
    testkit::ScriptedServer server{{}, testkit::ServerOptions{.clock = engineTimeSource()}};
    Network network;
    testkit::LoopbackSession session{engine, network, [this] { server.poll(); }, server.port(), server.pin()};
};
