// The post-event replay end to end: a home reply with finished events, through the real
// Network and dispatch, replays their games at the user's pace and ends on the trophy-rank
// pop-up, whose tap returns to a home screen that has nothing more to replay.
#include <gtest/gtest.h>

#include "collection/crate_collect.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_time.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/main_menu.hpp"
#include "social/post_event_progress.hpp"
#include "ui/loading_spinner.hpp"

namespace {

constexpr std::int32_t kMe = 12;
constexpr std::int32_t kRival = 13;

// Answers the stored-token sign-in with the same user id the test puts in the settings.
torvinet::packet loginAnswer() {
    torvinet::packet p;
    ErrorCode ok = ERR_SUCCESS;
    User user;
    user.id = kMe;
    std::string token = "renewed-token";
    Serializer::loginResp(true, p, ok, user, token);
    return p;
}

// A finished game between two players that kMe has won: places count from 0, and the points are 40
// to 30.
GameSummary finishedGame(std::int32_t id, GameStyle style) {
    GameSummary game;
    game.gameId = id;
    game.style = style;
    game.event.name = "2017-03-04";
    for (std::int32_t user : {kMe, kRival}) {
        UserGameSummary& player = game.users[user];
        player.user.id = user;
        player.user.name = "player" + std::to_string(user);
        player.place = user == kMe ? 0 : 1;
        player.points = user == kMe ? 40.0f : 30.0f;
    }
    return game;
}

// The time decides the replay order, lowest first: -500, then -100, then -10 in the test below.
// The period tells whether the event belongs to the active one.
EventSummary finishedEvent(std::int32_t id, std::int64_t time, std::int32_t period, std::vector<GameSummary> games) {
    EventSummary summary;
    summary.event = {id, "2017-03-04", 1, period, time, 0};
    summary.games = std::move(games);
    return summary;
}

torvinet::packet homeAnswer(EventSummaries finished) {
    torvinet::packet p;
    // The 450 trophies are the figure on which the pop-up's count ends.
    Rewards wallet{{RewardType::COINS, 1234}, {RewardType::TROPHIES, 450}};
    HomeSummary summary{};
    std::int64_t base = 0;
    std::vector<Event> events;
    std::vector<CardPackSlot> slots;
    std::uint16_t duration = 0;
    std::int64_t left = 0;
    std::int32_t tournament = 0;
    bool flag = false;
    Serializer::homeResp(true, p, wallet, summary, base, events, slots, duration, left, finished, tournament, flag);
    return p;
}

class ReplayEndToEnd : public ::testing::Test {
protected:
    // The game on the replay's sheet.
    static std::int32_t shownGame(const CrateCollect& replay) {
        // The group index already points one past the group on show, hence the step back, while
        // the game index is that of the game itself. Call this only once a group is on the sheet;
        // with a group index of 0, at() would throw.
        const EventSummary& group = replay.getGroups().at(replay.getGroupIndex() - 1);
        return group.games.at(replay.getGameIndex()).gameId;
    }
    static std::string counter(const CrateCollect& replay) {
        auto* label = dynamic_cast<engine::Label*>(replay.getSheetLayer()->getChildByName("counter"));
        return label ? label->getString() : "<none>";
    }
    // Pumps after the tap so that the replay has taken its step before the test looks at it.
    void tapBackground() {
        rig.engine.tap({540, 1000});
        rig.pump();
    }
    // Taps the middle of the node, half its size converted from its own space to world space, so
    // the button may move without breaking the test.
    void tapOn(const engine::Node& node) {
        const engine::Size& size = node.getContentSize();
        rig.engine.tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
        rig.pump();
    }

