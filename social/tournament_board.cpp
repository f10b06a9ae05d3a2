/*
 * Shows the standings of a tournament as a scrolling list and lets the user switch between two
 * versions of it. setUpBoard has to come before addList, which reads the stored look and creates
 * the layer the rows go on. askForStandings sends the request, and drawStandings turns the reply
 * into rows through setLeaderboard. The local flag links the parts: the toggle flips it, the
 * request carries it and the button's picture follows it.
 */
#include "social/tournament_board.hpp"

#include <algorithm>

#include "client/global.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/leaderboard_widgets.hpp"
#include "social/team_widgets.hpp"

using namespace LeaderboardWidgets;
using namespace TeamWidgets;

namespace {

const std::string kToggleLocal = "tournament_leaderboard_sort_local.png";
const std::string kToggleTop25 = "tournament_leaderboard_sort_top25.png";
constexpr engine::Color3B kOwnRowColour{234, 4, 44};
constexpr float kRowFontSize = 35;

}  // namespace

bool TournamentBoard::setUpBoard(const Look& boardLook) {
    if (!setUp()) return false;
    look = boardLook;
    addBoardBackground(*this);
    return true;
}

void TournamentBoard::addList() {
    toggle = addButton(*this, kToggleLocal, look.toggleAt, [this] { toggleStandings(); });
    content = engine::Layer::create();
    if (content) addChild(content);
    addBoardSpinner(*this, kTagSpinner);
}

void TournamentBoard::askForStandings() {
    torvinet::packet ask;
    Serializer::tournamentLeaderboardReq(true, ask, tournamentId, local);
    Global::send(ask);
}

void TournamentBoard::toggleStandings() {
    Util::soundNavBack();
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(true);
    // Flipped before the request and the picture are made, so both use the new value.
    local = !local;
    askForStandings();
    if (toggle) toggle->loadPicture(engine::ButtonPicture::Normal, local ? kToggleLocal : kToggleTop25);
}

// False means the packet is of another kind and hasn't been read, so the caller can still handle
// it.
bool TournamentBoard::drawStandings(torvinet::packet& packet) {
    if (packet.id != ID_TOURNAMENT_LINE_ENTRIES) return false;
    std::vector<TournamentLineEntry> entries;
    Serializer::tournamentLineEntriesResp(false, packet, entries);
    setLeaderboard(entries);
    return true;
}

void TournamentBoard::setLeaderboard(const std::vector<TournamentLineEntry>& entries) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    if (!content) return;
    content->removeAllChildren();
    if (entries.empty()) {
        addText(*content, look.emptyText, 40, {visibleSize.width / 2, visibleSize.height / 2 - 100});
        return;
    }
    const float rowsHeight = static_cast<float>(entries.size()) * kRowPitch + 10;
    engine::ScrollView* list = addBoardList(*content, kListHeight, rowsHeight);
    if (!list) return;
    // A list shorter than the view is measured from the view's height, so its first row starts at
    // the top and not part way down.
    const float top = std::max(rowsHeight, kListHeight);
    const std::int32_t me = Global::me()->id;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const TournamentLineEntry& entry = entries[k];
        // Both anchors used below are centred vertically, so this is the middle of the row, 35
        // below the top for the first.
        const float y = top - 35 - kRowPitch * static_cast<float>(k);
        const engine::Color3B colour = entry.userId == me ? kOwnRowColour : engine::kColorWhite;
        // Labels that could not be created are null and skipped; the rest of the row still gets
        // its colour.
        for (engine::Label* label : {addText(*list, vtos(entry.place), kRowFontSize, {100, y}),
                                     addText(*list, entry.userName, kRowFontSize, {280, y}, kLeftMiddle),
                                     addText(*list, Util::getFormattedAmtStr(entry.score), kRowFontSize, {930, y})})
            if (label) label->setColor(colour);
    }
}

