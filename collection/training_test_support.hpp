/*
 * Lets tests run the training screen end to end against a scripted server in the same process. A
 * test describes the opening state in a TrainingData, open() turns it into three canned replies
 * and starts the screen, and the push and await helpers carry on the exchange. The waits all go
 * through pump(), and progress is judged by the server's requests and by "Received" lines in the
 * client log. The fixture puts its own network in Global::net and restores the old one at the end.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/global.hpp"
#include "client/network.hpp"
#include "client/network_test_support.hpp"
#include "client/network_time_source.hpp"
#include "collection/training.hpp"
#include "collection/training_dialog_box.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"
#include "collection/collection_routes.hpp"
#include "ui/screen_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "torvinet/tools/poll_until.hpp"

// What the training screen is told as it opens.
struct TrainingData {
    // The defaults describe an empty opening, so a test sets just the fields it is about.
    std::vector<Card> deck = {};
    TrainingSlotMap slots = {};
    IdSet waiting = {};
    std::int64_t secondsToNextAssist = 0;
    std::string assister = "mia";
};

// The id also sets protoId and the last name, so cards can be told apart on screen: id 12 gives
// protoId 12 and last name "Lee12".
inline Card trainingCard(std::uint32_t id, std::int64_t coolDown = 0, std::uint32_t slot = 0) {
    Card card;
    card.cardId = id;
    card.protoId = static_cast<std::int32_t>(id);
    card.level = 3;
    card.xp = 120;
    card.coolDown = coolDown;
    card.training = slot;
    card.athlete.firstName = "Ann";
    card.athlete.lastName = "Lee" + std::to_string(id);
    card.athlete.tier = PlayerTier{2};
    card.athlete.position = PlayerPosition::GUARD;
    return card;
}

// A signed-in user in a team with coins and stacks, connected to a scripted game server on the
// engine's clock: each pump is one server step, one network-service poll and one frame.
class TrainingTest : public ScreenTest {
public:
    static constexpr std::int32_t kMe = 42;
    static constexpr std::int32_t kTeam = 7;

protected:
    // Member initializers run before this body, so savedNetwork already holds the old pointer when
    // Global::net is replaced.
    TrainingTest() {
        registerCollectionRoutes(Global::routes);
        Global::net = &network;
    }
    // The body runs while network and server still exist, so the network is stopped and the global
    // pointer moved off it before either is destroyed.
    ~TrainingTest() override {
        network.stop();
        Global::net = savedNetwork;
    }

    void SetUp() override {
        User me;
        me.id = kMe;
        me.team.id = kTeam;
        Global::setUser(me);
        Global::rws = {{RewardType::COINS, 1000}, {RewardType::STACKS, 500}};
        Global::getInstance();
        ASSERT_TRUE(network.start(Network::kConnStr));
        // Waits for both ends, the server counting one connection and the client logging it, so a
        // test starts with neither side still connecting.
        ASSERT_TRUE(pumpUntil([&] { return server.connectedCount() == 1 && logged("Received ID_CONNECTION"); }));
    }

    // The frame comes last, so a request sent during a frame is read by the server at the next
    // pump at the earliest.
    void pump() {
        server.poll();
        network.process(true);
        engine.stepFrames(1);
    }
    // Each check follows a pump, so a condition that already holds still costs one.
    template <class Done>
    bool pumpUntil(Done done) {
        return torvinet::tools::poll_until([&] {
            pump();
            return done();
        });
    }
    bool logged(const std::string& line) const { return log.text().find(line) != std::string::npos; }
    // Searches one copy of the log, restarting a character past each hit. Matching is by
    // substring, so longer lines containing the text count too.
    std::size_t loggedCount(const std::string& line) const {
        std::size_t n = 0;
        const std::string text = log.text();
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }

    // The serializer functions run both ways on one argument list: true writes the arguments into
    // the packet, false fills them from it. The constant id is therefore copied into a variable
    // first.
    static torvinet::packet deckAnswer(std::vector<Card> cards) {
        torvinet::packet p;
        std::int32_t user = kMe;
        Serializer::deckResp(true, p, user, cards);
        return p;
    }
    static torvinet::packet slotsAnswer(TrainingSlotMap slots) {
        torvinet::packet p;
        Serializer::trainingSlotsResp(true, p, slots);
        return p;
    }
    static torvinet::packet assistsAnswer(IdSet waiting, std::int64_t seconds, std::string name) {
        torvinet::packet p;
        Serializer::assistTrainingOutstandingResp(true, p, waiting, seconds, name);
        return p;
    }
    static torvinet::packet trainAnswer(ErrorCode code, std::int32_t cardId, std::int32_t slotId) {
        torvinet::packet p;
        Serializer::trainCardResp(true, p, code, cardId, slotId);
        return p;
    }
    static torvinet::packet collectAnswer(ErrorCode code, std::int32_t cardId) {
        torvinet::packet p;
        Serializer::collectTrainingCardResp(true, p, code, cardId);
        return p;
    }
    static torvinet::packet unlockAnswer(ErrorCode code, std::int32_t slotId) {
        torvinet::packet p;
        Serializer::unlockTrainingSlotResp(true, p, code, slotId);
        return p;
    }
    // The success code and the text are fixed, so a test varies just the user id.
    static torvinet::packet assistGiven(std::int32_t userId) {
        torvinet::packet p;
        ErrorCode ok = ERR_SUCCESS;
        std::string text = "assisted";
        Serializer::assistTrainingGiveResp(true, p, ok, userId, text);
        return p;
    }

    // The screen once its three opening replies have been drawn.
    Training* open(const TrainingData& data) {
        // The answers must be in place before the screen starts and pumping lets its requests
        // through.
        server.setAnswer(ID_DECK, {deckAnswer(data.deck)});
        server.setAnswer(ID_TRAINING_SLOTS, {slotsAnswer(data.slots)});
        server.setAnswer(ID_ASSIST_TRAINING_OUTSTANDING,
                         {assistsAnswer(data.waiting, data.secondsToNextAssist, data.assister)});
        // Counted before the screen starts, so a second open() in one test waits for its own
        // reply, not for the line left by the first. Watching just the assist reply relies on it
        // being the last of the three.
        const std::size_t before = loggedCount("Received ID_ASSIST_TRAINING_OUTSTANDING");
        Training* screen = start(Training::create());
        EXPECT_TRUE(pumpUntil([&] { return loggedCount("Received ID_ASSIST_TRAINING_OUTSTANDING") > before; }))
            << "the opening replies arrived";
        return screen;
    }

    // Sends a pushed message and pumps until the screen has had it.
    void push(torvinet::packet p) {
        // The name is taken from the packet before the packet is moved into the server.
        const std::string line = "Received " + std::string(getMessageIDStr(p.id));
        const std::size_t before = loggedCount(line);
        server.push(std::move(p));
        EXPECT_TRUE(pumpUntil([&] { return loggedCount(line) > before; }));
    }
    // Pumps until the server has read `count` requests of the id and returns the last.
    torvinet::packet awaitRequest(std::uint8_t id, std::size_t count = 1) {
        // The count is a total so far, not a number of new requests: pass 2 to wait for a second
        // one. A failed wait does not end the test, and with no such request an empty packet is
        // returned.
        EXPECT_TRUE(pumpUntil([&] { return server.requestCount(id) >= count; })) << "no request " << int(id);
        const auto all = server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->id == id) return *it;
        return {};
    }
    // Pumps until the client has received the reply to a request of the id.
    void awaitReply(std::uint8_t id, std::size_t count = 1) {
        // This too is a total over the whole log, unlike push(), so a reply logged earlier already
        // counts.
        const std::string line = "Received " + std::string(getMessageIDStr(id));
        EXPECT_TRUE(pumpUntil([&] { return loggedCount(line) >= count; })) << "no reply " << int(id);
    }

    static engine::Node* rowPart(const engine::Sprite* row, int tag) { return row->getChildByTag(tag); }
    static std::string rowText(const engine::Sprite* row, int tag) {
        auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(tag));
        return label ? label->getString() : "<none>";
    }
    // Buttons and text lines hang under the dialog's backdrop, hence the lookup in two steps.
    void tapDialogButton(const CustDialogBox* dialog, int tag) {
        tapOn(*dialog->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag));
    }
    static std::string dialogLine(const CustDialogBox* dialog, int tag) {
        auto* label = dynamic_cast<engine::Label*>(dialog->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag));
        return label ? label->getString() : "<none>";
    }

    // Must stay declared ahead of override_, whose initializer reads the port and pin from it.
    testkit::ScriptedServer server{{}, testkit::ServerOptions{.clock = engineTimeSource()}};
    Network network;

private:
    ServerOverride override_{"127.0.0.1", server.port(), server.pin()};
    Network* savedNetwork = Global::net;
};
