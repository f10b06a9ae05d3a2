#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/contest_test_support.hpp"
#include "contest/results.hpp"
#include "contest/results_test_support.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_node.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "ui/lot_icon.hpp"

// The results screen against the scripted server, opened as the pick game and the auction open it.
class ResultsScreenTest : public ContestScreenTest {
protected:
    static constexpr std::int32_t kCoins = 1000;
    static constexpr std::int32_t kTickets = 10;

    ResultsScreenTest() {
        results_test::signIn();
        Tex::preloadSpritesheets(Sport::NBA);
        Global::rws = Rewards{{RewardType::COINS, kCoins}, {RewardType::TICKETS, kTickets}};
        // Lets openPickGame finish; a test that needs the waiting state drops this id first.
        server.setAnswer(ID_USER_EVENT_GAMES, {eventGamesReply()});
    }

    static torvinet::packet eventGamesReply() {
        torvinet::packet reply;
        // The same call writes with true and reads into its arguments with false, so named
        // variables are passed, not literals.
        std::int32_t eventId = results_test::kEventId;
        LevelGames games{{UserRank::PRO, 3}};
        Serializer::userEventGamesResp(true, reply, eventId, games);
        return reply;
    }
    static torvinet::packet matchupsReply(std::vector<TimedMatchup> matchups) {
        torvinet::packet reply;
        std::int32_t eventId = results_test::kEventId;
        Serializer::eventMatchupsResp(true, reply, eventId, matchups);
        return reply;
    }
    static torvinet::packet eventsReply(std::vector<Event> events) {
        torvinet::packet reply;
        std::uint16_t progress = 0;
        Serializer::availableEventsResp(true, reply, events, progress);
        return reply;
    }

    // As the pick game hands over: the bonus fields and setGame before the screen is current; built
    // once the server answers.
    Results* openPickGame(const Game& game, UserRank level = UserRank::PRO, bool eligible = true,
                          std::int32_t wins = 0) {
        // Tests open one screen after another in a loop; the first connection serves them all.
        if (server.connectedCount() == 0) {
            EXPECT_TRUE(connect());
        }
        Results* screen = Results::create(Sport::NBA);
        screen->level = level;
        screen->bonusEligible = eligible;
        screen->bonusWins = wins;
        screen->setGame(game);
        start(screen);
        // The spinner goes once the screen is built; before that no step is on show.
        EXPECT_TRUE(pumpUntil([&] { return !screen->getChildByTag(Results::kSpinnerTag)->isVisible(); }));
        return screen;
    }
    // As the auction hands over: built before it is current.
    Results* openAuction(const Game& game) {
        if (server.connectedCount() == 0) {
            EXPECT_TRUE(connect());
        }
        Results* screen = Results::create(Sport::NBA);
        screen->setResults(game);
        start(screen);
        return screen;
    }

    static engine::Node* named(engine::Node* root, const std::string& name) {
        return Util::getChildByNameRecursive(root, name);
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(named(root, name));
        return label ? label->getString() : "<none>";
    }
    static std::string pictureOf(engine::Node* root, const std::string& name) {
        auto* sprite = dynamic_cast<engine::Sprite*>(named(root, name));
        return sprite ? sprite->getPictureName() : "<none>";
    }
    static float barOf(Results& screen, int side) {
        auto* bar = dynamic_cast<engine::LoadingBar*>(named(named(&screen, "scoreBlock" + std::to_string(side)), "bar"));
        // -1 tells a missing bar from an empty one, which reads 0.
        return bar ? bar->getPercent() : -1;
    }
    static std::string counterOf(Results& screen, int side) {
        // Both blocks have a child named "score", so the search starts in the block of the side
        // asked for.
        return textOf(named(&screen, "scoreBlock" + std::to_string(side)), "score");
    }
    static bool shown(Results& screen, ResultsStep step) {
        engine::Node* panel = screen.getStepPanel(step);
        return panel && panel->isVisible();
    }
    // The steps on show, in order, "done" last when the done panel is.
    static std::string stepsShown(Results& screen) {
        // Scores alone give "1 ", with the space; the lineups with the done panel give "2 done".
        std::string steps;
        for (ResultsStep step : {ResultsStep::SCORES, ResultsStep::LINEUPS, ResultsStep::DATE, ResultsStep::MATCHUPS})
            if (shown(screen, step)) steps += std::to_string(static_cast<int>(step)) + " ";
        if (screen.getDonePanel()->isVisible()) steps += "done";
        return steps;
    }
    // The lot ids of a lineup column's rows on show, top first.
    static std::vector<std::string> lineupOf(Results& screen, int side) {
        std::vector<std::string> rows;
        for (engine::Node* row : named(&screen, "lineup" + std::to_string(side))->getChildren())
            if (row->isVisible() && !row->getName().empty()) rows.push_back(row->getName());
        return rows;
    }
    // The ring picture of a lineup row's icon.
    static std::string ringOf(Results& screen, const std::string& row) {
        engine::Node* found = named(&screen, row);
        for (engine::Node* child : found ? found->getChildren() : std::vector<engine::Node*>{})
            if (auto* icon = dynamic_cast<LotIcon*>(child)) return icon->getRing()->getPictureName();
        return "<none>";
    }
    // Hits the spot where addNextButton puts NEXT. PLAY AGAIN! takes the same spot in the done
    // panel, so a tap too many there would start a new draft.
    void tapNext() { engine.tap({540, 265}); }
};
