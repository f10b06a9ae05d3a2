#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "collection/card_pack_test_support.hpp"
#include "collection/crate_collect.hpp"
#include "collection/crate_collect_test_support.hpp"
#include "engine/widgets/button.hpp"
#include "foundation/setting.hpp"
#include "ui/loading_spinner.hpp"

namespace {

using namespace replay_test;

// The replay against a recording pop-up: the ranks it was opened with.
class CrateCollectTest : public CollectionScreenTest {
protected:
    // The games built below list the user under kMe, so the session's user must have that id
    // before a replay starts.
    CrateCollectTest() {
        Global::user.id = kMe;
        Global::routes.rankProgress.registerScreen([this](UserRank previous, UserRank current) -> NetworkedLayer* {
            opened = {previous, current};
            ++popups;
            return StandInScreen::create("PostEventProgress");
        });
    }

    // The menu goes on first, so the replay takes over from an existing screen. The returned
    // pointer is meant for looking at the replay while it is installed.
    CrateCollect* startReplay(const EventSummaries& finished) {
        start(StandInScreen::create("MainMenu"));
        return start(CrateCollect::create(finished));
    }

    // The game on the sheet, read from the replay's own index.
    static std::int32_t shownGame(const CrateCollect& replay) {
        // The group index runs one ahead, so 1 means the first group, while the game index counts
        // from 0. With at(), an index out of range throws instead of reading a wrong game.
        const EventSummary& group = replay.getGroups().at(replay.getGroupIndex() - 1);
        return group.games.at(replay.getGameIndex()).gameId;
    }

    void tapBackground() { engine.tap({540, 1000}); }

    // Empty until the factory has run, which tells "never opened" apart from "opened with the
    // lowest ranks".
    std::optional<std::pair<UserRank, UserRank>> opened;
    int popups = 0;
};

// Neither player gets trophies here, so tests about the total build their own games.
GameSummary battle(std::int32_t id) { return game(id, GAME_STYLE_EXHIBITION, {player(kMe, 10), player(kRival, 5)}); }
GameSummary fiveOnFive(std::int32_t id) {
    return game(id, GAME_STYLE_HEAD_TO_HEAD, {player(kMe, 10), player(kRival, 5)});
}

TEST_F(CrateCollectTest, TapsAndNextWalkTheGamesThenTheGroups) {
    // Event 4 at -10 is earlier than event 5 at -5, so its three games come first.
    CrateCollect* replay =
        startReplay({{4, event(4, -10, {battle(11), battle(12), battle(13)})}, {5, event(5, -5, {fiveOnFive(21)})}});
    EXPECT_FALSE(replay->getSpinner()->isVisible());
    EXPECT_TRUE(replay->getPanelLayer()->isVisible());
    EXPECT_EQ(shownGame(*replay), 11);
    EXPECT_EQ(labelNamed(replay->getSheetLayer(), "counter"), "1/3");

    tapBackground();
    EXPECT_EQ(shownGame(*replay), 12);
    EXPECT_EQ(labelNamed(replay->getSheetLayer(), "counter"), "2/3");
    // The next button is used between two background taps to show that both move the same index by
    // one.
    tapOn(*replay->getNextButton());
    EXPECT_EQ(shownGame(*replay), 13);
    EXPECT_EQ(labelNamed(replay->getSheetLayer(), "counter"), "3/3");

    tapBackground();
    EXPECT_EQ(shownGame(*replay), 21);
    EXPECT_EQ(labelNamed(replay->getSheetLayer(), "counter"), "<none>") << "a group of one game has no counter";
    // The last game on the sheet does not end the replay; the tap beyond it does.
    EXPECT_EQ(popups, 0);

    tapBackground();
    engine.stepFrames(1);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(currentScreenName(), "PostEventProgress");
}

TEST_F(CrateCollectTest, SkipPassesOverTheRestOfTheGroup) {
    CrateCollect* replay =
        startReplay({{4, event(4, -10, {battle(11), battle(12), battle(13)})}, {5, event(5, -5, {fiveOnFive(21)})}});
    // From game 11 the skip passes over 12 and 13 and lands on the first game of the next group.
    // From the last group it ends the replay.
    tapOn(*replay->getSkipButton());
    EXPECT_EQ(shownGame(*replay), 21);
    tapOn(*replay->getSkipButton());
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "PostEventProgress");
}

