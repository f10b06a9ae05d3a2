// A stored token the server refuses, against the scripted game server: the token file, the
// only key of a guest account, stays as it was and the user gets the ways in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/setting.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "platform/desktop/desktop_platform.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/login.hpp"

namespace {

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

torvinet::packet refused(ErrorCode code) {
    torvinet::packet p;
    User nobody;
    std::string noToken;
    Serializer::loginResp(true, p, code, nobody, noToken);
    return p;
}

TEST(RefusedSilentSignIn, AccountUnknownKeepsTheTokenFileAndShowsTheChoices) {
    AppRig rig;
    rig.server.setAnswer(ID_LOGIN, {refused(ERR_NOT_FOUND)});
    rig.app.launch();
    // The launch has installed the credential storage; the sign-in screen reads it later.
    Setting::setToken("guest-only-key");
    Setting::set(Setting::kUserID, 31);
    const std::string before = fileBytes(platform::desktop::credentialFile());
    ASSERT_FALSE(before.empty());

    ASSERT_NE(rig.waitFor<Login>(), nullptr);
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.engine.find("choices")->isVisible(); }));
    EXPECT_EQ(rig.server.requestCount(ID_LOGIN), 1u);
    EXPECT_FALSE(rig.engine.find("intro")->isVisible());
    EXPECT_EQ(fileBytes(platform::desktop::credentialFile()), before);
    EXPECT_EQ(Setting::getToken(), "guest-only-key");
}

}  // namespace
