/*
 * Checks the test helpers themselves on small node trees. Each test gets a fresh engine from its
 * fixture, builds its nodes and compares the helper's answer with an exact dump, node pointer or
 * list of frame times. The tree dump works on nodes that are not in a running scene, whereas
 * lookup by name and frame stepping need one.
 */
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/testing/engine_harness.hpp"
#include "engine/testing/node_query.hpp"
#include "engine/testing/tree_dump.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using test::EngineTest;

// A node with its own type name and detail text, so the dump's bracketed field has something to
// show.
class Caption : public Node {
public:
    static Caption* create(const std::string& text) {
        return makeWith<Caption>([&](Caption& caption) {
            // The text is set before init, so it is in place when initialisation runs.
            caption.text_ = text;
            return caption.init();
        });
    }
    std::string getTypeName() const override { return "Caption"; }
    std::string getDumpDetail() const override { return text_; }

private:
    std::string text_;
};

TEST_F(EngineTest, TreeDumpListsEachNodeWithItsNonDefaultFields) {
    Layer* layer = Layer::create();
    Node* box = Node::create();
    box->setPosition(540, 960.5f);
    box->setScale(0.8f);
    box->setOpacity(128);
    box->setName("box");
    layer->addChild(box, 2, 0);
    Caption* caption = Caption::create("OK");
    caption->setScale(0.5f, 2);
    caption->setVisible(false);
    box->addChild(caption, 0, 7);
    // Added after the caption but with z -1 against 0, so the expected dump lists it first:
    // children appear in z order, not in order of arrival.
    box->addChild(Node::create(), -1);

    EXPECT_EQ(test::dumpTree(layer),
              "Layer (0,0)\n"
              "  Node #0 \"box\" (540,960.5) z=2 scale=0.8 opacity=128\n"
              "    Node (0,0) z=-1\n"
              "    Caption #7 (0,0) scale=(0.5,2) hidden [OK]\n");
    EXPECT_EQ(test::dumpTree(nullptr), "");
}

TEST_F(EngineTest, TagPathsAndNamesFindNodesInTheRunningScene) {
    Node* root = Node::create();
    Node* panel = Node::create();
    Node* button = Node::create();
    button->setName("ok");
    root->addChild(panel, 0, 0);
    panel->addChild(button, 0, 4);
    engine.runScene(root);

    EXPECT_EQ(test::findByTagPath(root, {0, 4}), button);
    EXPECT_EQ(test::findByTagPath(root, {}), root);
    EXPECT_EQ(test::findByTagPath(root, {0, 5}), nullptr);
    // The first step already fails here, so this also checks that the walk stops at null instead
    // of asking it for tag 4.
    EXPECT_EQ(test::findByTagPath(root, {1, 4}), nullptr);
    EXPECT_EQ(engine.find("ok"), button);
    EXPECT_EQ(engine.find("missing"), nullptr);
}

TEST_F(EngineTest, AdvanceCoversTheTimeInFrameSizedSteps) {
    Scene* scene = engine.runScene();
    std::vector<float> deltas;
    scene->schedule([&](float dt) { deltas.push_back(dt); }, "frame");
    // At 60 frames a second this is two whole frames and a shorter third one of about 0.01667
    // seconds, because the frame length was rounded up to a whole nanosecond.
    engine.advance(0.05);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_NEAR(deltas[0], 1.0f / 60, 1e-6f);
    EXPECT_NEAR(deltas[1], 1.0f / 60, 1e-6f);
    EXPECT_NEAR(deltas[2], 0.05f - 2.0f / 60, 1e-6f);
    // The shortened last step makes the clock land on 50 milliseconds exactly.
    EXPECT_EQ(Clock::monotonicMillis(), 50);
}

}  // namespace
}  // namespace engine
