/*
 * Drives the back key through the launched application, from key press to quit dialog to button
 * tap. Each test starts with the login screen on show, and the dialog is looked up by name beneath
 * it. The tests follow one dialog through its life: repeated presses must not stack copies,
 * cancelling hides it for reuse, and confirming stores the wallet and ends the director.
 */
#include <gtest/gtest.h>

#include "engine/testing/node_query.hpp"
#include "foundation/util_node.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "shell/login.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

// Counts the node itself and all its descendants, hidden ones included. A lookup by name yields a
// single node and so could not reveal a duplicate.
int quitDialogsUnder(engine::Node* node) {
    int count = node->getName() == "exit_android" ? 1 : 0;
    for (engine::Node* child : node->getChildren()) count += quitDialogsUnder(child);
    return count;
}

// A node's position is in its parent's space, so the parent's transform is the one to apply; the
// node's own would count the position twice. The node must have a parent.
engine::Vec2 onScreen(engine::Node* node) {
    return node->getParent()->getNodeToWorldTransform().apply(node->getPosition());
}

class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        rig.app.launch();
        login = rig.waitFor<Login>();
        ASSERT_NE(login, nullptr);
    }
    // Searches anew on each call and gives null until the dialog has been added, so comparing two
    // results shows whether the same object is still in use.
    CustDialogBox* dialog() const {
        return dynamic_cast<CustDialogBox*>(Util::getChildByNameRecursive(login, "exit_android"));
    }
    engine::Label* line(CustDialogBox::Tag tag) const {
        return dynamic_cast<engine::Label*>(engine::test::findByTagPath(dialog(), {CustDialogBox::kTagBackdrop, tag}));
    }
    // Needs the dialog to be present already. The frame after the tap lets its effects run before
    // the test looks.
    void tapButton(CustDialogBox::Tag tag) {
        rig.engine.tap(onScreen(engine::test::findByTagPath(dialog(), {CustDialogBox::kTagBackdrop, tag})));
        rig.engine.stepFrames(1);
    }

    AppRig rig;
    Login* login = nullptr;
};

TEST_F(BackKey, ShowsOneQuitDialogHoweverOftenItIsPressed) {
    rig.engine.keyReleased(engine::KeyCode::None);
    EXPECT_EQ(dialog(), nullptr) << "only the back key asks";

    for (int press = 0; press < 3; ++press) {
        rig.engine.pressBack();
        rig.engine.stepFrames(1);
    }
    // Counted from the running scene rather than from the login screen, so a copy added elsewhere
    // in the scene would be found too.
    EXPECT_EQ(quitDialogsUnder(rig.engine.director().getRunningScene()), 1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getParent(), login);
    EXPECT_EQ(dialog()->getLocalZOrder(), std::numeric_limits<int>::max());
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->getMode(), CustDialogBox::kModeTwoButtons);
    EXPECT_EQ(line(CustDialogBox::kTagLine1)->getString(), "Quit Vantry?");
    EXPECT_EQ(line(CustDialogBox::kTagLine2)->getString(), "");
    EXPECT_EQ(line(CustDialogBox::kTagLeftCaption)->getString(), "CANCEL");
    EXPECT_EQ(line(CustDialogBox::kTagRightCaption)->getString(), "OK");
}

TEST_F(BackKey, CancelHidesTheDialogAndBackShowsTheSameOneAgain) {
    rig.engine.pressBack();
    CustDialogBox* first = dialog();
    ASSERT_NE(first, nullptr);
    tapButton(CustDialogBox::kTagLeftButton);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(rig.engine.director().hasEnded());

    rig.engine.pressBack();
    // Compares pointers: a newly built dialog with the same texts would fail here.
    EXPECT_EQ(dialog(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(quitDialogsUnder(rig.engine.director().getRunningScene()), 1);
}

TEST_F(BackKey, OkStoresTheWalletAndEndsTheApplication) {
    // Changes only the wallet in memory, so finding 512 in the settings at the end shows that
    // confirming wrote it there.
    Global::rws[RewardType::TROPHIES] = 512;
    rig.engine.pressBack();
    tapButton(CustDialogBox::kTagRightButton);
    rig.engine.stepFrames(1);
    EXPECT_TRUE(rig.engine.director().hasEnded());
    EXPECT_EQ(Setting::get(Setting::kTrophies), 512);
}

}  // namespace