    AppRig rig;
};

TEST_F(ReplayEndToEnd, FinishedEventsReplayInOrderThenThePopupGoesHome) {
    const std::int32_t period = Global::activePeriod;
    EventSummaries finished;
    // Keys in another order than the events' times: the times decide.
    finished[1] = finishedEvent(50, -10, period, {finishedGame(501, GAME_STYLE_HEAD_TO_HEAD)});
    // Three games in one group, to exercise the counter and the steps within a group.
    finished[2] = finishedEvent(40, -100, period,
                                {finishedGame(401, GAME_STYLE_EXHIBITION), finishedGame(402, GAME_STYLE_EXHIBITION),
                                 finishedGame(403, GAME_STYLE_EXHIBITION)});
    // The earliest event, so its group comes first, but it lies outside the active period. The
    // replay shows the spinner for it and keeps its panel hidden.
    finished[3] = finishedEvent(30, -500, period + 1, {finishedGame(301, GAME_STYLE_EXHIBITION)});
    rig.server.setAnswer(ID_LOGIN, {loginAnswer()});
    // The home requests are answered in turn: the first reply brings the finished events, the
    // second none, so the return to the home screen starts no further replay.
    rig.server.addAnswer(ID_HOME, {homeAnswer(finished)});
    rig.server.addAnswer(ID_HOME, {homeAnswer({})});
    rig.app.launch();
    Setting::setToken("stored-token");
    Setting::set(Setting::kUserID, kMe);
    Setting::set(Setting::kLastGiveaway, Util::localDate());
    Setting::set(Setting::kAllowPushNotifs, 1);
    // The rank stored before the replay. The pop-up opens on its name, PRO, and the setting has
    // moved on to 3 by the time the pop-up shows.
    Setting::set(Setting::kTrophyProgress, 2);

    CrateCollect* replay = rig.waitFor<CrateCollect>();
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->getSpinner()->isVisible()) << "the first group belongs to another period";
    EXPECT_FALSE(replay->getPanelLayer()->isVisible());

    // Leaves the group of the other period for event 40, whose time of -100 puts it ahead of event
    // 50 at -10, although its key in the map is the higher one.
    tapBackground();
    EXPECT_FALSE(replay->getSpinner()->isVisible());
    EXPECT_EQ(shownGame(*replay), 401);
    EXPECT_EQ(counter(*replay), "1/3");
    tapBackground();
    EXPECT_EQ(shownGame(*replay), 402);
    EXPECT_EQ(counter(*replay), "2/3");
    // The next button moves one game on, just as a tap on the background does.
    tapOn(*replay->getNextButton());
    EXPECT_EQ(counter(*replay), "3/3");
    // The third of three games is done, so this tap crosses into the next group. That one has a
    // single game and therefore no counter.
    tapBackground();
    EXPECT_EQ(shownGame(*replay), 501);
    EXPECT_EQ(counter(*replay), "<none>");
    // Skipping from the last game ends the replay and brings up the trophy pop-up.
    tapOn(*replay->getSkipButton());

    auto* popup = rig.waitFor<PostEventProgress>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRankLabel()->getString(), "PRO") << "the stored rank is the previous one";
    // The count runs from 150 up to the wallet's 450, and both ends are checked: this one at once,
    // the other after the time below has passed.
    EXPECT_FLOAT_EQ(popup->getCountStart(), 150);
    // The new rank is stored as soon as the pop-up is up, before the count has run and while the
    // label still shows the old one.
    EXPECT_EQ(Setting::get(Setting::kTrophyProgress), 3);
    EXPECT_EQ(Setting::get(Setting::kLastChallenge), 3);
    // Long enough for the count to finish and the label to change to the new rank.
    rig.engine.advance(1.1);
    EXPECT_EQ(popup->getRankLabel()->getString(), "ALL-PRO");
    EXPECT_EQ(popup->getCountLabel()->getString(), "450");

    rig.engine.tap({540, 300});
    MainMenu* home = rig.waitFor<MainMenu>();
    ASSERT_NE(home, nullptr);
    // The first home request was the one that started the replay; waiting for the second makes
    // sure the next check is about fresh data.
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.server.requestCount(ID_HOME) == 2; }));
    ASSERT_TRUE(rig.pumpUntil([&] { return home->freeCoinsButton->isEnabled(); })) << "the second home data arrived";
    EXPECT_EQ(rig.shown(), home) << "nothing left to replay";
}

}  // namespace
