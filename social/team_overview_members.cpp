// The header and the member rows of the own-team screen.
#include <string>

#include "client/global.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/rules_ranking.hpp"
#include "foundation/saturating.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/avatar.hpp"
#include "ui/crest.hpp"
#include "ui/cust_dialog_box.hpp"
#include "social/team_overview.hpp"
#include "social/team_widgets.hpp"

using namespace TeamWidgets;

namespace {

constexpr engine::Color3B kGrey{kColourGrey.r, kColourGrey.g, kColourGrey.b};
const engine::Vec2 kBottomCentre{0.5f, 0};
const engine::Vec2 kBottomRight{1, 0};
const engine::Vec2 kTopCentre{0.5f, 1};

constexpr float kHeaderBottom = 1555;
constexpr float kListTop = 1577;
constexpr float kListHeight = 1420;
constexpr float kAmountScale = 0.426f;

// A function looks the icon up when it is needed; a constant at this place would read the table
// during static initialisation, whose order between source files is not fixed.
const std::string& trophyIcon() { return Tex::kRewardIcons.at(RewardType::TROPHIES); }

}  // namespace

// The order of the steps matters: the header is made first, drawMembers then adds up the trophies,
// and addTeamTrophies writes the sum onto that header.
void TeamOverview::refreshTeamDetails() {
    showSpinner(false);
    // With no entries, or a first entry whose number is 0, the old drawing stays and no request is
    // sent.
    if (teamDetails.empty() || teamDetails.front().number == 0) return;
    // The first entry is the team and the rest are its members, so 8 entries give 7 and the header
    // reads "7/25".
    const std::size_t memberCount = teamDetails.size() - 1;
    drawHeader(teamDetails.front(), memberCount);

    // A copy, so that whatever drawMembers does to the list, teamDetails keeps the team in front
    // for the next redraw.
    std::vector<LineEntry> members(teamDetails.begin() + 1, teamDetails.end());
    drawMembers(members);
    addTeamTrophies();

    // The new rows hide their assist buttons; the reply to this brings back those of the members
    // who are asking.
    torvinet::packet request;
    Serializer::assistTrainingOutstandingReq(true, request);
    Global::send(request);
}

void TeamOverview::drawHeader(const LineEntry& team, std::size_t memberCount) {
    // The old header goes first, or each redraw would stack another one under the same tag. If the
    // new picture fails, the screen has no header until the next redraw.
    removeChildByTag(kTagHeader);
    engine::Sprite* header = engine::Sprite::create("chat_clan_bar.png");
    if (!header) return;
    header->setAnchorPoint(kBottomCentre);
    header->setPosition(visibleSize.width / 2, kHeaderBottom);
    addChild(header, 0, kTagHeader);
    const engine::Size& bar = header->getContentSize();
    const float middle = bar.height / 2;

    if (Crest* crest = Crest::create()) {
        crest->setCrest(team.avatar);
        crest->setPosition(120, middle);
        header->addChild(crest);
    }
    if (engine::Label* name = addText(*header, team.secondName, 100, {220, middle + 15}, kLeftMiddle))
        name->setScale(0.5556f);
    const std::string count = vtos(memberCount) + "/" + vtos(kMaxMembers);
    if (engine::Label* members = addBitmapText(*header, kMediumFont, count, 0.377f, {bar.width - 30, 40}, kBottomRight))
        members->setColor(kGrey);
    // The door only opens the dialog; the request to leave is sent by the dialog's second button,
    // set up in addDialogs.
    addButton(*header, "chat_clan_door.png", {890, middle}, [this] {
        if (leaveDialog) leaveDialog->setVisibleDialogBox(true);
        Util::soundNavBack();
    });
}

void TeamOverview::drawMembers(std::vector<LineEntry>& members) {
    // Reset before anything can fail: if the list cannot be made, the total stays 0 and memberRows
    // holds a null for each member.
    teamTrophies = 0;
    // Must be filled before the rows are built, as addMemberRow looks up the captains in it.
    ranks = userTeamRanks(members);
    removeChildByTag(kTagMemberList);
    memberRows.assign(members.size(), nullptr);
    engine::ScrollView* list = addRowList(*this, kListHeight, members.size(), kListTop);
    if (!list) return;
    list->setTag(kTagMemberList);

    // Summed in 64 bits and then limited to the 32-bit range: two scores of 2,000,000,000 make
    // 4,000,000,000, which is stored as 2,147,483,647 instead of wrapping round to a negative
    // number.
    std::int64_t trophies = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        memberRows[i] = addMemberRow(*list, members[i], rowTop(*list, i));
        trophies += members[i].score;
    }
    teamTrophies = saturate<std::int32_t>(trophies);
}