TEST_F(CrateCollectTest, AForeignPeriodGroupKeepsTheSpinnerUntilTheFirstTap) {
    // A period one above the session's makes the first group foreign. The crate is spelled out
    // only because the period argument comes after it.
    CrateCollect* replay = startReplay({{4, event(4, -10, {battle(11)}, CrateType::NONE, Global::activePeriod + 1)},
                                        {5, event(5, -5, {fiveOnFive(21)})}});
    EXPECT_TRUE(replay->getSpinner()->isVisible());
    EXPECT_FALSE(replay->getPanelLayer()->isVisible());
    tapBackground();
    EXPECT_FALSE(replay->getSpinner()->isVisible());
    EXPECT_EQ(shownGame(*replay), 21);
}

TEST_F(CrateCollectTest, OnlyTheBattleGroupOfAnEventMakesACrateDue) {
    // Event 4 splits into a 5v5 group and a battle group that both carry the chest. The crate has
    // to wait for the second, or one event would make it due twice.
    CrateCollect* replay = startReplay(
        {{4, event(4, -10, {fiveOnFive(21), battle(11)}, CrateType::CHEST)}, {5, event(5, -5, {battle(31)})}});
    EXPECT_EQ(shownGame(*replay), 21);
    tapBackground();
    EXPECT_EQ(shownGame(*replay), 11) << "the 5v5 group is followed by its event's battle group";
    EXPECT_EQ(replay->getStep(), kCollectStepBattle);

    // The tap past game 11 stops at the crate step before event 5 is reached. Next and skip are
    // hidden there, and a background tap leads on.
    tapBackground();
    EXPECT_EQ(replay->getStep(), kCollectStepCrate);
    EXPECT_FALSE(replay->getNextButton()->isVisible());
    EXPECT_FALSE(replay->getSkipButton()->isVisible());

    tapBackground();
    EXPECT_EQ(shownGame(*replay), 31) << "the tap after a crate goes on";
    EXPECT_TRUE(replay->getNextButton()->isVisible());
}

