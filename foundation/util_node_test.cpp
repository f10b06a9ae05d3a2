/*
 * Checks the node helpers against real engine nodes, labels and edit boxes inside the engine test
 * harness. The label tests measure the text first and derive their limits from that width, so they
 * do not depend on the metrics of the font the machine supplies. The helpers change their argument
 * in place, so the tests read the results back from the same object.
 */
#include <gtest/gtest.h>

#include "engine/node.hpp"
#include "engine/testing/engine_harness.hpp"
#include "engine/ui/edit_box.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/util_node.hpp"

namespace {

using NodeSearch = engine::test::EngineTest;
using engine::test::EngineTest;

// Makes a detached node; a test has to add it to a tree that it then runs as the scene.
engine::Node* named(const std::string& name) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeSearch, FindsTheFirstInPreOrderFromTheNodeItself) {
    engine::Node* root = named("root");
    engine::Node* first = named("branch");
    // Two nodes share a name at different depths. The deeper one sits under the first child, so a
    // breadth-first search would return laterTwin instead.
    engine::Node* deepTwin = named("twin");
    engine::Node* laterTwin = named("twin");
    first->addChild(deepTwin);
    root->addChild(first);
    root->addChild(laterTwin);
    engine.runScene(root);
    EXPECT_EQ(Util::getChildByNameRecursive(root, "root"), root);
    EXPECT_EQ(Util::getChildByNameRecursive(root, "twin"), deepTwin);
    // Names are matched with their case.
    EXPECT_EQ(Util::getChildByNameRecursive(root, "Twin"), nullptr);
    EXPECT_EQ(Util::getChildByNameRecursive(nullptr, "root"), nullptr);
}

// Holds one label, run as the scene itself, that each test first measures and then passes to the
// helper.
class ShrinkableText : public EngineTest {
protected:
    void SetUp() override {
        label = engine::Label::createWithSystemFont("", "Arial", 40);
        ASSERT_NE(label, nullptr);
        engine.runScene(label);
    }
    // The label's width at scale 1 with the text.
    float widthOf(const std::string& text) {
        // This overwrites the label's text and scale, so measure before the call under test and
        // not between that call and its checks.
        label->setString(text);
        label->setScale(1);
        return label->getContentSize().width;
    }
    engine::Label* label = nullptr;
};

TEST_F(ShrinkableText, InsideTheLimitKeepsTheGivenPlacement) {
    // The box reaches half the scaled width to each side of x, because the label is centred on its
    // position.
    const float halfWidth = widthOf("DRAFT") * 0.8f / 2;
    // The limit lies one unit beyond the right edge, so nothing shrinks. The result is 1.0
    // although the label's own scale is 0.8: the return value is not the label's scale in this
    // case.
    EXPECT_FLOAT_EQ(Util::setShrinkableText(label, "DRAFT", 0.8f, 100, 100 + halfWidth + 1, 50, 10), 1.0f);
    EXPECT_EQ(label->getString(), "DRAFT");
    EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
    EXPECT_EQ(label->getPosition(), engine::Vec2(100, 50));
    // The same margin on the left: a limit smaller than x makes the helper test the left edge.
    EXPECT_FLOAT_EQ(Util::setShrinkableText(label, "DRAFT", 0.8f, 500, 500 - halfWidth - 1, 50, 10), 1.0f);
}

// The edge that crosses lies 50% further from x than the limit: two thirds of the scale remain.
TEST_F(ShrinkableText, CrossingTheLimitShrinksToItAndLifts) {
    const float scale = 1.2f;
    const float halfWidth = widthOf("TOURNAMENT") * scale / 2;
    // The distance to the limit is halfWidth / 1.5, so the factor is 1 / 1.5 and the scale goes
    // from 1.2 to 0.8.
    const float rightLimit = 300 + halfWidth / 1.5f;
    EXPECT_NEAR(Util::setShrinkableText(label, "TOURNAMENT", scale, 300, rightLimit, 40, 30), scale * 2 / 3, 1e-4);
    EXPECT_NEAR(label->getScale(), scale * 2 / 3, 1e-4);
    // The lost scale is 0.4, and with a lift of 30 the label rises by 12, from 40 to 52.
    EXPECT_NEAR(label->getPositionY(), 40 + (scale / 3) * 30, 1e-3);
    EXPECT_NEAR(label->getBoundingBox().getMaxX(), rightLimit, 1e-2);

    // Mirrored limit with a lift of 0: the scale shrinks by the same factor while y stays put.
    const float leftLimit = 300 - halfWidth / 1.5f;
    EXPECT_NEAR(Util::setShrinkableText(label, "TOURNAMENT", scale, 300, leftLimit, 40, 0), scale * 2 / 3, 1e-4);
    EXPECT_NEAR(label->getBoundingBox().getMinX(), leftLimit, 1e-2);
    EXPECT_FLOAT_EQ(label->getPositionY(), 40);
}

using CleanEditBox = engine::test::EngineTest;

TEST_F(CleanEditBox, RewritesTypedNamesAsIdentifiers) {
    engine::EditBox* box = engine::EditBox::create({400, 80});
    // The first case covers capitals, an inner space, a dash and a trailing space; the other two
    // must come through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Big Dunk-Team ", "big_dunk_team"},
        {"already_clean9", "already_clean9"},
        {"", ""},
    };
    for (const auto& [typed, clean] : cases) {
        box->setText(typed);
        Util::cleanEditBox(box);
        EXPECT_EQ(box->getText(), clean) << typed;
    }
}

using ChallengeName = engine::test::EngineTest;

TEST_F(ChallengeName, NamesTheLevelAndGreysItOnlyWhenAsked) {
    engine::Label* label = engine::Label::createWithSystemFont("", "Arial", 35);
    ASSERT_NE(label, nullptr);
    engine.runScene(label);
    // A colour that differs from the grey in every channel, so a wrongly applied grey would show.
    const engine::Color3B earlier{0, 150, 225};
    label->setColor(earlier);

    Util::getChallengeName(UserRank::MVP, *label, false);
    EXPECT_EQ(label->getString(), "MVP");
    EXPECT_EQ(label->getColor(), earlier) << "no grey asked: the colour set earlier stays";

    Util::getChallengeName(UserRank::ROOKIE, *label, true);
    EXPECT_EQ(label->getString(), "ROOKIE");
    EXPECT_EQ(label->getColor(), (engine::Color3B{130, 130, 130}));

    // 200 stands outside the table, and the label still holds "ROOKIE" from the step before, so
    // the empty text proves it was overwritten.
    Util::getChallengeName(UserRank{200}, *label, false);
    EXPECT_EQ(label->getString(), "") << "a level the table lacks shows no name";
}

}  // namespace
