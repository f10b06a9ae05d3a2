// The home screen against the scripted game server, its home data arriving through the real
// Network and dispatch: after a stored-token sign-in a ready pack slot is collected, and a new
// guest's first home data jumps to the tutorial's lineup.
#include <gtest/gtest.h>

#include <algorithm>

#include "collection/card_pack_screen.hpp"
#include "contest/preselection.hpp"
#include "engine/widgets/button.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_time.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/create_account.hpp"
#include "shell/giveaway.hpp"
#include "shell/login.hpp"
#include "shell/main_menu.hpp"
#include "shell/sign_in_test_support.hpp"

namespace {

// Builds the server's canned replies with the serializer's own writing side, so the client decodes
// them just as it would real ones. The identifiers in them are tied to the checks: slot 77, event
// 5, user 12.
class HomeEndToEnd : public ::testing::Test {
protected:
    using SignInReply = void (*)(bool, torvinet::packet&, ErrorCode&, User&, std::string&);
    // The replies to a login and to a new account have the same parameters, so the caller passes
    // the function that writes the one it needs. The token is taken by value because the
    // serializer wants a string it may change.
    static torvinet::packet signedIn(SignInReply reply, std::string token) {
        torvinet::packet p;
        ErrorCode ok = ERR_SUCCESS;
        User user;
        user.id = 12;
        reply(true, p, ok, user, token);
        return p;
    }
    static torvinet::packet loginAnswer() { return signedIn(&Serializer::loginResp, "renewed-token"); }
    // A home reply with one event and one pack slot. The tutorial test passes the active period
    // for the event, whose lineup it then expects to open; the other test does not care and keeps
    // 0.
    static torvinet::packet homeAnswer(std::int32_t eventPeriod = 0) {
        torvinet::packet p;
        Rewards wallet{{RewardType::COINS, 1234}};
        // The second numbers of the first and last pair come back as the counts on the home
        // screen: 2 upcoming and 4 results.
        HomeSummary summary{{{{1, 2}, {2, 0}, {3, 4}}}};
        std::int64_t base = 0;
        std::vector<Event> events{{5, "2017-03-04", 1, eventPeriod, 600, 0}};
        // The slot id must match the one in collectAnswer, which answers the tap on this pack.
        std::vector<CardPackSlot> slots{{77, 0, 1, 0, {UserRank::PRO, CardPackType::COMMON, {}, {}}}};
        std::uint16_t duration = 0;
        std::int64_t left = 0;
        EventSummaries finished;
        std::int32_t tournament = 0;
        bool flag = false;
        Serializer::homeResp(true, p, wallet, summary, base, events, slots, duration, left, finished, tournament, flag);
        return p;
    }
    static torvinet::packet collectAnswer() {
        torvinet::packet p;
        std::int32_t slotId = 77;
        ErrorCode ok = ERR_SUCCESS;
        Card card;
        card.cardId = 3;
        // One pack with one card, which is why the reveal screen is expected to hold exactly one.
        std::vector<CardPack> packs{{UserRank::PRO, CardPackType::COMMON, {}, {card}}};
        Serializer::collectCardPackSlotResp(true, p, slotId, ok, packs);
        return p;
    }

    AppRig rig;
};

TEST_F(HomeEndToEnd, SignedInUserSeesTheHomeDataAndCollectsAReadyPack) {
    rig.server.setAnswer(ID_LOGIN, {loginAnswer()});
    rig.server.setAnswer(ID_HOME, {homeAnswer()});
    rig.server.setAnswer(ID_COLLECT_CARD_PACK_SLOT, {collectAnswer()});
    rig.app.launch();
    // The launch has installed the credential storage; the sign-in screen reads it later.
    Setting::setToken("stored-token");
    Setting::set(Setting::kUserID, 12);
    // Marks today's giveaway as already had, so it does not come up in place of the home screen.
    Setting::set(Setting::kLastGiveaway, Util::localDate());
    Setting::set(Setting::kAllowPushNotifs, 1);

    MainMenu* home = rig.waitFor<MainMenu>();
    ASSERT_NE(home, nullptr);
    // The home screen shows before its data does. The button is enabled by the reply, so the
    // counts and the wallet are read only after that.
    ASSERT_TRUE(rig.pumpUntil([&] { return home->freeCoinsButton->isEnabled(); })) << "the home data arrived";
    EXPECT_EQ(rig.server.requestCount(ID_LOGIN), 1u);
    EXPECT_EQ(rig.server.requestCount(ID_USER_DETAILS), 1u);
    EXPECT_EQ(Global::rws.at(RewardType::COINS), 1234);
    EXPECT_EQ(home->upcomingCountLabel->getString(), "2");
    EXPECT_EQ(home->resultsCountLabel->getString(), "4");

    engine::Node* panel = home->packSlotNodes[0]->getChildByTag(MainMenu::kTagSlotPanel);
    // Fatal, since front() on an empty list is undefined; the pack's node is there only when the
    // slot was filled from the home data.
    ASSERT_FALSE(panel->getChildren().empty());
    engine::Node* pack = panel->getChildren().front();
    // The point is given in the pack's own space, measured from its corner, so half the width and
    // height is its centre before the conversion to world space.
    rig.engine.tap(pack->convertToWorldSpace({pack->getContentSize().width / 2, pack->getContentSize().height / 2}));
    auto* reveal = rig.waitFor<CardPackScreen>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getReturnPage(), CardPackPage::HOME);
    EXPECT_EQ(reveal->getCards().size(), 1u);
}

