#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/audio_engine.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/analytics.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/shell_screen_test_support.hpp"
#include "ui/cust_dialog_box.hpp"

// Where the sign-in screens' buttons sit, in design coordinates.
namespace sign_in_taps {
inline const engine::Vec2 kStart{540, 270};
inline const engine::Vec2 kFacebook{540, 1200};
inline const engine::Vec2 kGoogle{540, 985};
inline const engine::Vec2 kGuest{540, 558};
inline const engine::Vec2 kManualOk{540, 480};
inline const engine::Vec2 kDialogOneButton{540, 850};
inline const engine::Vec2 kDialogLeftButton{340, 850};
inline const engine::Vec2 kDialogRightButton{740, 850};
inline const engine::Vec2 kNext{540, 371};
inline const engine::Vec2 kLeftArrow{240, 945};
inline const engine::Vec2 kRightArrow{840, 945};
inline const engine::Vec2 kGoogleRow{700, 960};
inline const engine::Vec2 kBack{150, 1150};
}  // namespace sign_in_taps

// The sign-in screens in a fresh session with the generated assets, the token kept in memory
// and analytics posted nowhere.
class SignInSession : public ShellScreenTest {
protected:
    SignInSession() {
        Setting::setPlatform({[this] { return storedToken; },
                              [this](const std::string& token) {
                                  storedToken = token;
                                  return true;
                              },
                              [] { return std::string("1.0"); }});
        Analytics::setEndpointOverride("http://127.0.0.1:9/track");
        engine::AudioEngine::instance().reset();
    }
    ~SignInSession() override { Analytics::setEndpointOverride(""); }

    template <class Screen>
    Screen* current() const {
        return dynamic_cast<Screen*>(Global::getNetworkedLayer());
    }

    static void deliver(torvinet::packet reply) { Global::processPackets({std::move(reply)}); }

    static torvinet::packet loginReply(ErrorCode code, User user = {}, std::string token = {}) {
        torvinet::packet p;
        Serializer::loginResp(true, p, code, user, token);
        return p;
    }

    // The two lines of a dialog box.
    static std::vector<std::string> dialogLines(const CustDialogBox* dialog) {
        std::vector<std::string> lines;
        for (int tag : {CustDialogBox::kTagLine1, CustDialogBox::kTagLine2}) {
            auto* line = dynamic_cast<engine::Label*>(dialog->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag));
            lines.push_back(line ? line->getString() : "<missing>");
        }
        return lines;
    }

    int effectsPlayed(const std::string& file) const {
        int count = 0;
        for (const auto& call : engine::AudioEngine::instance().calls())
            if (call.op == engine::AudioEngine::Op::PlayEffect && call.file == file) ++count;
        return count;
    }

    std::string storedToken;
};

// With a loopback server that records what the client sends.
class SignInTest : public SignInSession {
protected:
    void connect() { ASSERT_TRUE(server.connect()); }

    // Everything the client sent with this id so far: a marker sent last, once the server has
    // read it, shows that all before it has arrived too.
    std::vector<torvinet::packet> sent(std::uint8_t id) {
        const std::size_t markers = countOf(ID_STATUS) + 1;
        torvinet::packet marker;
        std::string text = "marker";
        Serializer::status(true, marker, text);
        Global::send(marker);
        EXPECT_TRUE(server.pumpUntil([&] { return countOf(ID_STATUS) == markers; }));
        std::vector<torvinet::packet> found;
        for (const auto& p : server.fromClient)
            if (p.id == id) found.push_back(p);
        return found;
    }
    // Pumps until the first packet with the id arrives; fails the test when none does.
    torvinet::packet awaitSent(std::uint8_t id) {
        const bool arrived = server.pumpUntil([&] { return server.receivedFromClient(id); });
        EXPECT_TRUE(arrived) << "no message " << int(id) << " was sent";
        for (const auto& p : server.fromClient)
            if (p.id == id) return p;
        return {};
    }

    std::size_t countOf(std::uint8_t id) const {
        std::size_t count = 0;
        for (const auto& p : server.fromClient) count += p.id == id;
        return count;
    }

    LoopbackSession server{engine};
};
