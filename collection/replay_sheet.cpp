/*
 * Lays out one finished game as a header, a teaser and a column of lots per player, with points
 * that count up. SheetBuilder's constructor puts the viewer first and finds the largest value and
 * a tie; build() then makes the backdrop and hangs the rest on it. The columns must be built in
 * order, because the second compares its rows with the points stored by the first. The builder is
 * gone when addReplaySheet() returns while the animations run on, so their callbacks hold widgets
 * and copied values, not the builder.
 */
#include "collection/replay_sheet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "collection/collection_widgets.hpp"
#include "collection/crate_collect_groups.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/rules_finished_lots.hpp"
#include "foundation/saturating.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "foundation/util_time.hpp"
#include "ui/lot_icon.hpp"

using namespace collection_widgets;
namespace names = replay_sheet;

namespace {

const std::string kAgencyFont = "fonts/Agency_FB_Bold.ttf";
const std::array<std::string, 6> kTeaserTexts{"CALCULATING HITS", "CALCULATING HOMERUNS", "CALCULATING RBIs",
                                              "CALCULATING RUNS", "CALCULATING WALKS", "CALCULATING STATS BOOST"};

constexpr float kHeaderY = 1655;
constexpr float kTeaserY = 1350;
constexpr float kTeaserRun = 1.5f;
constexpr float kTeaserStay = 1.1f;
constexpr float kNameY = 1454;
constexpr float kTeamY = 1414;
constexpr float kPointsY = 1564;
constexpr float kColumnInset = 72;
constexpr float kPointsGap = 70;
constexpr float kTotalRun = 2.5f;
constexpr float kFirstRowY = 1264;
constexpr float kLiveRowPitch = 160;
constexpr float kHeadToHeadRowPitch = 180;
constexpr float kRowInset = 105;
constexpr float kBarGap = 45;
constexpr float kBarDrop = 20;
constexpr float kPointsRun = 1.0f;
constexpr float kBoostWait = 0.5f;
constexpr float kBoostStart = kPointsRun + kBoostWait;
constexpr std::uint8_t kDimmed = 80;
constexpr float kIconScale = 0.85f;
constexpr float kLevelTabX = 195;

const engine::Color3B kFriendlyBlue{0, 150, 225};

engine::Color3B toColor(const Colour& colour) { return {colour.r, colour.g, colour.b}; }

// Splits the styles into two layouts. Live ones get a tie check on the totals and rows 160 apart;
// the others get rows 180 apart, bars that dim at the end and a banner for rows with a lot on both
// sides.
bool isLiveStyle(GameStyle style) { return style == GAME_STYLE_EXHIBITION || style == GAME_STYLE_FRIENDLY; }

engine::Color3B titleColour(GameStyle style) {
    if (style == GAME_STYLE_FRIENDLY) return kFriendlyBlue;
    if (style == GAME_STYLE_TOURNAMENT) return toColor(kColourRed);
    return engine::kColorWhite;
}

std::string indexed(const char* part, std::size_t row) { return part + std::to_string(row); }

engine::Label* addAnchoredLabel(engine::Node& parent, const std::string& text, const std::string& font, float size,
                                const engine::Vec2& anchor, const engine::Vec2& at, const char* name) {
    engine::Label* label = addLabel(parent, text, font, size, at);
    if (label) {
        label->setAnchorPoint(anchor);
        label->setName(name);
    }
    return label;
}

// One finished game laid out on a backdrop; every animation starts as it is built.
class SheetBuilder {
public:
    // Keeps pointers into game.users rather than copies, so the summary has to outlive the
    // builder.
    SheetBuilder(const GameSummary& game, std::int32_t userId) : game(game), userId(userId) {
        // User-id order is the order the summary's map has on the wire.
        std::vector<const UserGameSummary*> byId;
        for (const auto& [id, player] : game.users) byId.push_back(&player);
        std::sort(byId.begin(), byId.end(),
                  [](const UserGameSummary* a, const UserGameSummary* b) { return a->user.id < b->user.id; });
        // Points are compared with the fraction cut off: 101.2 and 101.9 both count as 101 and
        // make a tie, which lets addTotal() show the decimal that separates them. A player alone
        // is compared with itself and also ties.
        if (!byId.empty() && isLiveStyle(game.style))
            tie = std::trunc(byId.front()->points) == std::trunc(byId.back()->points);
        // Two passes put the viewer first and leave the rest in id order: with ids 5 and 9 and
        // viewer 9 the columns are 9, 5. If the viewer did not play, the lowest id is in front.
        for (const UserGameSummary* player : byId)
            if (player->user.id == userId) players.push_back(player);
        for (const UserGameSummary* player : byId)
            if (player->user.id != userId) players.push_back(player);
        // One maximum over the players gives their bars the same scale. It stays 0 without lots or
        // when no value is positive, and addRow() then draws no bars, as their fill divides by it.
        for (const UserGameSummary* player : players)
            for (const LotQuick& lot : player->lots) largest = std::max(largest, rankingValue(lot));
    }

