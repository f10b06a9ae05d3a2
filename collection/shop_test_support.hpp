#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/network.hpp"
#include "client/network_time_source.hpp"
#include "collection/collection_routes.hpp"
#include "collection/shop_item_dialog_box.hpp"
#include "collection/shop_screen.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/screen_test_support.hpp"

// A shop against the scripted game server on loopback, with collection's own screens behind
// its route entries and stand-ins for the others.
class ShopTest : public ScreenTest {
public:
    // Tile indexes in the list's order: packs, coins (10000 first), tickets (60 first).
    static constexpr std::size_t kFirstCoinTile = 3;
    static constexpr std::size_t kFirstTicketTile = 6;

protected:

    ShopTest() {
        registerCollectionRoutes(Global::routes);
        engine::AudioEngine::instance().reset();
    }
    ~ShopTest() override { net_impl.stop(); }

    // Until the server, too, is through the handshake, so that its pushes reach the client.
    void SetUp() override {
        ASSERT_TRUE(session.connect([&] { return server.connectedCount() > 0; }));
    }

    // Opened as its route opens it, and laid out.
    ShopScreen* openShop(ShopOpening opening = ShopOpening::AT_TOP) {
        auto* shop = dynamic_cast<ShopScreen*>(Global::routes.shop.create(opening));
        EXPECT_NE(shop, nullptr);
        start(shop);
        engine.stepFrames(1);
        return shop;
    }

    static void setWallet(std::int32_t stacks, std::int32_t trophies = 0) {
        Global::rws = {{RewardType::STACKS, stacks}, {RewardType::COINS, 500}, {RewardType::TICKETS, 3},
                       {RewardType::TROPHIES, trophies}};
    }

    static std::vector<engine::Button*> tiles(const ShopScreen& shop) {
        std::vector<engine::Button*> found;
        for (engine::Node* child : shop.getScrollView()->getInnerContainer()->getChildren())
            if (auto* tile = dynamic_cast<engine::Button*>(child)) found.push_back(tile);
        return found;
    }
    // The tile's price: the label whose left edge the tile places.
    static engine::Label* priceOf(const engine::Button& tile) {
        for (engine::Node* child : tile.getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getAnchorPoint().x == 0) return label;
        return nullptr;
    }
    static std::vector<std::string> textsOn(const engine::Node& node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node.getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }

    static std::string line(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        auto* label = dynamic_cast<engine::Label*>(
            dialog.getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag));
        return label ? label->getString() : "<none>";
    }
    static engine::Button* dialogButton(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        return dynamic_cast<engine::Button*>(dialog.getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag));
    }
    void tapDialogButton(const CustDialogBox& dialog, CustDialogBox::Tag tag) { tapOn(*dialogButton(dialog, tag)); }

    // Pumps until the server has read `count` requests of the id; the last of them, read from
    // its start.
    torvinet::packet waitForRequests(std::uint8_t id, std::size_t count = 1) {
        EXPECT_TRUE(session.pumpUntil([&] { return server.requestCount(id) >= count; })) << int{id};
        torvinet::packet last;
        for (const torvinet::packet& request : server.requests())
            if (request.id == id) last = request;
        return last;
    }
    // A few rounds for anything already on its way to arrive.
    void settle() {
        for (int i = 0; i < 20; ++i) session.pump();
    }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const auto& call : engine::AudioEngine::instance().calls())
            if (call.op == engine::AudioEngine::Op::PlayEffect) files.push_back(call.file);
        return files;
    }

    testkit::ScriptedServer server{{}, testkit::ServerOptions{.clock = engineTimeSource()}};
    testkit::LoopbackSession session{engine, net_impl, [this] { server.poll(); }, server.port(), server.pin()};
};
