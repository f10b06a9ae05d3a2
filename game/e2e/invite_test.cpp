/*
 * Plays through a challenge from another player on the home screen: accepted, declined, and
 * withdrawn by the challenger. The fixture launches, puts up the home screen without an account
 * sign-in, pushes the invite and waits for its dialog, so each test begins with a dialog to tap.
 * One message serves both directions and its error code carries the meaning: success offers or
 * accepts, denied declines or withdraws.
 */
#include <gtest/gtest.h>

#include "contest/available_events.hpp"
#include "contest/preselection.hpp"
#include "engine/testing/node_query.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/login.hpp"
#include "shell/main_menu.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

constexpr std::int32_t kInviterId = 55;
// The exhibition style matters to the first test, where it decides that the lineup's back button
// leads to the chooser.
const MatchmakeKey kContest{901, GAME_STYLE_EXHIBITION, 3};

torvinet::packet invite(ErrorCode code) {
    torvinet::packet p;
    // The serializer uses one function for writing and reading, so even values that are only
    // written have to be variables it can refer to.
    std::int32_t inviterId = kInviterId, value = 0, period = Global::activePeriod;
    std::string name = "RIVAL";
    MatchmakeKey key = kContest;
    Serializer::matchmakeInvite(true, p, code, inviterId, name, value, period, key);
    return p;
}

ErrorCode answerCode(const torvinet::packet& request) {
    // Reading works on a packet the serializer may change, while the server's recorded request is
    // const.
    torvinet::packet copy = request;
    ErrorCode code = ERR_SUCCESS;
    std::int32_t inviterId = 0, value = 0, period = 0;
    std::string name;
    MatchmakeKey key;
    Serializer::matchmakeInvite(false, copy, code, inviterId, name, value, period, key);
    return code;
}

// The home screen, which offers invites, with the server's challenge on show.
class Invite : public ::testing::Test {
protected:
    void SetUp() override {
        rig.app.launch();
        ASSERT_NE(rig.waitFor<Login>(), nullptr);
        Global::replaceScene(MainMenu::create());
        home = rig.waitFor<MainMenu>();
        ASSERT_NE(home, nullptr);
        rig.server.push(invite(ERR_SUCCESS));
        // The dialog may not exist until the invite has been handled, so the lookup is tested for
        // null before its visibility.
        ASSERT_TRUE(rig.pumpUntil([&] { return dialog() && dialog()->isVisible(); }));
    }
    CustDialogBox* dialog() const { return dynamic_cast<CustDialogBox*>(home->getChildByName("INVITE")); }
    engine::Node* part(CustDialogBox::Tag tag) const {
        return engine::test::findByTagPath(dialog(), {CustDialogBox::kTagBackdrop, tag});
    }
    // A node's position is relative to its parent, so the parent's transform turns it into the
    // world point to tap. The part must exist, as the node is used unchecked.
    void tap(CustDialogBox::Tag button) {
        engine::Node* node = part(button);
        rig.engine.tap(node->getParent()->getNodeToWorldTransform().apply(node->getPosition()));
    }
    std::optional<torvinet::packet> answer() { return rig.server.waitForRequest(ID_MATCHMAKE_INVITE, {}); }

    AppRig rig;
    MainMenu* home = nullptr;
};

TEST_F(Invite, PlayAcceptsAndOpensTheLineupWhoseBackLeadsToTheChooserAndHome) {
    // The highest possible order keeps the dialog above whatever else the home screen shows.
    EXPECT_EQ(dialog()->getLocalZOrder(), std::numeric_limits<int>::max());
    EXPECT_EQ(static_cast<engine::Label*>(part(CustDialogBox::kTagLine1))->getString(), "RIVAL HAS CHALLENGED YOU");
    tap(CustDialogBox::kTagRightButton);
    auto* lineup = rig.waitFor<Preselection>();
    ASSERT_NE(lineup, nullptr);
    EXPECT_EQ(lineup->getKey().eventId, kContest.eventId);
    // The answer reaches the server some time after the tap, so its arrival is awaited before the
    // packet is read.
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.server.requestCount(ID_MATCHMAKE_INVITE) == 1; }));
    EXPECT_EQ(answerCode(*answer()), ERR_SUCCESS) << "the invite goes back as it came";

    // The back button sits at the same point on the lineup and on the chooser, hence the same tap
    // twice.
    rig.engine.tap({120, 1690});
    ASSERT_NE(rig.waitFor<AvailableEvents>(), nullptr) << "an exhibition's lineup goes back to the chooser";
    rig.engine.tap({120, 1690});
    EXPECT_NE(rig.waitFor<MainMenu>(), nullptr);
}

TEST_F(Invite, CancelDeclinesAndHidesTheDialogAndAWithdrawalReusesIt) {
    // Kept to check that the withdrawal below brings back this very dialog and not a new one.
    CustDialogBox* offered = dialog();
    tap(CustDialogBox::kTagLeftButton);
    EXPECT_FALSE(offered->isVisible());
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.server.requestCount(ID_MATCHMAKE_INVITE) == 1; }));
    EXPECT_EQ(answerCode(*answer()), ERR_DENIED);

    rig.server.push(invite(ERR_DENIED));
    ASSERT_TRUE(rig.pumpUntil([&] { return offered->isVisible(); }));
    EXPECT_EQ(dialog(), offered);
    EXPECT_EQ(static_cast<engine::Label*>(part(CustDialogBox::kTagLine1))->getString(), "RIVAL CANCELED THE INVITE");
    EXPECT_EQ(offered->getMode(), CustDialogBox::kModeOneButton);
    // In one-button mode the left button is the one that closes the dialog.
    tap(CustDialogBox::kTagLeftButton);
    EXPECT_FALSE(offered->isVisible());
    EXPECT_EQ(rig.shown(), home);
}

}  // namespace