    void build(engine::Node& sheetLayer) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        screenWidth = visible.width;
        const std::string picture = isLiveStyle(game.style) ? "winscreen_p1_block.png" : "rs_postresults_base_h2h.png";
        backdrop = addButton(sheetLayer, picture, {visible.width / 2, visible.height / 2}, 0, [] {});
        if (!backdrop) return;
        backdrop->setSwallowTouches(false);
        backdrop->setName(names::kBackdrop);
        width = backdrop->getContentSize().width;
        addHeader();
        addTeaser();
        for (std::size_t k = 0; k < players.size(); ++k) addColumn(k);
        // The front player is the viewer whenever the viewer played, so the sound then goes by the
        // viewer's own place.
        if (!players.empty() && players.front()->place == 0) Util::soundEffect("sound/lot_won.mp3");
    }

private:
    void addHeader() {
        // The lookup is guarded because at() throws for a style without an entry; such a sheet
        // gets an empty title.
        const std::string title = kCollectStyleTitles.contains(game.style) ? kCollectStyleTitles.at(game.style) : "";
        if (engine::Label* label = addAnchoredLabel(*backdrop, title, kHelveticaFont, 40, {0.5f, 0.5f},
                                                    {screenWidth / 2, kHeaderY}, names::kTitle))
            label->setColor(titleColour(game.style));
        addAnchoredLabel(*backdrop, Util::monthDayDate(game.event.name), kHelveticaFont, 40, {1, 0.5f},
                         {1008, kHeaderY}, names::kDate);
        if (players.empty()) return;
        if (engine::Label* level =
                addAnchoredLabel(*backdrop, "", kHelveticaFont, 40, {0, 0.5f}, {50, kHeaderY}, names::kChallenge))
            Util::getChallengeName(players.front()->challengeLevel, *level, true);
    }

    void addTeaser() {
        engine::Label* teaser =
            addAnchoredLabel(*backdrop, "0", kAgencyFont, 40, {0.5f, 0.5f}, {screenWidth / 2, kTeaserY}, names::kTeaser);
        if (!teaser) return;
        const float last = static_cast<float>(kTeaserTexts.size() - 1);
        // Runs through the texts for 1.5 seconds, holds the last for 1.1 and hides at 2.6, just
        // after the totals stop at 2.5.
        teaser->runAction(engine::sequence({
            engine::floatTween(0, last, kTeaserRun,
                               [teaser](float value) {
                                   // The cast cuts the fraction, so 4.9 still shows CALCULATING
                                   // WALKS and the last text needs the full 5. The clamp keeps a
                                   // value beyond the ends from indexing outside the array; its 5
                                   // has to match the last index of kTeaserTexts.
                                   const auto index = static_cast<std::size_t>(std::clamp(value, 0.0f, 5.0f));
                                   teaser->setString(kTeaserTexts[index]);
                               }),
            engine::delayTime(kTeaserStay),
            engine::hide(),
        }));
    }

    void addColumn(std::size_t k) {
        engine::Layer* column = engine::Layer::create();
        if (!column) return;
        column->setName(indexed(names::kColumn, k));
        backdrop->addChild(column);
        const UserGameSummary& player = *players[k];
        const bool first = k == 0;
        const engine::Vec2 sideAnchor = first ? engine::Vec2{0, 0.5f} : engine::Vec2{1, 0.5f};
        const float sideX = first ? kColumnInset : width - kColumnInset;
        const bool isUser = player.user.id == userId;
        addAnchoredLabel(*column, isUser ? "YOU" : player.user.name, kHelveticaFont, 45, sideAnchor, {sideX, kNameY},
                         names::kName);
        if (engine::Label* team = addAnchoredLabel(*column, player.user.team.name, kHelveticaFont, 35, sideAnchor,
                                                   {sideX, kTeamY}, names::kTeam))
            team->setColor(toColor(kColourRed));
        addTotal(*column, player, first);

        // Sorted on a copy, since the summary is const. Row r of one player faces row r of the
        // other, so this order decides which lots are compared.
        std::vector<LotQuick> lots = player.lots;
        sortFinishedLots(lots, game.style);
        for (std::size_t r = 0; r < lots.size(); ++r) {
            // Stored before addRow(), because the row's banner reads both lists at this index.
            if (!isLiveStyle(game.style)) (isUser ? own : opponent).push_back(boostedPoints(lots[r]));
            addRow(*column, k, r, lots[r], isUser);
        }
    }

