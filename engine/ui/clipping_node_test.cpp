/*
 * Checks that a stencil's box limits both what a clipping node's children draw and which touches
 * reach them. The fixture builds one small tree, which each test then alters by dropping the
 * stencil or moving the clipping node. The results are read at world points on either side of the
 * box's edges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/ui/clipping_node.hpp"
#include "engine/ui/ui_fixtures_test_support.hpp"
#include "engine/widgets/clip_region.hpp"
#include "engine/widgets/draw_node.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::Phases;

// A clipping node at (200, 300) whose 100 x 100 stencil sits at (50, 50) of it, so it shows
// world x 250..350, y 350..450; its content fills 400 x 400 from its origin.
class ClippingNodeTest : public test::EngineTest {
protected:
    void SetUp() override {
        stencil = Node::create();
        stencil->setContentSize(Size(100, 100));
        stencil->setPosition(50, 50);
        clip = ClippingNode::create(stencil);
        clip->setPosition(200, 300);
        content = DrawNode::create();
        // Far larger than the stencil, so a point such as (500, 600) is on the content, at (300,
        // 300) of it, yet outside the box.
        content->drawSolidRect(Vec2(0, 0), Vec2(400, 400), {255, 0, 0, 255});
        clip->addChild(content);
        Node* holder = Node::create();
        holder->addChild(clip);
        scene = engine.runScene(holder);
    }

    Node* stencil = nullptr;
    ClippingNode* clip = nullptr;
    DrawNode* content = nullptr;
    Scene* scene = nullptr;
};

TEST_F(ClippingNodeTest, DeclaresTheStencilBoxToItsDescendantsTouches) {
    Phases heard;
    Node* deeper = Node::create();
    // The button sits one level below a plain node, so its touches are clipped only if more than
    // the direct parent is looked at.
    deeper->addChild(test::makeProbeButton(Size(400, 400), Vec2(200, 200), heard));
    clip->addChild(deeper);
    struct Case {
        std::string name;
        bool withStencil;
        Vec2 at;
        long fired;
    };
    const std::vector<Case> cases{
        {"inside the stencil", true, {300, 400}, 1},
        {"on the content, outside the stencil", true, {500, 600}, 0},
        {"without a stencil nothing is clipped", false, {500, 600}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The fixture has only a plain pointer to the stencil while the clipping node holds a
        // reference, so the case that drops it comes last.
        clip->setStencil(c.withStencil ? stencil : nullptr);
        EXPECT_EQ(isInsideClippingAncestors(*content, c.at), c.fired == 1);
        engine.tap(c.at);
        EXPECT_EQ(test::timesFired(heard), c.fired);
    }
}

TEST_F(ClippingNodeTest, DrawsItsChildrenOnlyInsideTheStencil) {
    clip->setAlphaThreshold(0);
    EXPECT_EQ(clip->getAlphaThreshold(), 0);
    test::expectColours(test::renderTree(*scene),
                        {{300, 400, test::kRed}, {260, 440, test::kRed}, {240, 400, test::kBackground},
                         {300, 460, test::kBackground}, {500, 600, test::kBackground}});
    // The stencil follows the clipping node.
    clip->setPosition(300, 300);
    // The box now spans world x 350..450, so (300, 400) has left it and (400, 400) has entered.
    test::expectColours(test::renderTree(*scene), {{300, 400, test::kBackground}, {400, 400, test::kRed}});
}

}  // namespace
}  // namespace engine
