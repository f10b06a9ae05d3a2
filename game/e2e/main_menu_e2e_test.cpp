// The home screen after a stored-token sign-in against the scripted game server: its home data
// arrives through the real Network and dispatch, and a ready pack slot is collected.
#include <gtest/gtest.h>

#include "collection/card_pack_screen.hpp"
#include "engine/widgets/button.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_time.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/main_menu.hpp"

namespace {

class HomeEndToEnd : public ::testing::Test {
protected:
    static torvinet::packet loginAnswer() {
        torvinet::packet p;
        ErrorCode ok = ERR_SUCCESS;
        User user;
        user.id = 12;
        std::string token = "renewed-token";
        Serializer::loginResp(true, p, ok, user, token);
        return p;
    }
    static torvinet::packet homeAnswer() {
        torvinet::packet p;
        Rewards wallet{{RewardType::COINS, 1234}};
        HomeSummary summary{{{{1, 2}, {2, 0}, {3, 4}}}};
        std::int64_t base = 0;
        std::vector<Event> events{{5, "2017-03-04", 1, 0, 600, 0}};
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
    Setting::set(Setting::kLastGiveaway, Util::localDate());
    Setting::set(Setting::kAllowPushNotifs, 1);

    MainMenu* home = rig.waitFor<MainMenu>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(rig.pumpUntil([&] { return home->freeCoinsButton->isEnabled(); })) << "the home data arrived";
    EXPECT_EQ(rig.server.requestCount(ID_LOGIN), 1u);
    EXPECT_EQ(rig.server.requestCount(ID_USER_DETAILS), 1u);
    EXPECT_EQ(Global::rws.at(RewardType::COINS), 1234);
    EXPECT_EQ(home->upcomingCountLabel->getString(), "2");
    EXPECT_EQ(home->resultsCountLabel->getString(), "4");

    engine::Node* panel = home->packSlotNodes[0]->getChildByTag(MainMenu::kTagSlotPanel);
    ASSERT_FALSE(panel->getChildren().empty());
    engine::Node* pack = panel->getChildren().front();
    rig.engine.tap(pack->convertToWorldSpace({pack->getContentSize().width / 2, pack->getContentSize().height / 2}));
    auto* reveal = rig.waitFor<CardPackScreen>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getReturnPage(), CardPackPage::HOME);
    EXPECT_EQ(reveal->getCards().size(), 1u);
}

}  // namespace