// The giveaway is due and the tutorial set: the giveaway is made and asks for its state, then
// the lineup takes its place before it is ever shown.
TEST_F(HomeEndToEnd, NewGuestsFirstHomeDataMakesTheGiveawayButShowsTheTutorialLineup) {
    rig.server.setAnswer(ID_CREATE_ACCOUNT, {signedIn(&Serializer::createAccountResp, "guest-token")});
    // With the active period, so that the tutorial finds an event whose lineup it can open.
    rig.server.setAnswer(ID_HOME, {homeAnswer(Global::activePeriod)});
    rig.app.launch();
    ASSERT_NE(rig.waitFor<Login>(), nullptr);
    rig.engine.advance(4.0);
    rig.engine.tap(sign_in_taps::kStart);
    rig.engine.tap(sign_in_taps::kGuest);
    rig.engine.tap(sign_in_taps::kDialogRightButton);
    ASSERT_NE(rig.waitFor<CreateAccount>(), nullptr);
    rig.engine.tap(sign_in_taps::kNext);

    // Looked at on each pass of the wait, not just at the end, so a giveaway that shows even
    // briefly between two passes is remembered.
    bool giveawayShown = false;
    ASSERT_TRUE(rig.pumpUntil([&] {
        giveawayShown = giveawayShown || dynamic_cast<Giveaway*>(rig.shown());
        // Waits for the request as well as the screen, because the packets are examined next.
        return dynamic_cast<Preselection*>(rig.shown()) && rig.server.requestCount(ID_PRESELECT) == 1;
    }));
    EXPECT_TRUE(Setting::get(Setting::kShowTutorial)) << "a new account starts with the tutorial";
    EXPECT_FALSE(giveawayShown);

    std::vector<std::uint8_t> ids;
    for (const torvinet::packet& request : rig.server.requests()) ids.push_back(request.id);
    // Each search starts where the previous one stopped, so the three requests must come in this
    // order. If one is missing, the next search starts at the end and the lineup is not found
    // either.
    const auto home = std::find(ids.begin(), ids.end(), ID_HOME);
    const auto giveaway = std::find(home, ids.end(), ID_GIVEAWAY_STATE);
    const auto lineup = std::find(giveaway, ids.end(), ID_PRESELECT);
    EXPECT_NE(lineup, ids.end()) << "after the home data: 45, then 24";
    EXPECT_EQ(rig.server.requestCount(ID_GIVEAWAY_STATE), 1u);

    torvinet::packet giveawayRequest;
    torvinet::packet lineupRequest;
    // Each of the two requests has been counted exactly once by now, so keeping the last match
    // keeps the only one.
    for (const torvinet::packet& request : rig.server.requests()) {
        if (request.id == ID_GIVEAWAY_STATE) giveawayRequest = request;
        if (request.id == ID_PRESELECT) lineupRequest = request;
    }
    std::string date;
    Serializer::giveawayStateReq(false, giveawayRequest, date);
    EXPECT_EQ(date, Util::localDate());
    std::int32_t eventId = 0;
    Serializer::preselectReq(false, lineupRequest, eventId);
    EXPECT_EQ(eventId, 5) << "the lineup of the first event";

    // Gives a late screen change ten more passes to show itself before the final check.
    for (int frame = 0; frame < 10; ++frame) rig.pump();
    EXPECT_NE(dynamic_cast<Preselection*>(rig.shown()), nullptr) << "the lineup stays the one screen shown";
}

}  // namespace
