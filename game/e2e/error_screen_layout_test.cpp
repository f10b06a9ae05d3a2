/*
 * Pins the look of the lost-connection screen to exact values: the labels from top to bottom, the
 * two background pictures and the button. It gets there as a player would, by launching and then
 * losing the server, and afterwards sorts the screen's direct children by type. Labels nested
 * deeper, inside another node, are not looked at.
 */
#include <gtest/gtest.h>

#include "engine/widgets/button.hpp"
#include "engine/widgets/sprite.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "shell/error_screen.hpp"
#include "shell/login.hpp"

namespace {

// What differs from label to label; x is left out because all of them sit at 540.
struct Line {
    std::string text;
    float y;
    float scale;
};

TEST(ErrorScreenLayout, LostConnectionStacksItsBlocksFromTheTopWithGaps) {
    AppRig rig;
    rig.app.launch();
    ASSERT_NE(rig.waitFor<Login>(), nullptr);
    rig.server.closeConnections();
    auto* error = rig.waitFor<ErrorScreen>();
    ASSERT_NE(error, nullptr);

    // In the order of the screen's children. The heights step down by 190 twice, 1450 to 1260 to
    // 1070, then by 310 to the contact block, whose two lines are 70 apart.
    const std::vector<Line> expected = {
        {"LOST CONNECTION", 1450, 1.1111112f},
        {"UNABLE TO CONTACT OUR SERVERS", 1260, 0.6481481f},
        {"PLEASE CHECK DATA CONNECTION", 1070, 0.6481481f},
        {"YOU CAN REACH US AT", 760, 0.6481481f},
        {"@ZunderMobileGames via Twitter", 690, 0.6481481f},
        {"RECONNECT", 371, 0.7407407f},
    };
    std::vector<engine::Label*> labels;
    for (engine::Node* child : error->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
    // Fatal on purpose: the loop below indexes the labels by the positions in the expected list.
    ASSERT_EQ(labels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(labels[i]->getString(), expected[i].text);
        EXPECT_EQ(labels[i]->getPositionX(), 540);
        EXPECT_EQ(labels[i]->getPositionY(), expected[i].y);
        // The scales are fractions and need a tolerance; the positions are whole numbers and
        // compare exactly.
        EXPECT_FLOAT_EQ(labels[i]->getScale(), expected[i].scale);
        EXPECT_TRUE(labels[i]->isBitmapFont());
        EXPECT_EQ(labels[i]->getHorizontalAlignment(), engine::TextHAlignment::Left);
    }

    std::vector<std::string> pictures;
    for (engine::Node* child : error->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            pictures.push_back(sprite->getPictureName());
            // The middle of the 1080 by 1920 design area, so both pictures are centred on the
            // screen.
            EXPECT_EQ(sprite->getPosition(), engine::Vec2(540, 960));
        }
    EXPECT_EQ(pictures, (std::vector<std::string>{"homescreen_background.png", "dialog_BG_overlay.png"}));

    auto* button = dynamic_cast<engine::Button*>(error->getChildByName(ErrorScreen::kButtonName));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), engine::Vec2(540, 371));
    EXPECT_EQ(button->getPictureName(engine::ButtonPicture::Normal), "button_blank.png");
    EXPECT_EQ(button->getPictureName(engine::ButtonPicture::Pressed), "");
    EXPECT_EQ(button->getColor(), (engine::Color3B{234, 44, 4}));
}

}  // namespace
