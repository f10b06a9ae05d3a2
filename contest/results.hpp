#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/networked_layer.hpp"
#include "contest/results_outcome.hpp"
#include "engine/geometry.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_games.hpp"
#include "foundation/records_lots.hpp"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine
class CustDialogBox;

// The steps of the results screen: scores and bonus, lineups, the event's date, the day's
// matchups.
enum class ResultsStep : std::uint8_t { SCORES = 1, LINEUPS = 2, DATE = 3, MATCHUPS = 4 };

// The screen after a contest's draft: the bonus-pack progress and both scores, both lineups, the
// event's date and, for a first-time user, the day's matchups; then home (or the team chat) or
// another draft. Opening it settles the head-to-head entry's wallet and builds the match-end
// event. The pick game sets the bonus fields right after create and hands over through setGame;
// the auction calls setResults. Challenge invites are declined here.
class Results : public NetworkedLayer {
public:
    static constexpr int kSpinnerTag = 20;

    static Results* create(Sport sport);

    using NetworkedLayer::init;
    bool init(Sport gameSport);
    void processNetwork(torvinet::packet& packet) override;

    // Keeps the game and asks for the user's event games, whose answer builds the screen.
    void setGame(const Game& finished);
    // Builds the whole screen from the game, once.
    void setResults(const Game& finished);
    void setStepVisuals(ResultsStep step);
    void setMatchupDetails(std::vector<TimedMatchup>& matchups);

    const ResultsOutcome& getOutcome() const { return outcome; }
    bool isMatchupsRequested() const { return matchupsRequested; }
    // The panel of a step; the matchups step is its picture.
    engine::Node* getStepPanel(ResultsStep step) const;
    engine::Node* getDonePanel() const { return donePanel; }
    CustDialogBox* getDialog() const { return dialog; }
    CustDialogBox* getPushPrompt() const { return pushPrompt; }

    Sport sport{};
    Game game;
    UserRank level{};
    bool bonusEligible = false;
    std::int32_t bonusWins = 0;

private:
    void addPushPrompt();
    void settleWallet();
    void requestMatchups();

    // The score step.
    void buildScores();
    void addScoreBlock(engine::Node& block, std::size_t side);
    void addBonusLine();
    void addStars(engine::Node& block, std::size_t side, const engine::Vec2& above);

    // The lineup step.
    void buildLineups();
    void addLineupColumn(std::size_t side, float x);

    // The date and matchups steps.
    void buildDate();
    void addMatchup(engine::Node& list, const TimedMatchup& matchup, std::size_t index);
    std::string logoOf(const std::string& abbreviation) const;

    // The way out.
    void buildDonePanel();
    void addNextButton(engine::Node& parent, ResultsStep next);
    void leave();
    void playAgain();
    void readAvailableEvents(torvinet::packet& packet);
    void showStep(ResultsStep step, bool shown);

    ResultsOutcome outcome;
    bool built = false;
    bool matchupsRequested = false;
    bool playAgainPending = false;

    std::array<engine::Node*, 3> stepPanels{};
    engine::Sprite* matchupsPicture = nullptr;
    engine::Node* donePanel = nullptr;
    CustDialogBox* dialog = nullptr;
    CustDialogBox* pushPrompt = nullptr;
};

// The game's "NEXT" look: the blank button tinted, with a caption in the captions' bitmap font.
engine::Button* addResultsButton(engine::Node& parent, const engine::Vec2& at, const engine::Color3B& tint,
                                 const std::string& caption, std::function<void()> onTap);
