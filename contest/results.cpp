#include "contest/results.hpp"

#include <string>

#include "foundation/util_text.hpp"

Results* Results::create(Sport sport) { return createScreen<Results>(sport); }

bool Results::init(Sport gameSport) {
    if (!setUpPlaceholder("Results", Invites::Declined)) return false;
    sport = gameSport;
    return true;
}

void Results::setGame(const Game& finished) { setResults(finished); }

void Results::setResults(const Game& finished) {
    game = finished;
    showNote("game " + std::to_string(game.gameId) + ", style " + vtos(game.style) + ", " +
             std::to_string(game.gamers.size()) + " gamers");
}