    void addTotal(engine::Node& column, const UserGameSummary& player, bool first) {
        const engine::Vec2 anchor = first ? engine::Vec2{1, 0.5f} : engine::Vec2{0, 0.5f};
        const float x = first ? width / 2 - kPointsGap : width / 2 + kPointsGap;
        engine::Label* total = addAnchoredLabel(column, "0", kAgencyFont, 105, anchor, {x, kPointsY}, names::kPoints);
        if (!total) return;
        // Copied out of the member, as the callback runs after the builder is gone. With a tie a
        // total of 101.9 keeps its decimal; otherwise it shows as 101.
        const bool decimals = tie;
        total->runAction(engine::floatTween(0, player.points, kTotalRun, [total, decimals](float value) {
            total->setString(decimals ? Util::getFloatWPrecision(value, 1) : vtos(truncateSaturated<int>(value)));
        }));
    }

    void addRow(engine::Node& column, std::size_t k, std::size_t r, const LotQuick& lot, bool isUser) {
        const bool first = k == 0;
        const float x = first ? kRowInset : width - kRowInset;
        const float pitch = isLiveStyle(game.style) ? kLiveRowPitch : kHeadToHeadRowPitch;
        // Rows go downwards: row 2 sits at 1264 - 2 * 160 = 944 in a live game and at 904
        // otherwise.
        const float y = kFirstRowY - static_cast<float>(r) * pitch;
        // A factor of exactly 1 counts as no card, and the icon then gets no level tab.
        const bool hasCard = lot.factor != 1.0f;
        if (largest > 0) addBars(column, k, r, lot, {x, y});

        if (LotIcon* icon = LotIcon::create()) {
            const auto stars = static_cast<CardTier>(saturate<std::uint8_t>(finishedCardStars(lot)));
            icon->setTier(lot.tier, stars, hasCard);
            icon->setImg(static_cast<Sport>(game.event.kind), lot);
            icon->setPosition(x, y);
            icon->setScale(kIconScale);
            icon->setName(indexed(names::kIcon, r));
            column.addChild(icon);
            if (hasCard) addLevelTab(*icon, finishedCardLevel(lot));
        }
        const engine::Vec2 nameAnchor = isUser ? engine::Vec2{0, 0} : engine::Vec2{1, 0};
        const float nameX = isUser ? x + 80 : x - 65;
        addAnchoredLabel(column, Util::getLotDisplayName(lot.firstName, lot.lastName), kHelveticaFont, 30, nameAnchor,
                         {nameX, y + 10}, indexed(names::kLotName, r).c_str());
        addTile(column, r, lot, {x, y});
    }

