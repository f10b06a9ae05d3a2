/*
 * Renders shared widgets on the home background and saves one screenshot per test. The checks only
 * assert that the picture was written; how it looks is for a person to judge. Each test builds its
 * widgets, steps one frame and then captures the scene.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/scene_renderer.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/tex.hpp"
#include "ui/menu_bar.hpp"
#include "ui/player_card.hpp"
#include "ui/results_menu_bar.hpp"
#include "ui/screen_test_support.hpp"

// Pictures of the shared widgets, written to the gallery for a look.
namespace {

class ShellWidgetGalleryTest : public ScreenTest {
protected:
    TestScreen* homeBackground() {
        auto* screen = start(TestScreen::create("gallery"));
        auto* background = engine::Sprite::create(Tex::kHomescreenImg);
        background->setPosition(540, 960);
        screen->addChild(background);
        return screen;
    }
};

TEST_F(ShellWidgetGalleryTest, BottomBarWithTheChatBadgeAndTheLeaderboardTabs) {
    auto* screen = homeBackground();
    // Set before the bar is built, since a bar takes its badge state from the stored flag then and
    // does not follow later changes.
    Setting::set(Setting::kChatNotification, true);
    auto* bottom = MenuBar::create();
    bottom->setPage(MenuBarPage::HOME);
    bottom->setPosition(540, 78.5f);
    screen->addChild(bottom);
    auto* top = ResultsMenuBar::create();
    top->setPage(ResultsMenuBarPage::TOP_SQUADS);
    top->setPosition(540, 1869.5f);
    screen->addChild(top);
    engine.stepFrames(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/tab_bars.png", {0.5f}));
}

TEST_F(ShellWidgetGalleryTest, PlayerCardsInEveryState) {
    auto* screen = homeBackground();
    // One card per state, in a grid of three columns and two rows.
    constexpr std::array<PlayerCard::CardState, 6> kStates{
        PlayerCard::CardState::NONE,    PlayerCard::CardState::COOLDOWN, PlayerCard::CardState::TRAINING,
        PlayerCard::CardState::TRAINED, PlayerCard::CardState::OFF_DAY,  PlayerCard::CardState::PLAYING};
    for (std::size_t i = 0; i < kStates.size(); ++i) {
        Card card;
        card.cardId = static_cast<std::uint32_t>(900 + i);
        // Levels run 3, 8, 13, 18, 23, 28. The progress below reads the table at level - 1 and
        // level, so the last card needs entries 27 and 28.
        card.level = static_cast<std::uint8_t>(3 + 5 * i);
        // A third of the way into the level.
        card.xp = kCardXPLevels[card.level - 1] + (kCardXPLevels[card.level] - kCardXPLevels[card.level - 1]) / 3;
        card.coolDown = 3725;
        card.athlete.firstName = "Ann";
        // The last card gets a very long surname to show how the widget copes with the width.
        card.athlete.lastName = i == 5 ? "Montgomery-Featherstonehaugh" : "Lee";
        // Positions cycle 1, 2, 3 and tiers 1 to 5, so the sixth card is back at tier 1.
        card.athlete.position = static_cast<PlayerPosition>(1 + i % 3);
        card.athlete.tier = PlayerTier{static_cast<std::uint8_t>(1 + i % 5)};
        auto* widget = PlayerCard::create(card, 0, true, true);
        widget->setState(kStates[i]);
        // The integer division i / 3 picks the row: columns at x 200, 540 and 880, rows at y 1300
        // and 740. Card 4 lands at (540, 740).
        widget->setPosition(200 + 340 * static_cast<float>(i % 3), 1300 - 560 * static_cast<float>(i / 3));
        screen->addChild(widget);
    }
    engine.stepFrames(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/player_cards.png", {0.5f}));
}

}  // namespace