TEST_F(CrateCollectTest, CratesAreDueAfterTrophyGroupsOnly) {
    struct Case {
        const char* name;
        EventSummary first;
        bool crate;
    };
    // Having a crate is not enough: the group's step must also count trophies. A 5v5 group with no
    // battle group after it in its event makes the crate due itself.
    const Case cases[] = {
        {"battle", event(4, -10, {battle(11)}, CrateType::BAG), true},
        {"5v5 ending its event", event(4, -10, {fiveOnFive(11)}, CrateType::BAG), true},
        {"battle without a crate", event(4, -10, {battle(11)}), false},
        {"tournament", event(4, -10, {game(11, GAME_STYLE_TOURNAMENT, {player(kMe, 1)})}, CrateType::BAG), false},
        {"friendly", event(4, -10, {game(11, GAME_STYLE_FRIENDLY, {player(kMe, 1)})}, CrateType::BAG), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Event 5 follows in each case, so a crate that is not due shows as game 31 and not as the
        // end of the replay.
        CrateCollect* replay = startReplay({{4, c.first}, {5, event(5, -5, {battle(31)})}});
        tapBackground();
        EXPECT_EQ(replay->getStep() == kCollectStepCrate, c.crate);
        if (!c.crate) {
            EXPECT_EQ(shownGame(*replay), 31);
        }
    }
}

TEST_F(CrateCollectTest, TrophiesAddUpOverBattleAnd5v5GroupsOnly) {
    // The rival earns 99 in each game, so a total that took in other users would already be wrong
    // at the first check.
    const auto withTrophies = [](std::int32_t id, GameStyle style, std::int32_t trophies) {
        return game(id, style, {player(kMe, 1, {}, 0, trophies), player(kRival, 0, {}, 1, 99)});
    };
    CrateCollect* replay = startReplay({{4, event(4, -10,
                                                  {withTrophies(1, GAME_STYLE_HEAD_TO_HEAD, 10),
                                                   withTrophies(2, GAME_STYLE_EXHIBITION, 15),
                                                   withTrophies(3, GAME_STYLE_EXHIBITION, -3),
                                                   withTrophies(4, GAME_STYLE_TOURNAMENT, 500),
                                                   withTrophies(5, GAME_STYLE_FRIENDLY, 700)})}});
    // A group counts as soon as it is shown. The 5v5 group gives 10, and entering the battle group
    // adds 15 - 3 = 12 for both its games at once, making 22.
    EXPECT_EQ(replay->getTrophyTotal(), 10);
    tapBackground();
    EXPECT_EQ(replay->getTrophyTotal(), 22);
    // These taps pass the second battle game, the tournament and the friendly, whose 500 and 700
    // must stay out.
    for (int tap = 0; tap < 3; ++tap) tapBackground();
    EXPECT_EQ(replay->getTrophyTotal(), 22);
}

TEST_F(CrateCollectTest, TheEndOpensTheRankPopupFromTheStoredRankAndStoresTheNewOne) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> stored;
        std::int32_t trophies;
        UserRank previous, current;
    };
    // Each replay stores a rank when it ends, so only the first row can find the store empty.
    // Stored values outside the ranks are pulled to the nearest end: 99 reads as GOAT and -4 as
    // ROOKIE.
    const Case cases[] = {
        // First: the store starts empty.
        {"nothing stored", std::nullopt, 450, UserRank::ROOKIE, UserRank::ALL_PRO},
        {"stored rank", 2, 150, UserRank::PRO, UserRank::PRO},
        {"stored beyond the ranks", 99, 39, UserRank::GOAT, UserRank::ROOKIE},
        {"stored below the ranks", -4, 30000, UserRank::ROOKIE, UserRank::GOAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) Setting::set(Setting::kTrophyProgress, *c.stored);
        // The new rank follows from the user's trophies held here, not from the battle, which
        // carries none.
        Global::rws = {{RewardType::TROPHIES, c.trophies}};
        opened.reset();
        CrateCollect* replay = startReplay({{4, event(4, -10, {battle(11)})}});
        tapBackground();
        // By now the replay has already ended. This extra tap must not open a second pop-up, which
        // the count of 4 for four rows confirms.
        tapBackground();
        engine.stepFrames(1);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->first, c.previous);
        EXPECT_EQ(opened->second, c.current);
        EXPECT_EQ(Setting::get(Setting::kTrophyProgress), static_cast<std::int32_t>(c.current));
        EXPECT_NE(Global::getNetworkedLayer(), replay);
    }
    EXPECT_EQ(popups, 4) << "one pop-up per replay, however often it is tapped";
}

TEST_F(CrateCollectTest, AReplayWithNothingToShowEndsOnItsFirstFrame) {
    // One event has no games and the other only a style that is not replayed, so no group is left.
    EventSummaries nothing{{4, event(4, -10, {})}, {5, event(5, -5, {game(1, GAME_STYLE_TUTORIAL)})}};
    // Created before any screen is started, so the pop-up count below reflects create alone.
    CrateCollect* replay = CrateCollect::create(nothing);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(popups, 0) << "nothing is installed before the caller installs the replay";
    start(StandInScreen::create("MainMenu"));
    start(replay);
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "PostEventProgress");
    EXPECT_EQ(popups, 1);
}

TEST_F(CrateCollectTest, IgnoresPacketsAndDeclinesInvites) {
    CrateCollect* replay = startReplay({{4, event(4, -10, {battle(11)})}});
    EXPECT_FALSE(replay->acceptGlobalMessages());
    torvinet::packet packet;
    packet.id = 44;
    // Handed over directly, whatever acceptGlobalMessages answers, so the replay itself has to
    // leave the shown game alone.
    replay->processNetwork(packet);
    EXPECT_EQ(shownGame(*replay), 11);
}

}  // namespace
