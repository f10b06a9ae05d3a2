/*
 * Fixture helpers for tests of the shop screen. A test sets the wallet, opens the shop through its
 * route and then reads what the scene shows. The readers walk one level of child nodes and pick
 * widgets by their dynamic type, so they depend on how the shop nests its tiles and labels, not on
 * pointers kept by the shop.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/network.hpp"
#include "collection/collection_screen_test_support.hpp"
#include "collection/shop_item_dialog_box.hpp"
#include "collection/shop_screen.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"

// A shop against the scripted game server.
class ShopTest : public CollectionLoopbackTest {
public:
    // Tile indexes in the list's order: packs, coins (10000 first), tickets (60 first).
    static constexpr std::size_t kFirstCoinTile = 3;
    // Tiles 3 to 5 are therefore the coins; one more pack or coin tile shifts the indexes behind
    // it.
    static constexpr std::size_t kFirstTicketTile = 6;

protected:

    // Opened as its route opens it, and laid out.
    ShopScreen* openShop(ShopOpening opening = ShopOpening::AT_TOP) {
        auto* shop = dynamic_cast<ShopScreen*>(Global::routes.shop.create(opening));
        EXPECT_NE(shop, nullptr);
        start(shop);
        engine.stepFrames(1);
        return shop;
    }

    static void setWallet(std::int32_t stacks, std::int32_t trophies = 0) {
        // Replaces the whole map: a reward type not listed here is absent afterwards, not zero.
        Global::rws = {{RewardType::STACKS, stacks}, {RewardType::COINS, 500}, {RewardType::TICKETS, 3},
                       {RewardType::TROPHIES, trophies}};
    }

    static std::vector<engine::Button*> tiles(const ShopScreen& shop) {
        std::vector<engine::Button*> found;
        // Direct children only, in child order, which is the order the tile indexes above count
        // in.
        for (engine::Node* child : shop.getScrollView()->getInnerContainer()->getChildren())
            if (auto* tile = dynamic_cast<engine::Button*>(child)) found.push_back(tile);
        return found;
    }
    // The tile's price: the label whose left edge the tile places.
    static engine::Label* priceOf(const engine::Button& tile) {
        // The first label with a left anchor wins; a tile without one gives null.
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

    static engine::Button* dialogButton(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        return dynamic_cast<engine::Button*>(dialogPart(dialog, tag));
    }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        // Effects come in the order of the calls, and one played twice is listed twice.
        for (const auto& call : engine::AudioEngine::instance().calls())
            if (call.op == engine::AudioEngine::Op::PlayEffect) files.push_back(call.file);
        return files;
    }
};