// Null if the button cannot be made; drawMembers keeps that null in its slot, so the index in
// memberRows still matches the member.
engine::Button* TeamOverview::addMemberRow(engine::Node& list, const LineEntry& member, float top) {
    const std::string bar = "leaderboard_clickbar.png";
    engine::Button* row = engine::Button::create(bar, bar, bar);
    if (!row) return nullptr;
    row->setAnchorPoint(kTopCentre);
    row->setPosition(visibleSize.width / 2, top);
    row->setName(vtos(member.userId));
    // The handler holds its own copy of the member, since the list it came from is local to
    // refreshTeamDetails and gone by the time of a tap.
    row->setTouchHandler([this, member](engine::Widget* sender, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) openMemberMenu(member, static_cast<engine::Button&>(*sender));
    });
    list.addChild(row);
    const float middle = row->getContentSize().height / 2;

    if (engine::Sprite* avatar = addSprite(*row, Avatar::getAvatar(member.avatar), {137, middle}))
        avatar->setScale(0.4f);
    // An amount of 0 leaves the text blank.
    const std::string place = member.amount == 0 ? std::string() : Util::getFormattedAmtStr(member.amount);
    addBitmapText(*row, kLightFont, place, kAmountScale, {234, 110}, kLeftMiddle);
    const auto rank = ranks.find(member.userId);
    // Rank 5 still gets the star and rank 6 does not. A member without an entry in ranks is drawn
    // as no captain.
    const bool captain = rank != ranks.end() && rank->second <= kLastCaptainRank;
    engine::Label* name = addText(*row, member.name + (captain ? "*" : ""), 45, {234, 55}, kLeftMiddle);
    // The next label starts 15 to the right of the name's end: the name begins at 234, so one 200
    // wide puts the rank name at 249 + 200 = 449.
    const float nameWidth = name ? name->getContentSize().width : 0;
    if (engine::Label* rankName = addText(*row, getTrophyProgressName(member.score), 35, {249 + nameWidth, 50}, kLeftMiddle))
        rankName->setColor(kGrey);
    if (engine::Sprite* dot = addSprite(*row, "online_dot.png", {45, middle})) {
        dot->setScale(0.08f);
        dot->setVisible(member.online != 0);
    }
    addSprite(*row, trophyIcon(), {836, middle});
    addBitmapText(*row, kLightFont, Util::getFormattedAmtStr(member.score), kAmountScale, {905, middle});

    // The user's own row shows that help was requested, the other rows offer to give it.
    const bool ownRow = member.userId == Global::me()->id;
    const std::string assistPicture = ownRow ? "assist_requested.png" : "assist.png";
    engine::Button* assist = addButton(*row, assistPicture, {718, middle}, {}, assistPicture, "assisted.png");
    if (assist) {
        assist->setTag(kTagAssistButton);
        // Stays hidden until a reply names this member as asking for an assist.
        assist->setVisible(false);
        // Set here because giveAssist needs the pressed button, which a handler passed to
        // addButton does not receive.
        assist->setTouchHandler([this, userId = member.userId](engine::Widget* sender, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) giveAssist(userId, static_cast<engine::Button&>(*sender));
        });
    }
    return row;
}

void TeamOverview::addTeamTrophies() {
    // The header is missing if its picture could not be made, and then the total is not shown.
    engine::Node* header = getChildByTag(kTagHeader);
    if (!header) return;
    // 30 below the middle of the header, which leaves room for the team name drawn 15 above it.
    const float y = header->getContentSize().height / 2 - 30;
    addSprite(*header, trophyIcon(), {220, y}, kLeftMiddle);
    addBitmapText(*header, kLightFont, Util::getFormattedAmtStr(teamTrophies), kAmountScale, {300, y}, kLeftMiddle);
}
