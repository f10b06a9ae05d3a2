/*
 * Drives the home screen with delivered home data and checks which real screen or dialog follows.
 * One test covers the play button with and without a playable event. The other runs a table of
 * competing conditions through a new home screen each time and checks that the one with the
 * highest precedence wins.
 */
#include <gtest/gtest.h>

#include "collection/crate_collect.hpp"
#include "contest/available_events.hpp"
#include "contest/preselection.hpp"
#include "game/game_test_support.hpp"
#include "shell/giveaway.hpp"
#include "shell/main_menu_test_support.hpp"
#include "social/tournament_collect.hpp"

namespace {

using MainMenuRoutesTest = WithGameRoutes<HomeScreenTest>;

TEST_F(MainMenuRoutesTest, PlayButtonOpensTheModeChooserOnlyForAnEventOfTheActivePeriod) {
    HomeData past;
    // The only event belongs to the period before the active one, so it must not enable the
    // button.
    past.events = {{101, "2017-03-04", 1, kPeriod - 1, 0, 0}};
    deliverHome(past);
    EXPECT_FALSE(home->playButton->isEnabled()) << "no events today";
    EXPECT_EQ(textOf(home->playButton->getChildren().at(0)), "NO EVENTS TODAY");

    // The default home data leaves event 101 playable, as the chooser's key confirms below.
    deliverHome(HomeData{});
    tapOn(*home->playButton);
    auto* chooser = dynamic_cast<AvailableEvents*>(Global::getNetworkedLayer());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getKey().eventId, 101);
    EXPECT_EQ(chooser->getKey().style, GAME_STYLE_HEAD_TO_HEAD);
    awaitSent(ID_AVAILABLE_TOURNAMENT);
}

TEST_F(MainMenuRoutesTest, HandOverTakesTheFirstThatApplies) {
    enum class Lands { Collect, Prize, Giveaway, Rating, Push, Tutorial, Home };
    struct Case {
        const char* name;
        bool finished, prize, giveawayDue, rating, push, tutorial;
        Lands lands;
    };
    // From the second row to the fifth, each row clears the flag that won in the row above, so the
    // next condition in line gets its turn. The tutorial row sets every flag to show that it beats
    // them all, and the last row sets none.
    const Case cases[] = {
        {"collect before the prize", true, true, true, true, true, false, Lands::Collect},
        {"prize", false, true, true, true, true, false, Lands::Prize},
        {"giveaway", false, false, true, true, true, false, Lands::Giveaway},
        {"rating", false, false, false, true, true, false, Lands::Rating},
        {"push", false, false, false, false, true, false, Lands::Push},
        {"tutorial wins over all", true, true, true, true, true, true, Lands::Tutorial},
        {"nothing", false, false, false, false, false, false, Lands::Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A date long past makes the giveaway due; today's date means it was already taken.
        Setting::set(Setting::kLastGiveaway, c.giveawayDue ? std::string("2000-01-01") : Util::localDate());
        // In this table -1 leaves the push question open and 1 settles it.
        Setting::set(Setting::kAllowPushNotifs, c.push ? -1 : 1);
        Setting::set(Setting::kShowTutorial, c.tutorial);
        Setting::setThisVersionRated(!c.rating);
        // The same run count in every case, so that the rated flag alone decides whether the
        // rating dialog is due.
        Setting::setTimesThisVersionRun(100);
        home = start(MainMenu::create());
        // Sent messages add up over the cases of the loop, so the tutorial check below compares
        // against this count rather than against zero.
        const std::size_t prizeRequests = sentCount(ID_COLLECT_TOURNAMENT_PRIZE);
        HomeData data;
        data.wallet[RewardType::TROPHIES] = 5000;
        if (c.finished) {
            // A game to replay: a replay with nothing to show ends at once.
            EventSummary& event = data.finished[101];
            event.event = {101, "2017-03-04", 1, kPeriod, -60, 0};
            event.games.emplace_back().style = GAME_STYLE_EXHIBITION;
        }
        if (c.prize) data.prizeTournamentId = 9;
        deliverHome(data);
        engine.advance(1.1);

        NetworkedLayer* now = Global::getNetworkedLayer();
        // Each comparison works both ways: the expected screen must be there, and the others must
        // not.
        EXPECT_EQ(dynamic_cast<CrateCollect*>(now) != nullptr, c.lands == Lands::Collect);
        EXPECT_EQ(dynamic_cast<TournamentCollect*>(now) != nullptr, c.lands == Lands::Prize);
        EXPECT_EQ(dynamic_cast<Giveaway*>(now) != nullptr, c.lands == Lands::Giveaway);
        EXPECT_EQ(dynamic_cast<Preselection*>(now) != nullptr, c.lands == Lands::Tutorial);
        // The rating and push questions are dialogs on the home screen, so in those cases the
        // current layer is still home.
        const bool stays = c.lands == Lands::Rating || c.lands == Lands::Push || c.lands == Lands::Home;
        EXPECT_EQ(now == home, stays);
        if (stays) {
            EXPECT_EQ(home->pushDialog->isVisible(), c.lands == Lands::Push);
            bool rating = false;
            // The rating dialog is recognized by its first line of text among the visible dialogs
            // on the home screen.
            for (engine::Node* child : home->getChildren())
                if (auto* dialog = dynamic_cast<CustDialogBox*>(child); dialog && dialog->isVisible())
                    rating = rating || dialogLines(dialog).front() == "ENJOYING VANTRY?";
            EXPECT_EQ(rating, c.lands == Lands::Rating);
        }
        // This row also carries a prize, so a hand-over that went on after the tutorial would show
        // up as an extra prize request.
        if (c.lands == Lands::Tutorial) {
            EXPECT_EQ(sentCount(ID_COLLECT_TOURNAMENT_PRIZE), prizeRequests) << "the hand-over makes only the first that applies";
        }
        Setting::set(Setting::kShowTutorial, false);
    }
}

}  // namespace
