#include "contest/game_screen_tutorial.hpp"

#include <string>

#include "contest/stand_in_note.hpp"

GameScreenTutorial* GameScreenTutorial::create(const std::vector<Card>& cards, const MatchmakeKey& key) {
    return createScreen<GameScreenTutorial>(cards, key);
}

bool GameScreenTutorial::init(const std::vector<Card>& cards, const MatchmakeKey& contest) {
    if (!setUpPlaceholder("GameScreenTutorial", Invites::Declined)) return false;
    lineupCards = cards;
    contestKey = contest;
    showNote(contestKeyNote(contestKey) + "; " + std::to_string(lineupCards.size()) + " lineup cards");
    return true;
}
