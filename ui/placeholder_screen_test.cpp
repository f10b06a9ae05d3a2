/*
 * Starts or creates three screens and inspects their child nodes, tab pages and sent messages. The
 * sample class exercises the SimplePlaceholder template, from its start request to its back
 * button. The other two tests check which bars a screen carries and where they are placed.
 */
#include "ui/placeholder_screen.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "protocol/serializer_messages_economy.hpp"
#include "ui/progress_screen.hpp"
#include "ui/results_menu_bar.hpp"
#include "ui/screen_test_support.hpp"

// At file scope, so the log shows the bare class name.
class SamplePlaceholder : public SimplePlaceholder<SamplePlaceholder> {
public:
    static constexpr std::string_view kName = "SamplePlaceholder";
    static constexpr Invites kInvites = Invites::Declined;

    // Having this function makes the requires test in SimplePlaceholder::init true, so init builds
    // a packet and sends it. Without it, no request would go out.
    static void writeStartRequest(torvinet::packet& request) { Serializer::numCardsReq(true, request); }
};

namespace {

using PlaceholderScreenTest = ScreenTest;

TEST_F(PlaceholderScreenTest, ShowsItsNameSendsItsStartRequestAndGoesHome) {
    auto* screen = start(SamplePlaceholder::create());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(labelNamed(screen, "title"), "SamplePlaceholder");
    EXPECT_FALSE(screen->acceptGlobalMessages());
    // Compares the whole list, so an extra or repeated message fails as well as a missing one.
    EXPECT_EQ(sentMessages(), std::vector<std::string>{"ID_NUM_CARDS"});

    auto* back = screen->getChildByName("back");
    ASSERT_NE(back, nullptr);
    // The sample keeps the default BackButton::Home, so the tap goes through the home route and
    // does not pop a scene.
    tapOn(*back);
    EXPECT_EQ(currentScreenName(), "MainMenu");
}

TEST_F(PlaceholderScreenTest, ComingSoonShowsItsCaptionAndTheBottomBarOfItsPage) {
    auto* screen = ComingSoon::create();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->acceptGlobalMessages());
    // Relies on child order: the caption must be the second child. Adding a node before it breaks
    // this test.
    auto* caption = dynamic_cast<engine::Label*>(screen->getChildren().at(1));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "COMING SOON");
    EXPECT_FLOAT_EQ(caption->getScale(), 25.0f / 27.0f);
    EXPECT_EQ(caption->getPosition(), engine::Vec2(540, 1038.5f));

    screen->setPage(MenuBarPage::CHAT);
    // setPage is expected to add the bar last, hence the look at the back of the child list.
    auto* bar = dynamic_cast<MenuBar*>(screen->getChildren().back());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPage(), 4);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(540, 78.5f));
}

TEST_F(PlaceholderScreenTest, ProgressScreenHasTheHomeTabAndTheLeaderboardTabsOnTop) {
    auto* screen = ProgressScreen::create();
    ASSERT_NE(screen, nullptr);
    MenuBar* bottom = nullptr;
    ResultsMenuBar* top = nullptr;
    for (auto* child : screen->getChildren()) {
        if (auto* bar = dynamic_cast<MenuBar*>(child)) bottom = bar;
        if (auto* bar = dynamic_cast<ResultsMenuBar*>(child)) top = bar;
    }
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    // 2 is MenuBarPage::HOME.
    EXPECT_EQ(bottom->getPage(), 2);
    EXPECT_EQ(top->getPage(), 0);
    // INT_MAX is the largest int, so no sibling can have a higher z order than the top bar.
    EXPECT_EQ(top->getLocalZOrder(), INT_MAX);
}

}  // namespace
