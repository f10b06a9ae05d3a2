/*
 * Shows a tournament's prize table and marks the bracket the user's rank falls in. create() builds
 * the screen with a spinner and sends the request; the reply comes back through processNetwork(),
 * which decodes it and calls setRewardsList(). That method hides the spinner, cuts the flat prize
 * list into groups of three, draws a block for each group and tints the one rowOfRank() picks. The
 * rank is fixed at creation, so the table can be rebuilt without asking for it again.
 */
#include "social/tournament_rewards.hpp"

#include <span>
#include <string>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/node_builders.hpp"
#include "ui/user_details.hpp"
#include "social/team_widgets.hpp"
#include "social/tournament_details.hpp"
#include "social/tournament_prize_block.hpp"

namespace {

constexpr NavScreen kNavTournamentRewards = 24;
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
constexpr float kListHeight = 1600;
constexpr float kListTop = 1600;
constexpr float kInnerMargin = 20;

}  // namespace

// Relies on the bounds rising from top to bottom. With {1, 5, 25}, rank 3 passes 1 and stops at 5,
// giving row 1; rank 30 passes all three and gives -1.
int rowOfRank(const std::vector<std::int32_t>& bounds, std::int32_t rank) {
    if (rank < 1) return -1;
    for (std::size_t row = 0; row < bounds.size(); ++row)
        if (bounds[row] >= rank) return static_cast<int>(row);
    return -1;
}

TournamentRewards* TournamentRewards::create(const MatchmakeKey& key, std::int32_t tournamentId, std::int32_t rank) {
    TournamentRewards* screen = createScreen<TournamentRewards>(key, rank);
    if (!screen) return nullptr;
    // The request goes out only once the screen exists. The tournament id is needed just for this
    // request and is not stored, while the rank is kept for the tint.
    torvinet::packet request;
    Serializer::getTournamentPrizesReq(true, request, tournamentId);
    Global::send(request);
    return screen;
}

bool TournamentRewards::init(const MatchmakeKey& tournament, std::int32_t userRank) {
    if (!setUp()) return false;
    key = tournament;
    rank = userRank;
    const float x = visibleSize.width / 2;
    content = engine::Layer::create();
    if (!content) return false;
    ui::addSprite(*this, Tex::kHomescreenImg, {x, visibleSize.height / 2});
    ui::addSprite(*this, "tournament_rewards.png", {x, 830});
    if (UserDetails* topBar = UserDetails::create(false, true, true, true, false)) addChild(topBar);
    ui::addLabel(*this, "REWARDS", tournament_prizes::kTextFont, 60, {x, 1660});
    TeamWidgets::addButton(*content, "back_button.png", {120, 1670}, [this] {
        Util::soundNavBack();
        Global::replaceScene(TournamentDetails::create(key));
    });
    addChild(content);
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(x, visibleSize.height / 2);
        addChild(spinner, 0, kTagSpinner);
    }
    Analytics::navigate(kNavTournamentRewards);
    return true;
}

void TournamentRewards::processNetwork(torvinet::packet& packet) {
    if (packet.id != ID_TOURNAMENT_PRIZES) return;
    std::vector<TournamentPrize> prizes;
    Serializer::getTournamentPrizesResp(false, packet, prizes);
    setRewardsList(prizes);
}

void TournamentRewards::setRewardsList(const std::vector<TournamentPrize>& prizes) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    // A further reply replaces the table. The old blocks are children of the old list, so the
    // pointers to them are dropped from rows along with it.
    if (list) list->removeFromParent();
    rows.clear();
    list = engine::ScrollView::create();
    if (!list) return;
    // Integer division drops an incomplete last bracket: 7 prizes give 2 rows and an inner height
    // of 2 * 390 + 20 = 800.
    const std::size_t rowCount = prizes.size() / tournament_prizes::kPrizesPerBracket;
    const float innerHeight = static_cast<float>(rowCount) * kRowPitch + kInnerMargin;
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setContentSize({visibleSize.width, kListHeight});
    list->setInnerContainerSize({visibleSize.width, innerHeight});
    list->setAnchorPoint({0, 1});
    list->setPosition(0, kListTop);
    addChild(list);

    const auto shown = tournament_prizes::withNamedCards(prizes);
    std::vector<std::int32_t> bounds;
    for (std::size_t row = 0; row < rowCount; ++row) {
        constexpr std::size_t kPerRow = tournament_prizes::kPrizesPerBracket;
        const auto bracket = std::span(shown).subspan(row * kPerRow, kPerRow);
        bounds.push_back(bracket.front().prize.rankBound);
        // This is the block's top edge, counted down from the computed height: with 2 rows it is
        // 800 + 20 = 820, then 430.
        const float top = innerHeight + kInnerMargin - kRowPitch * static_cast<float>(row);
        engine::Sprite* block = ui::addSprite(*list, tournament_prizes::kBlockPicture, {visibleSize.width / 2, top});
        // A null block is pushed too, so that a row has the same index in rows and in bounds; this
        // is why the tint below checks for null.
        rows.push_back(block);
        if (!block) continue;
        block->setAnchorPoint({0.5f, 1});
        tournament_prizes::fillPrizeBlock(*block, bracket, tournament_prizes::kNamedCard);
    }
    const int own = rowOfRank(bounds, rank);
    if (own >= 0 && rows[static_cast<std::size_t>(own)]) rows[static_cast<std::size_t>(own)]->setColor(kRed);
}
