#include "contest/matchmaking.hpp"

#include "contest/stand_in_note.hpp"
#include "foundation/util_text.hpp"

Matchmaking* Matchmaking::create(const MatchmakeKey& key, UserRank level, const IdSet& cards, IdSet freeAgents) {
    return createScreen<Matchmaking>(key, level, cards, std::move(freeAgents));
}

bool Matchmaking::init(const MatchmakeKey& contest, UserRank challengeLevel, const IdSet& cards, IdSet freeAgents) {
    if (!setUpPlaceholder("Matchmaking", Invites::Declined)) return false;
    key = contest;
    level = challengeLevel;
    cardIds = cards;
    freeAgentIds = std::move(freeAgents);
    showNote(contestKeyNote(key) + "; level " + vtos(level) + "; " + std::to_string(cardIds.size()) + " cards, " +
             std::to_string(freeAgentIds.size()) + " free agents");
    return true;
}
