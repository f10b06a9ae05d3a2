#include "contest/game_screen_h2h.hpp"

#include "contest/stand_in_note.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_text.hpp"

GameScreenH2H* GameScreenH2H::create(const MatchmakeKey& key, UserRank level, bool bonusEligible,
                                     std::int32_t bonusWins) {
    return createScreen<GameScreenH2H>(key, level, bonusEligible, bonusWins);
}

bool GameScreenH2H::init(const MatchmakeKey& contest, UserRank challengeLevel, bool eligible, std::int32_t wins) {
    if (!setUpPlaceholder("GameScreenH2H", Invites::Declined)) return false;
    key = contest;
    level = challengeLevel;
    bonusEligible = eligible;
    bonusWins = wins;
    // Otherwise the home screen would send the user back to the tutorial after every game.
    if (Setting::get(Setting::kShowTutorial)) Setting::set(Setting::kShowCardPack, true);
    Setting::set(Setting::kShowTutorial, false);
    showNote(contestKeyNote(key) + "; level " + vtos(level) + (bonusEligible ? "; bonus eligible, " : "; no bonus, ") +
             std::to_string(bonusWins) + " wins");
    return true;
}
