/*
 * Fills the single lot card with the lot that has just come up for auction. showLot rewrites the
 * texts, picture and stars and names the card node after the lot id in decimal; that name is how
 * findLotVIdx and lotOnDisplay later tell which lot the card holds. activateLots calls it once the
 * lot's status is set, and removeLots empties the name again.
 */
#include "contest/game_screen.hpp"

#include <algorithm>

#include "contest/contest_widgets.hpp"
#include "contest/game_screen_nodes.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_text.hpp"
#include "ui/lot_icon.hpp"

using namespace game_screen_nodes;

namespace {

constexpr float kStarX = 350;
constexpr float kStarSpacing = 30;
constexpr float kStarY = 1585;
constexpr float kStarScale = 1.5f;
// Athletes are rated one to five stars; a larger byte draws no more.
constexpr int kMostStars = 5;

// Falls back to the sport's default card when the athlete has no photo file.
std::string cardPicture(Sport sport, const LotBase& lot) {
    const std::string photo =
        lookup(kSportNames, sport) + "players/" + Tex::getLotFilebase(lot.firstName, lot.lastName) + ".jpg";
    return engine::FileUtils::instance().isFileExist(photo) ? photo : Tex::getDefaultCard(sport);
}

std::string matchupLine(const Matchup& matchup) {
    return matchup.team + " " + matchup.venue + " " + matchup.opponent;
}

}  // namespace

void GameScreen::showLot(std::int32_t lotId, const Lot& lot) {
    const std::string name = std::to_string(lotId);
    lotCard.node->setName(name);
    if (lotCard.icon) {
        lotCard.icon->setName(name);
        lotCard.icon->setLot(sport(), lot);
    }
    if (lotCard.picture) lotCard.picture->setTexture(cardPicture(sport(), lot));
    setText(lotCard.firstName, Util::toupper(lot.firstName));
    setText(lotCard.lastName, Util::toupper(lot.lastName));
    setText(lotCard.matchup, matchupLine(lot.matchup));
    if (lotCard.stars) {
        // Without this a tier 2 lot shown after a tier 5 lot would still have five stars.
        lotCard.stars->removeAllChildren();
        const int stars = std::min(static_cast<int>(lot.tier), kMostStars);
        // Tier 3 puts stars at x 350, 380 and 410.
        for (int star = 0; star < stars; ++star)
            if (engine::Sprite* sprite = contest_widgets::addSprite(*lotCard.stars, "auction_star_flat.png",
                                                                    {kStarX + kStarSpacing * star, kStarY}))
                sprite->setScale(kStarScale);
    }
    updateLotV(lotId);
    lotCard.node->setVisible(true);
    // completeLot may have left the overlay up for the previous lot.
    setShown(lotCard.lostOverlay, false);
}
