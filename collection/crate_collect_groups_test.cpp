/*
 * Checks how finished events are cut into groups of games of one style, and what such a group
 * yields: its place in the replay, its collect step and its trophy total. The ordering tests pass
 * hand-built events through splitEventSummaries and compare short strings, so a wrong order and a
 * wrong split both show in one comparison. The step and trophy tests hand single events straight
 * to getCollectStep and getTotalTrophies, which works because a group has the same type as an
 * event.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "collection/crate_collect_groups.hpp"
#include "collection/crate_collect_test_support.hpp"

namespace {

using namespace replay_test;

// Each group as "event id:style xgame count".
std::vector<std::string> describe(const std::vector<EventSummary>& groups) {
    // The style is read off the first game, so a group passed in must hold at least one. Two games
    // of style 1 in event 4 become "4:1x2".
    std::vector<std::string> out;
    for (const EventSummary& group : groups)
        out.push_back(std::to_string(group.event.id) + ":" + std::to_string(group.games.front().style) + "x" +
                      std::to_string(group.games.size()));
    return out;
}

TEST(SplitEventSummaries, GroupsByEventAndStyleInReplayOrder) {
    struct Case {
        const char* name;
        EventSummaries finished;
        std::vector<std::string> groups;
    };
    const GameStyle battle = GAME_STYLE_EXHIBITION, h2h = GAME_STYLE_HEAD_TO_HEAD, tour = GAME_STYLE_TOURNAMENT,
                    friendly = GAME_STYLE_FRIENDLY;
    // The strings carry the style's number: 5 is head to head, 1 exhibition, 4 tournament and 2
    // friendly. Within an event the expected order is 5, 1, 4, 2, which is neither the numeric
    // order nor the order in which the games are listed.
    const Case cases[] = {
        {"one event: 5v5 before battle",
         {{4, event(4, -10, {game(1, battle), game(2, h2h), game(3, battle)})}},
         {"4:5x1", "4:1x2"}},
        {"one event: tournament before friendly",
         {{4, event(4, -10, {game(1, friendly), game(2, tour), game(3, friendly)})}},
         {"4:4x1", "4:2x2"}},
        {"all four styles", {{4, event(4, -10, {game(1, friendly), game(2, tour), game(3, battle), game(4, h2h)})}},
         {"4:5x1", "4:1x1", "4:4x1", "4:2x1"}},
        {"events by relative time whatever their keys",
         {{1, event(1, -5, {game(1, battle)})}, {2, event(2, -50, {game(2, battle)})}, {3, event(3, -20, {game(3, h2h)})}},
         {"2:1x1", "3:5x1", "1:1x1"}},
        {"equal times: by event id, then style",
         {{8, event(8, -5, {game(1, battle), game(2, h2h)})}, {3, event(3, -5, {game(3, battle)})}},
         {"3:1x1", "8:5x1", "8:1x1"}},
        {"styles that are not replayed are left out",
         {{4, event(4, -10, {game(1, GAME_STYLE_TUTORIAL), game(2, GameStyle{9}), game(3, GAME_STYLE_UNKNOWN),
                             game(4, battle)})}},
         {"4:1x1"}},
        {"an event without games gives no group", {{4, event(4, -10, {})}, {5, event(5, -1, {game(1, h2h)})}}, {"5:5x1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(splitEventSummaries(c.finished)), c.groups);
    }
}

TEST(SplitEventSummaries, GroupsKeepTheirEventsCrateAndGameOrder) {
    // The head-to-head game stands between the two exhibition games, so the second group must be
    // gathered from separate places and still list 11 before 13.
    EventSummaries finished{{4, event(4, -10, {game(11, GAME_STYLE_EXHIBITION), game(12, GAME_STYLE_HEAD_TO_HEAD),
                                               game(13, GAME_STYLE_EXHIBITION)},
                                      CrateType::CHEST)}};
    const std::vector<EventSummary> groups = splitEventSummaries(finished);
    ASSERT_EQ(groups.size(), 2u);
    // Both groups carry the event's crate. Which of them makes it due is decided later, by the
    // replay.
    for (const EventSummary& group : groups) {
        EXPECT_EQ(group.event.id, 4);
        EXPECT_EQ(group.crate.type, CrateType::CHEST);
    }
    // Fatal on purpose, since the indexing below would read past the end of a shorter list.
    ASSERT_EQ(groups[1].games.size(), 2u);
    EXPECT_EQ(groups[1].games[0].gameId, 11);
    EXPECT_EQ(groups[1].games[1].gameId, 13);
}

TEST(SplitEventSummaries, EqualKeysSortTheSameEveryRun) {
    // Two map entries carrying the same event: the replay keeps them in key order.
    EventSummaries finished{{1, event(6, -5, {game(1, GAME_STYLE_EXHIBITION)})},
                            {2, event(6, -5, {game(2, GAME_STYLE_EXHIBITION)})},
                            {3, event(6, -5, {game(3, GAME_STYLE_EXHIBITION)})}};
    // Id, time and style are all equal, so nothing but the keys 1, 2, 3 can order the groups, and
    // each run has to give that same order.
    for (int run = 0; run < 3; ++run) {
        const std::vector<EventSummary> groups = splitEventSummaries(finished);
        ASSERT_EQ(groups.size(), 3u);
        EXPECT_EQ(groups[0].games[0].gameId, 1);
        EXPECT_EQ(groups[1].games[0].gameId, 2);
        EXPECT_EQ(groups[2].games[0].gameId, 3);
    }
}

TEST(CollectSteps, FollowTheFirstGamesStyle) {
    // The gaps 0 and 3, the neighbour 6 and the far value 255 must fall to the none step instead
    // of to a nearby style.
    const std::pair<int, CollectStep> cases[] = {
        {0, kCollectStepNone},   {1, kCollectStepBattle},     {2, kCollectStepFriendly},   {3, kCollectStepNone},
        {4, kCollectStepTournament}, {5, kCollectStepHeadToHead}, {6, kCollectStepNone}, {255, kCollectStepNone},
    };
    for (const auto& [style, step] : cases) {
        SCOPED_TRACE(style);
        EXPECT_EQ(getCollectStep(event(1, 0, {game(1, static_cast<GameStyle>(style))})), step);
    }
    // Without a game there is no first style to read.
    EXPECT_EQ(getCollectStep(event(1, 0, {})), kCollectStepNone);
    EXPECT_TRUE(countsTrophies(kCollectStepHeadToHead));
    EXPECT_TRUE(countsTrophies(kCollectStepBattle));
    EXPECT_FALSE(countsTrophies(kCollectStepFriendly));
    EXPECT_FALSE(countsTrophies(kCollectStepTournament));
}

TEST(CollectTrophies, SumTheUsersTrophiesOverTheGroup) {
    const EventSummary group = event(
        1, 0,
        {game(1, GAME_STYLE_EXHIBITION, {player(kMe, 0, {}, 0, 15), player(kRival, 0, {}, 1, -5)}),
         game(2, GAME_STYLE_EXHIBITION, {player(kMe, 0, {}, 1, -3)}), game(3, GAME_STYLE_EXHIBITION, {player(kRival, 0)}),
         game(4, GAME_STYLE_EXHIBITION, {player(kMe, 0)})});
    // 15 - 3 = 12. Game 3 lacks the user, and in game 4 player() leaves the trophy entry out
    // because the amount is zero, so both add nothing.
    EXPECT_EQ(getTotalTrophies(group, kMe), 12);
    EXPECT_EQ(getTotalTrophies(group, kRival), -5);
    // A user who is in none of the games gets 0, not an error.
    EXPECT_EQ(getTotalTrophies(group, 1234), 0);

    // The sum of 4,000,000,000 does not fit a signed 32-bit integer. It has to stop at the largest
    // value instead of wrapping round to a negative total.
    const EventSummary huge = event(1, 0,
                                    {game(1, GAME_STYLE_EXHIBITION, {player(kMe, 0, {}, 0, 2'000'000'000)}),
                                     game(2, GAME_STYLE_EXHIBITION, {player(kMe, 0, {}, 0, 2'000'000'000)})});
    EXPECT_EQ(getTotalTrophies(huge, kMe), 2'147'483'647) << "saturates";
}

}  // namespace
