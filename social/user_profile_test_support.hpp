/*
 * Supplies two fixtures for tests of the profile. The first signs in a known user and opens the
 * profile; replies are built with the client's own serializer and handed straight to the packet
 * handling, with no connection. The second adds a scripted server and a network of its own, and
 * directs the global network pointer at it for the length of a test. There a test sets the
 * answers, connects the session, taps, and then pumps until the request has been counted.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/network.hpp"
#include "client/network_time_source.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/widgets/button.hpp"
#include "foundation/util_sound.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_node.hpp"
#include "platform/desktop/desktop_platform.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "social/social_routes.hpp"
#include "social/user_profile.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/screen_test_support.hpp"

// The own profile with the social screens behind their routes and a signed-in user of team
// "Hoop Dreams" with avatar 7 and 420 trophies.
class UserProfileTest : public ScreenTest {
protected:
    UserProfileTest() {
        registerSocialRoutes(Global::routes);
        // Reset here and again in the destructor, so scripted answers and call counts do not pass
        // from one test to the next.
        platform::desktop::reset();
        Global::user.id = 7;
        Global::user.name = "old_name";
        // Tests count from this value: one step right gives 8, one step left 6.
        Global::user.avatar = 7;
        Global::user.team = {12, 3, "Hoop Dreams", 5};
        Global::rws[RewardType::TROPHIES] = 420;
    }
    ~UserProfileTest() override { platform::desktop::reset(); }

    // The flag is written first because the profile chooses its panel by it when opened. A later
    // call starts another profile, so take the new pointer and drop the old one.
    UserProfile* openProfile(bool changeName = false) {
        Setting::set(Setting::kShowUpdateUsername, changeName);
        return start(UserProfile::create());
    }
    // Handles the packet as if it had just arrived, then runs one frame before the test looks at
    // the result.
    void feed(torvinet::packet p) {
        Global::processPackets({std::move(p)});
        engine.stepFrames(1);
    }
    // True makes the serializer write, so the packet has the layout the client reads.
    static torvinet::packet usernameReply(ErrorCode code, std::string name) {
        torvinet::packet p;
        Serializer::updateUsernameResp(true, p, code, name);
        return p;
    }
    static torvinet::packet avatarReply(ErrorCode code, std::int32_t avatar) {
        torvinet::packet p;
        Serializer::updateUserAvatarResp(true, p, code, avatar);
        return p;
    }

    // The parts hang under the backdrop, not under the dialog itself. The dialog must have been
    // built, since the backdrop is used without a check.
    static engine::Node* dialogPart(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        return dialog.getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag);
    }
    static std::string dialogText(const CustDialogBox& dialog, CustDialogBox::Tag tag) {
        auto* label = dynamic_cast<engine::Label*>(dialogPart(dialog, tag));
        return label ? label->getString() : "<none>";
    }
    // Both lines and the single button's caption.
    static std::vector<std::string> oneButtonDialog(const CustDialogBox& dialog) {
        return {dialogText(dialog, CustDialogBox::kTagLine1), dialogText(dialog, CustDialogBox::kTagLine2),
                dialogText(dialog, CustDialogBox::kTagLeftCaption)};
    }
    // The audio record holds other operations too; only effects are kept, in the order they were
    // played.
    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const auto& call : engine::AudioEngine::instance().calls())
            if (call.op == engine::AudioEngine::Op::PlayEffect) files.push_back(call.file);
        return files;
    }
    // Searches the whole tree under the parent. A missing name fails the test and leaves this
    // helper only, so the lines after the call still run. The cast is there because the search
    // takes a non-const node.
    void tapNamed(const engine::Node& parent, const std::string& name) {
        engine::Node* node = Util::getChildByNameRecursive(const_cast<engine::Node*>(&parent), name);
        ASSERT_NE(node, nullptr) << name;
        tapOn(*node);
    }
    // Types into the profile's name box as the keyboard would, and ends editing.
    void type(UserProfile& profile, const std::string& text) {
        engine::EditBox* box = profile.getNameBox();
        ASSERT_NE(box, nullptr);
        // Emptied first, or the new text would be added to what an earlier row left behind.
        box->setText("");
        ASSERT_TRUE(box->beginEditing());
        box->insertText(text);
        // Ending the edit is what brings the profile's cleaning into play.
        box->endEditing();
    }
};

// The profile against the scripted game server on the engine's clock.
class UserProfileServerTest : public UserProfileTest {
protected:
    // Runs after the members below are built, so the global pointer gets a complete network.
    UserProfileServerTest() { Global::net = &network; }
    ~UserProfileServerTest() override {
        // Stopped first, then the global pointer goes back to the normal network before this one
        // is destroyed with the fixture.
        network.stop();
        Global::net = &net_impl;
    }

    // Returns copies in order of arrival, so a test can read a packet without touching the
    // server's record.
    std::vector<torvinet::packet> requestsOf(std::uint8_t id) const {
        std::vector<torvinet::packet> found;
        for (const torvinet::packet& p : server.requests())
            if (p.id == id) found.push_back(p);
        return found;
    }
    // Until the server has read `count` requests of the id and the answer is in.
    bool pumpUntilRequests(std::uint8_t id, std::size_t count) {
        // False when the request never came, which callers turn into a failed assertion.
        if (!session.pumpUntil([&] { return server.requestCount(id) >= count; })) return false;
        // The count rises when the server has the request, which is before the client has its
        // answer; the extra rounds carry the answer back.
        for (int i = 0; i < 3; ++i) session.pump();
        return true;
    }

    // The order of these three members matters: the session's initialiser uses the network and
    // asks the server for its port and pin, so both must be built before it. The server keeps time
    // by the engine's clock, so advancing the engine moves both sides.
    testkit::ScriptedServer server{{}, testkit::ServerOptions{.clock = engineTimeSource()}};
    Network network;
    testkit::LoopbackSession session{engine, network, [this] { server.poll(); }, server.port(), server.pin()};
};
