// The sign-in flows against the scripted game server, through the real Network and dispatch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <spdlog/sinks/rotating_file_sink.h>

#include "foundation/log.hpp"

#include "shell/create_account.hpp"
#include "shell/login.hpp"
#include "shell/main_menu.hpp"
#include "shell/sign_in_test_support.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"

namespace {

// Runs the sign-in screens against a real Network instead of whatever the base fixture put in
// Global::net. The screens send through that global pointer, the loopback session carries the
// traffic to the scripted server, and pumpUntil drives both until a condition holds.
class SignInEndToEnd : public SignInSession {
protected:
    SignInEndToEnd() { Global::net = &network; }
    ~SignInEndToEnd() override {
        // Stopped here because members are destroyed only after this body, so the server and the
        // session still exist while the connection ends. The old pointer then goes back before the
        // base fixture's destructor runs.
        network.stop();
        Global::net = saved_;
    }

    template <class Done>
    bool pumpUntil(Done done) {
        return session_.pumpUntil(done);
    }
    bool connect() { return session_.connect(); }
    bool reachesHome() {
        // The screen alone is not enough: the server must also have counted exactly one home
        // request, so two requests counted would make this false.
        return pumpUntil([&] { return current<MainMenu>() && server.requestCount(ID_HOME) == 1; });
    }

    // Writes a success reply with the serializer in its writing direction (true). Any id other
    // than ID_LOGIN yields a create-account reply, and the packet must be registered under the
    // same id with setAnswer.
    static torvinet::packet signedIn(std::uint8_t replyId, std::int32_t userId, std::string token) {
        torvinet::packet p;
        ErrorCode ok = ERR_SUCCESS;
        User user;
        user.id = userId;
        if (replyId == ID_LOGIN)
            Serializer::loginResp(true, p, ok, user, token);
        else
            Serializer::createAccountResp(true, p, ok, user, token);
        return p;
    }

    testkit::ScriptedServer server;
    Network network;

private:
    // Declared after server and network because it is built from both, and members are initialized
    // in declaration order.
    testkit::LoopbackSession session_{engine, network, [this] { server.poll(); }, server.port(), server.pin()};
    // This initializer runs before the constructor body overwrites Global::net, so it keeps the
    // pointer the base fixture left.
    Network* saved_ = Global::net;
};

TEST_F(SignInEndToEnd, StoredTokenSignsInOnceAndReachesTheHomeScreen) {
    // The reply's token differs from the stored one, so the last check can pass only if the client
    // saved the renewed token.
    server.setAnswer(ID_LOGIN, {signedIn(ID_LOGIN, 12, "renewed-token")});
    storedToken = "stored-token";
    Setting::set(Setting::kUserID, 12);
    ASSERT_TRUE(connect());
    start(Login::create());

    ASSERT_TRUE(reachesHome());
    EXPECT_EQ(server.requestCount(ID_LOGIN), 1u);
    EXPECT_EQ(Global::me()->id, 12);
    EXPECT_EQ(storedToken, "renewed-token");
}

TEST_F(SignInEndToEnd, FreshInstallMakesAGuestAccountAndReachesTheHomeScreen) {
    server.setAnswer(ID_CREATE_ACCOUNT, {signedIn(ID_CREATE_ACCOUNT, 88, "guest-token")});
    ASSERT_TRUE(connect());
    start(Login::create());

    engine.advance(4.0);
    engine.tap(sign_in_taps::kStart);
    engine.tap(sign_in_taps::kGuest);
    engine.tap(sign_in_taps::kDialogRightButton);
    // The account screen has to be current before the next tap, which is meant for its button.
    ASSERT_TRUE(pumpUntil([&] { return current<CreateAccount>() != nullptr; }));
    engine.tap(sign_in_taps::kNext);

    ASSERT_TRUE(reachesHome());
    // Nothing was stored beforehand, so the account reply alone must sign the user in, with no
    // login request.
    EXPECT_EQ(server.requestCount(ID_LOGIN), 0u);
    EXPECT_EQ(server.requestCount(ID_CREATE_ACCOUNT), 1u);
    EXPECT_EQ(Setting::get(Setting::kUserID), 88);
    EXPECT_EQ(storedToken, "guest-token");
    EXPECT_TRUE(Setting::get(Setting::kShowTutorial));
}

// The feedback mail attaches the game's log, so no sign-in may leave a credential in it.
TEST_F(SignInEndToEnd, NoLogFileHoldsTheTokensOfASignIn) {
    // Long, distinctive tokens, so that a match in a log can only come from this sign-in.
    const std::string stored = "stored-token-9c1e4b";
    const std::string renewed = "renewed-token-5f3a27";
    server.setAnswer(ID_LOGIN, {signedIn(ID_LOGIN, 12, renewed)});
    storedToken = stored;
    Setting::set(Setting::kUserID, 12);
    ASSERT_TRUE(connect());
    start(Login::create());
    ASSERT_TRUE(reachesHome());
    // Shows that both tokens really passed through the client; without it, their absence from the
    // logs would prove nothing.
    ASSERT_EQ(storedToken, renewed);

    // The files are read back through separate streams, so buffered lines must reach the disk
    // first.
    gameLog().flush();
    auto* file = dynamic_cast<spdlog::sinks::rotating_file_sink_mt*>(gameLog().sinks().front().get());
    ASSERT_NE(file, nullptr) << "the game logs to its rotating file";
    const std::filesystem::path folder = std::filesystem::path(file->filename()).parent_path();
    std::size_t logsRead = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so "log.1.txt" is read
        // and "catalog.txt" is skipped.
        if (name.rfind("log", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ++logsRead;
        EXPECT_EQ(text.find(stored), std::string::npos) << name;
        EXPECT_EQ(text.find(renewed), std::string::npos) << name;
        if (entry.path() == file->filename()) {
            // Guards against a pass on an empty log: the current file must show that this sign-in
            // was written at all.
            EXPECT_NE(text.find("ID_LOGIN"), std::string::npos) << "the sign-in itself is logged, by name";
        }
    }
    EXPECT_GE(logsRead, 1u);
}

}  // namespace
