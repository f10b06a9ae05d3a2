#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/network_time_source.hpp"
#include "collection/collection_routes.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/widgets/label.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/screen_test_support.hpp"

// A screen with collection's own screens behind its route entries and stand-ins for the others.
class CollectionScreenTest : public ScreenTest {
protected:
    CollectionScreenTest() { registerCollectionRoutes(Global::routes); }
};

// The same against the scripted game server on loopback, on the engine's clock, with the audio
// engine's record cleared.
class CollectionLoopbackTest : public CollectionScreenTest {
protected:
    CollectionLoopbackTest() { engine::AudioEngine::instance().reset(); }
    ~CollectionLoopbackTest() override { net_impl.stop(); }

    // Until the server, too, is through the handshake, so that its pushes reach the client.
    void SetUp() override { ASSERT_TRUE(session.connect([&] { return server.connectedCount() > 0; })); }

    // The last request of the id the server has read, waiting for `count` of them.
    torvinet::packet awaitRequest(std::uint8_t id, std::size_t count = 1) {
        EXPECT_TRUE(session.pumpUntil([&] { return server.requestCount(id) >= count; })) << "no request " << int{id};
        torvinet::packet last;
        for (const torvinet::packet& request : server.requests())
            if (request.id == id) last = request;
        return last;
    }
    // A few rounds for anything already on its way to arrive.
    void settle() {
        for (int i = 0; i < 20; ++i) session.pump();
    }

    static engine::Node* dialogPart(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        return dialog.getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag);
    }
    static std::string line(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        auto* label = dynamic_cast<engine::Label*>(dialogPart(dialog, tag));
        return label ? label->getString() : "<none>";
    }
    void tapDialogButton(const CustDialogBox& dialog, CustDialogBox::Tag tag) { tapOn(*dialogPart(dialog, tag)); }

    testkit::ScriptedServer server{{}, testkit::ServerOptions{.clock = engineTimeSource()}};
    testkit::LoopbackSession session{engine, net_impl, [this] { server.poll(); }, server.port(), server.pin()};
};