    // Two bars share one place: the base bar counts from 0 to the points, the boost bar from the
    // points to the boosted points. With a largest value of 40, points of 20 and a boost to 30,
    // the base bar fills to 50 percent and the boost bar goes from 50 to 75.
    void addBars(engine::Node& column, std::size_t k, std::size_t r, const LotQuick& lot, const engine::Vec2& at) {
        const bool first = k == 0;
        const engine::Vec2 anchor = first ? engine::Vec2{0, 0.5f} : engine::Vec2{1, 0.5f};
        const engine::Vec2 position{first ? at.x + kBarGap : at.x - kBarGap, at.y - kBarDrop};
        const auto direction = first ? engine::LoadingBar::Direction::Left : engine::LoadingBar::Direction::Right;
        const bool dims = !isLiveStyle(game.style);
        const float scale = largest;
        const auto makeBar = [&](const std::string& picture, const char* name) {
            engine::LoadingBar* bar = engine::LoadingBar::create(picture);
            if (!bar) return bar;
            bar->setAnchorPoint(anchor);
            bar->setPosition(position);
            bar->setDirection(direction);
            bar->setName(indexed(name, r));
            column.addChild(bar);
            return bar;
        };
        const auto fill = [scale](engine::LoadingBar* bar) {
            return [bar, scale](float value) { bar->setPercent(value * 100 / scale); };
        };
        const float points = lot.points, boosted = boostedPoints(lot);
        if (engine::LoadingBar* boost = makeBar("winscreen_p1_fpmultiplier.png", names::kBoostBar)) {
            // The second column makes the banners, since only then are both players' rows stored.
            // The picture is chosen now and copied into the callback, which runs at 1.5 + 1.0 =
            // 2.5 seconds.
            const std::string banner = dims && k == 1 ? bannerPicture(r) : "";
            const engine::Vec2 bannerAt{screenWidth / 2, at.y - kBarDrop};
            engine::Node* owner = &column;
            boost->runAction(engine::sequence({
                engine::delayTime(kBoostStart),
                engine::floatTween(points, boosted, kPointsRun, fill(boost)),
                engine::callFunc([boost, dims, banner, owner, bannerAt, r] {
                    if (dims) boost->setOpacity(kDimmed);
                    if (banner.empty()) return;
                    if (engine::Sprite* shown = addSprite(*owner, banner, bannerAt))
                        shown->setName(indexed(names::kBanner, r));
                }),
            }));
        }
        if (engine::LoadingBar* base = makeBar("winscreen_p1_fp.png", names::kBaseBar)) {
            // 1.0 second of counting and 1.5 of waiting end at 2.5, so this bar dims together with
            // the boost bar.
            base->runAction(engine::sequence({
                engine::floatTween(0, points, kPointsRun, fill(base)),
                engine::delayTime(kBoostStart),
                engine::callFunc([base, dims] {
                    if (dims) base->setOpacity(kDimmed);
                }),
            }));
        }
    }

    // The row's result from the user's side; none for a row with no value opposite.
    std::string bannerPicture(std::size_t r) const {
        if (r >= own.size() || r >= opponent.size()) return "";
        // Compares the exact values, not the rounded ones on the tiles: 12.4 against 12.0 is a win
        // although both tiles read 12.
        if (own[r] > opponent[r]) return "rs_results_base_win.png";
        return own[r] == opponent[r] ? "rs_results_base_tie.png" : "rs_results_base_loss.png";
    }

    void addTile(engine::Node& column, std::size_t r, const LotQuick& lot, const engine::Vec2& at) {
        engine::Sprite* tile = addSprite(column, "playertile_transparency.png", at);
        if (!tile) return;
        tile->setScale(kIconScale);
        tile->setName(indexed(names::kTile, r));
        engine::Label* points = addAnchoredLabel(*tile, "0", kAgencyFont, 50, {1, 0},
                                                 {tile->getContentSize().width - 10, 0}, names::kTilePoints);
        if (!points) return;
        // Rounds to the nearest whole number, 7.5 to 8, whereas the total at the top has its
        // fraction cut off.
        const auto show = [points](float value) { points->setString(vtos(static_cast<double>(std::roundf(value)))); };
        points->runAction(engine::sequence({
            engine::floatTween(0, lot.points, kPointsRun, show),
            engine::delayTime(kBoostWait),
            engine::floatTween(lot.points, boostedPoints(lot), kPointsRun, show),
        }));
    }

    static void addLevelTab(engine::Node& icon, int level) {
        if (engine::Sprite* tab = addSprite(icon, "level_tab.png", {kLevelTabX, 198})) tab->setScale(0.8f);
        addAnchoredLabel(icon, "LVL", kHelveticaFont, 15, {0.5f, 0}, {kLevelTabX, 200}, "lvl");
        addAnchoredLabel(icon, vtos(level), kHelveticaFont, 35, {0.5f, 0}, {kLevelTabX, 160}, "level");
    }

    const GameSummary& game;
    const std::int32_t userId;
    std::vector<const UserGameSummary*> players;
    float largest = 0;
    bool tie = false;
    // Boosted points row by row, head-to-head games only.
    std::vector<float> own, opponent;
    engine::Button* backdrop = nullptr;
    // Centres the header texts and the banners, while width, the backdrop's own, places the
    // columns.
    float screenWidth = 0;
    float width = 0;
};

}  // namespace

// The builder lives for this one statement; what stays behind are the nodes under sheetLayer and
// their running actions.
void addReplaySheet(engine::Node& sheetLayer, const GameSummary& game, std::int32_t userId) {
    SheetBuilder(game, userId).build(sheetLayer);
}
