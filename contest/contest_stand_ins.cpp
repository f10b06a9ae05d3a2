/*
 * Fills in for three contest screens: each init sets up the placeholder, stores its arguments in
 * public fields and shows them as a note. The setup comes first, and if it fails init returns
 * false with the fields untouched. GameScreenH2H also changes the tutorial settings.
 */
#include "contest/contest_stand_ins.hpp"

#include <string>

#include "foundation/setting.hpp"
#include "foundation/util_text.hpp"

namespace {

std::string keyText(const MatchmakeKey& key) {
    return "event " + std::to_string(key.eventId) + ", style " + vtos(key.style) + ", " + std::to_string(key.extra);
}

}  // namespace

Matchmaking* Matchmaking::create(const MatchmakeKey& key, UserRank level, const IdSet& cards, IdSet freeAgents) {
    return createScreen<Matchmaking>(key, level, cards, std::move(freeAgents));
}

bool Matchmaking::init(const MatchmakeKey& contest, UserRank challengeLevel, const IdSet& cards, IdSet freeAgents) {
    if (!setUpPlaceholder("Matchmaking", Invites::Declined)) return false;
    key = contest;
    level = challengeLevel;
    cardIds = cards;
    // The parameter is moved from here, so the note below must count the field, not the parameter.
    freeAgentIds = std::move(freeAgents);
    showNote(keyText(key) + "; level " + vtos(level) + "; " + std::to_string(cardIds.size()) + " cards, " +
             std::to_string(freeAgentIds.size()) + " free agents");
    return true;
}

GameScreenH2H* GameScreenH2H::create(const MatchmakeKey& key, UserRank level, bool bonusEligible,
                                     std::int32_t bonusWins) {
    return createScreen<GameScreenH2H>(key, level, bonusEligible, bonusWins);
}

// tutorialMode is no argument and is still false while this runs, so the note cannot show it.
bool GameScreenH2H::init(const MatchmakeKey& contest, UserRank challengeLevel, bool eligible, std::int32_t wins) {
    if (!setUpPlaceholder("GameScreenH2H", Invites::Declined)) return false;
    key = contest;
    level = challengeLevel;
    bonusEligible = eligible;
    bonusWins = wins;
    // Otherwise the home screen would send the user back to the tutorial after every game.
    if (Setting::get(Setting::kShowTutorial)) Setting::set(Setting::kShowCardPack, true);
    // Must follow the check above, which needs the old value; cleared earlier, the card pack
    // setting would never be set here.
    Setting::set(Setting::kShowTutorial, false);
    showNote(keyText(key) + "; level " + vtos(level) + (bonusEligible ? "; bonus eligible, " : "; no bonus, ") +
             std::to_string(bonusWins) + " wins");
    return true;
}

GameScreenTutorial* GameScreenTutorial::create(const std::vector<Card>& cards, const MatchmakeKey& key) {
    return createScreen<GameScreenTutorial>(cards, key);
}

bool GameScreenTutorial::init(const std::vector<Card>& cards, const MatchmakeKey& contest) {
    if (!setUpPlaceholder("GameScreenTutorial", Invites::Declined)) return false;
    // Keeps a copy, so the screen does not depend on the caller's vector.
    lineupCards = cards;
    contestKey = contest;
    showNote(keyText(contestKey) + "; " + std::to_string(lineupCards.size()) + " lineup cards");
    return true;
}
