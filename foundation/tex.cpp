/*
 * Builds the file names of card art and logos from enum values and player names, and loads a
 * sport's sheet of head pictures. A sport or card tier missing from the tables falls back to a
 * known one, so a name is still built.
 */
#include "foundation/tex.hpp"

#include "engine/services/sprite_frame_cache.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/log.hpp"
#include "foundation/util_text.hpp"

namespace {

// The panels are drawn for zero to five stars.
constexpr int kMaxPlayerTier = 5;

// The sport's folder prefix; NBA's for a sport the tables do not know.
std::string sportFolder(Sport sport) { return lookup(kSportNames, sport, kSportNames.at(Sport::NBA)); }

}  // namespace

std::string Tex::getCardStarPanel(CardTier tier, PlayerTier playerTier, bool byPlayerTier) {
    // The bad tier is replaced first, because at() below throws on a key the table lacks.
    if (!kCardTierNames.contains(tier)) {
        gameLog().error("Bad card tier of {} for a star panel", vtos(tier));
        tier = CardTier::FLAT;
    }
    int stars = static_cast<int>(playerTier);
    if (stars > kMaxPlayerTier) {
        gameLog().error("Bad player tier of {} for a star panel", stars);
        stars = 0;
    }
    // Zero stars remain only for a FLAT card shown by player tier. A player tier of 7 becomes 0
    // above and then 1 here on the other card tiers.
    if (!byPlayerTier || (stars == 0 && tier != CardTier::FLAT)) stars = 1;
    return "deck_playerbase_starpanel_" + kCardTierNames.at(tier) + "_" + vtos(stars) + ".png";
}

void Tex::preloadSpritesheets(Sport activeSport) {
    const std::string sheet = sportFolder(activeSport) + "players/heads.plist";
    if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet))
        gameLog().error("Unable to load sprite sheet {}", sheet);
}

std::string Tex::getLotFilebase(const std::string& first, const std::string& last) {
    return Util::clean_lower(first) + "_" + Util::clean_lower(last);
}

std::string Tex::getDefaultCard(Sport sport) {
    // Zero is mapped to NBA here, whatever the table holds for it.
    if (static_cast<int>(sport) == 0) sport = Sport::NBA;
    return sportFolder(sport) + "players/card_default_player.jpg";
}

std::string Tex::getDefaultLogo(Sport sport) { return sportFolder(sport) + "_logos/default_logo.png"; }
