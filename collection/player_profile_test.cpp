#include "collection/player_profile.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "protocol/message_id.hpp"
#include "ui/screen_test_support.hpp"

namespace {

using PlayerProfileTest = ScreenTest;

TEST_F(PlayerProfileTest, AsksForTheUserAndGoesBackWhereItWasOpenedFrom) {
    std::optional<ChatPage> chatPage;
    Global::routes.chat.registerScreen([&](ChatPage page) -> NetworkedLayer* {
        chatPage = page;
        return StandInScreen::create("GlobalChat");
    });
    const struct {
        PlayerProfilePage page;
        const char* back;
        std::optional<ChatPage> chat;
    } cases[] = {
        {PlayerProfilePage::GLOBAL_LEADERBOARD, "GlobalLeaderboardScreen", std::nullopt},
        {PlayerProfilePage::GLOBAL_CHAT, "GlobalChat", ChatPage::GLOBAL},
        {PlayerProfilePage::TEAM_CHAT, "GlobalChat", ChatPage::TEAM},
        {PlayerProfilePage::TEAM_OVERVIEW, "TeamOverview", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        chatPage.reset();
        const std::size_t sentBefore = sentMessages().size();
        auto* profile = start(PlayerProfile::create(44, c.page));
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(labelNamed(profile, "title"), "PlayerProfile");
        EXPECT_EQ(profile->getUserId(), 44);
        EXPECT_TRUE(profile->acceptGlobalMessages());
        EXPECT_EQ(sentMessages().size(), sentBefore + 1);
        EXPECT_EQ(sentMessages().back(), "ID_USER_INFO");
        tapOn(*profile->getChildByName("back"));
        engine.stepFrames(1);
        EXPECT_EQ(currentScreenName(), c.back);
        EXPECT_EQ(chatPage, c.chat);
    }
}

}  // namespace
