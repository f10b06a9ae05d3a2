// The date step and the matchups step of a first-time user.
#include <string>

#include "contest/contest_widgets.hpp"
#include "contest/results.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/tex.hpp"
#include "foundation/time_conversion.hpp"
#include "foundation/util_text.hpp"
#include "foundation/util_time.hpp"

using namespace contest_widgets;

namespace {

constexpr float kDateSize = 85;
constexpr float kDateY = 1200;
constexpr float kTimeLeftSize = 65;
constexpr float kTimeLeftY = 1110;

constexpr float kMatchupsDateSize = 60;
constexpr float kMatchupsDateY = 1670;
constexpr float kFirstColumnX = 100;
constexpr float kColumnSpacing = 520;
constexpr float kFirstRowY = 1550;
constexpr float kRowSpacing = 125;
constexpr float kLogoScale = 0.35f;
constexpr float kMarkerSize = 40;
constexpr float kMarkerX = 90;
constexpr float kOpponentLogoX = 180;
constexpr float kGameTimeX = 310;
// Used both to name the list and to find the old one; if the two differed, a second answer would
// be drawn over the first.
const std::string kMatchupsName = "matchups";

}  // namespace

void Results::buildDate() {
    engine::Node* panel = stepPanels[2];
    if (!panel) return;
    // The date is derived from the event's name, while the time left below comes from its time.
    addLabel(*panel, Util::shortDate(game.event.name), kAgencyFont, kDateSize, {visibleSize.width / 2, kDateY});
    // Worked out once when the step is built; the label does not count down afterwards.
    addLabel(*panel, TimeConversion::relTimeStr(game.event.time, true), kAgencyFont, kTimeLeftSize,
             {visibleSize.width / 2, kTimeLeftY});
}

// A second answer replaces the first one's list.
void Results::setMatchupDetails(std::vector<TimedMatchup>& matchups) {
    // An answer that comes when there is no picture is dropped.
    if (!matchupsPicture) return;
    // The spinner is hidden, not removed, and this happens before the list is built, so an empty
    // answer also ends the wait and shows just the date.
    if (engine::Node* spinner = matchupsPicture->getChildByTag(kSpinnerTag)) spinner->setVisible(false);
    if (engine::Node* old = matchupsPicture->getChildByName(kMatchupsName)) matchupsPicture->removeChild(old, true);
    engine::Node* list = engine::Node::create();
    if (!list) return;
    list->setName(kMatchupsName);
    matchupsPicture->addChild(list);
    addLabel(*list, Util::shortDate(game.event.name), kHelveticaFont, kMatchupsDateSize,
             {visibleSize.width / 2, kMatchupsDateY});
    for (std::size_t i = 0; i < matchups.size(); ++i) addMatchup(*list, matchups[i], i);
}

void Results::addMatchup(engine::Node& list, const TimedMatchup& matchup, std::size_t index) {
    engine::Node* row = engine::Node::create();
    if (!row) return;
    // Rows fill left to right, then down: index 3 lands in column 1, row 1, at x 100 + 520 = 620
    // and y 1550 - 125 = 1425.
    row->setPosition(kFirstColumnX + kColumnSpacing * static_cast<float>(index % 2),
                     kFirstRowY - kRowSpacing * static_cast<float>(index / 2));
    list.addChild(row);
    if (engine::Sprite* logo = addSprite(*row, logoOf(matchup.matchup.team), {0, 0})) logo->setScale(kLogoScale);
    // The venue marker at 90 stands midway between the logos at 0 and 180.
    addLabel(*row, matchup.matchup.venue, kHelveticaFont, kMarkerSize, {kMarkerX, 0});
    if (engine::Sprite* logo = addSprite(*row, logoOf(matchup.matchup.opponent), {kOpponentLogoX, 0}))
        logo->setScale(kLogoScale);
    addLabel(*row, matchup.time, kHelveticaFont, kMarkerSize, {kGameTimeX, 0});
}

// Server text names the file: only "_", a-z and 0-9 of the abbreviation reach the path.
std::string Results::logoOf(const std::string& abbreviation) const {
    const std::string logo = lookup(kSportNames, sport) + "_logos/" + Util::clean_lower(abbreviation) + ".png";
    // A team without a picture gets the sport's default logo, so an unknown abbreviation still
    // leaves something to draw.
    return engine::FileUtils::instance().isFileExist(logo) ? logo : Tex::getDefaultLogo(sport);
}
