/*
 * Builds the panel that slides up with the player's upcoming, running or finished games, and the
 * texts on the play button. showSummary slides the panel in and then asks for the details and the
 * first game; when the game arrives, setSummary clears the content and draws it again from top to
 * bottom. The drawing methods share a y that each lowers by the height it used, so their order is
 * the order on screen. Paging buttons ask for another game, which leads back to setSummary.
 * Pointers to the payout nodes have to be cleared before the content that holds them is removed.
 */
#include "shell/main_menu.hpp"

#include <algorithm>
#include <cmath>

#include "client/global.hpp"
#include "engine/actions.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/saturating.hpp"
#include "foundation/tex.hpp"
#include "foundation/time_conversion.hpp"
#include "foundation/util_cards.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "foundation/util_time.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/double_down_diag.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/lot_icon.hpp"
#include "ui/scaling_bm_label.hpp"

using namespace main_menu_widgets;

namespace {

// The content's height and also the y at which drawing starts. Larger y is higher up, so the
// drawing methods subtract as they go.
constexpr float kPanelHeight = 1662;
constexpr float kSlideSeconds = 0.3f;
constexpr float kGameBlockHeight = 720;
// How far the second player's row lies below the first: athletes at y 490 are followed by athletes
// at 230.
constexpr float kOpponentOffset = 260;
const engine::Vec2 kLeftMiddle{0, 0.5f};
const engine::Vec2 kRightMiddle{1, 0.5f};
const engine::Vec2 kCentreBottom{0.5f, 0};
const engine::Vec2 kCentreTop{0.5f, 1};
const engine::Color3B kGreen{0, 255, 0};
const engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
const engine::Color3B kGrey{kColourGrey.r, kColourGrey.g, kColourGrey.b};
const engine::Color4B kBlueText{0, 150, 225, 255};
const engine::Color4B kPlayOutline{170, 0, 30, 0};

engine::Color4B opaque(const engine::Color3B& c) { return {c.r, c.g, c.b, 255}; }

engine::Label* addAnchoredLabel(engine::Node& parent, const std::string& text, float size, const engine::Vec2& at,
                                const engine::Vec2& anchor, const std::string& font = kHelveticaFont) {
    engine::Label* label = addLabel(parent, text, font, size, at);
    if (label) label->setAnchorPoint(anchor);
    return label;
}

// Holds what differs between the three pages, so that the drawing code can look it up instead of
// testing the page each time.
struct PageLook {
    const char* title;
    const char* emptyText;
    const char* block;
    // Heights of the top block's athlete photo, name and count.
    float photoY, nameY, countY;
};

const PageLook& lookOf(SummaryPage page) {
    static const std::array<PageLook, 3> kLooks{{
        {"ON DECK", "NO LINEUPS - ENTER A DRAFT TO PLAY", "upcoming_news_block.png", 343, 155, 103},
        {"IN PROGRESS", "RESULTS REVEALED NEXT DAY BY 6AM EST", "inprogress_news_block.png", 363, 165, 68},
        {"RESULTS", "RESULTS REVEALED NEXT DAY BY 6AM EST", "results_news_block.png", 363, 165, 68},
    }};
    // A value that is neither of the first two falls through to the results look. The table is
    // static, so the returned reference stays valid.
    return page == SummaryPage::UPCOMING ? kLooks[0] : page == SummaryPage::IN_PROGRESS ? kLooks[1] : kLooks[2];
}

std::int32_t countOf(const HomeSummary& summary, SummaryPage page) {
    // The summary's pages are counted from zero while the page values start one higher, hence the
    // subtraction; openSummaryPanel does the same.
    return lookup(summary.pages, static_cast<int>(page) - 1).games;
}

// Turns a factor into whole levels of a tenth each: 1.0 gives 0, 1.7 gives 7 and 2.5 gives 15.
// Rounding is needed because a float such as 1.7 isn't stored exactly, and cutting off could lose
// a level.
int levelOf(const LotQuick& lot) { return static_cast<int>(std::lround(lot.factor * 10)) - 10; }
// The factor is first brought to a whole number of tenths, then the product is rounded: 33 points
// at 1.5 make 49.5, which shows as 50.
int scoreOf(const LotQuick& lot) {
    return static_cast<int>(std::lround(lot.points * std::lround(lot.factor * 10) / 10.0f));
}

// The signed-in user first, then the others in id order.
std::vector<const UserGameSummary*> playersInOrder(const GameSummary& game) {
    // The pointers refer to entries in the game's own map, so the list must not outlive that game.
    // If the signed-in user isn't in the game, the others simply follow in id order.
    std::vector<const UserGameSummary*> players;
    const std::int32_t me = Global::me() ? Global::me()->id : 0;
    if (auto it = game.users.find(me); it != game.users.end()) players.push_back(&it->second);
    for (const auto& [id, player] : game.users)
        if (id != me) players.push_back(&player);
    return players;
}

bool isMe(const UserGameSummary& player) { return Global::me() && player.user.id == Global::me()->id; }

std::string photoOf(const LotBase& lot) {
    // Builds the athlete's picture path from the active sport's name, or from "nba" if that sport
    // has no entry. When no such picture exists, the sport's default card is used.
    const std::string photo = lookup(kSportNames, Global::activeSport, std::string("nba")) + "players/" +
                              Tex::getLotFilebase(lot.firstName, lot.lastName) + ".jpg";
    return engine::FileUtils::instance().isFileExist(photo) ? photo : Tex::getDefaultCard(Global::activeSport);
}

}  // namespace

void MainMenu::requestPage(SummaryPage page, std::int32_t index) {
    torvinet::packet request;
    // One game is asked for at a time, and index says which one; this is why the paging buttons
    // move in steps of one.
    std::int32_t count = 1;
    if (page == SummaryPage::UPCOMING)
        Serializer::lineupsReq(true, request, count, index);
    else if (page == SummaryPage::IN_PROGRESS)
        Serializer::inProgressReq(true, request, count, index);
    else
        Serializer::resultsReq(true, request, count, index);
    Global::send(request);
}

void MainMenu::showSummary(SummaryPage page) {
    if (!summaryLayer) return;
    // The lineup buttons stay off until the closing slide has finished, so a second panel can't be
    // opened over this one.
    enableLineupButtons(false);
    // The layer starts one screen height below its place, out of view, so that the slide brings it
    // up.
    summaryLayer->setPosition(0, -visibleSize.height);
    if (engine::Sprite* backdrop = addSprite(*summaryLayer, "mainscreen_popup.png", {0, 0})) backdrop->setAnchorPoint({0, 0});
    engine::Label* title = addLabel(*summaryLayer, lookOf(page).title, kHelveticaFont, 50, {540, 1708});
    if (title) title->setVisible(false);
    if (engine::Button* close = addButton(*summaryLayer, {"rs_results_base_CLOSEBUTTON.png", "", ""}, {950, 1655}, 0,
                                          [this] { closeSummaryPanel(); }))
        close->setAnchorPoint({0, 0});
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(540, 960);
        summaryLayer->addChild(spinner, 0, kTagSummarySpinner);
    }
    // Remembered for the paging buttons, which are built later and have to ask for the same page.
    summaryPageShown = static_cast<std::int32_t>(page);
    // The requests go out at the end of the slide, not at its start. The title is revealed at the
    // same moment.
    summaryLayer->runAction(engine::sequence({engine::easeSineOut(engine::moveTo(kSlideSeconds, {0, 0})),
                                              engine::callFunc([this, page, title] {
                                                  if (title) title->setVisible(true);
                                                  openSummaryPanel(page);
                                              })}));
    // The content exists before the slide ends and so before a page is asked for. setSummary needs
    // it and drops the page without it.
    summaryContent = engine::Button::create();
    if (summaryContent) summaryLayer->addChild(summaryContent);
}

void MainMenu::openSummaryPanel(SummaryPage page) {
    torvinet::packet details;
    // The key from the page's summary tells the server which details are meant. They are asked for
    // ahead of the game because gameSummaryBlock reads them from summaryDetails while it draws.
    std::int32_t key = lookup(summary.pages, static_cast<int>(page) - 1).key;
    Serializer::homeSummaryDetailsReq(true, details, page, key);
    Global::send(details);
    // A newly opened panel starts at the first game, whatever was shown last time.
    summaryGameIndex = 0;
    requestPage(page, 0);
}

void MainMenu::closeSummaryPanel() {
    Util::soundNavBack();
    // Nothing is removed until the panel has slid out, so it stays drawn on the way down.
    summaryLayer->runAction(engine::sequence({engine::moveTo(kSlideSeconds, {0, -visibleSize.height}),
                                              engine::callFunc([this] {
                                                  forgetPanelNodes();
                                                  // With the pointer cleared, a page or bet reply that
                                                  // arrives after closing leaves the panel alone.
                                                  summaryContent = nullptr;
                                                  summaryLayer->removeAllChildren();
                                                  enableLineupButtons(true);
                                              })}));
}

// The payout nodes go with the content they belong to.
void MainMenu::forgetPanelNodes() {
    // setPossible can be called when no payout is on screen, and null is how it tells. A pointer
    // left set after its node is removed would be written through.
    possiblePayoutLabel = nullptr;
    possiblePayoutIcon = nullptr;
}

void MainMenu::setSummary(SummaryPage page, const EventSummary& eventSummary) {
    // The page may arrive when the panel is closed or couldn't be built; it is then ignored.
    if (!summaryLayer || summaryLayer->getChildrenCount() == 0 || !summaryContent) return;
    if (engine::Node* spinner = summaryLayer->getChildByTag(kTagSummarySpinner)) spinner->setVisible(false);
    // This has to come before the children are removed, because the payout label and icon are
    // among their descendants.
    forgetPanelNodes();
    summaryContent->removeAllChildren();
    summaryContent->setAnchorPoint({0, 0});
    summaryContent->setContentSize({visibleSize.width, kPanelHeight});
    summaryContent->setTouchHandler([](engine::Widget*, engine::TouchPhase) {});
    float y = kPanelHeight;

    // An empty page shows its message and stops, so there are no paging buttons, and the code
    // below can rely on a first game.
    if (eventSummary.games.empty()) {
        if (ScalingBMLabel* empty = ScalingBMLabel::createWithBMFont(kCaptionBitmapFont, lookOf(page).emptyText,
                                                                     engine::TextHAlignment::Left, 0)) {
            empty->setPosition(540, 960);
            empty->setScale(5.0f / 9.0f);
            summaryContent->addChild(empty);
        }
        return;
    }
    if (engine::Label* date = addLabel(*summaryContent, Util::shortDate(eventSummary.event.name), kHelveticaFont, 45,
                                       {540, 1597}))
        date->setTextColor({0, 170, 255, 255});
    if (engine::Sprite* live = addSprite(*summaryContent, "live_indicator.png", {890, 1599}))
        live->setVisible(page == SummaryPage::UPCOMING && eventSummary.games.front().time <= 0);
    gameSummaryBlock(page, y);
    const std::int32_t total = countOf(summary, page);
    addPagingButton(false, total, y);
    for (const GameSummary& game : eventSummary.games) singleGameSummary(page, game, y);
    addPagingButton(true, total, y);
}

// Adds one of the two arrows and lowers y by its height. If the button can't be created, y stays
// put and what follows moves up.
void MainMenu::addPagingButton(bool forward, std::int32_t total, float& y) {
    const std::string base = forward ? "lineups_fwd" : "lineups_back";
    const auto page = static_cast<SummaryPage>(summaryPageShown);
    // The target is fixed when the button is built. That is enough because both buttons are built
    // anew with each game drawn.
    const std::int32_t wanted = summaryGameIndex + (forward ? 1 : -1);
    engine::Button* button = addButton(*summaryContent, {base + ".png", base + "_pressed.png", base + "_disabled.png"},
                                       {540, y}, 0, [this, page, wanted] { requestPage(page, wanted); });
    if (!button) return;
    button->setAnchorPoint(kCentreTop);
    // These limits keep requests inside the list: with 3 games, index 0 turns off the back button
    // and index 2 the forward one. With a total of 0 both are off.
    button->setEnabled(forward ? summaryGameIndex < total - 1 : summaryGameIndex >= 1);
    const float height = button->getContentSize().height;
    // The counter stands beside the forward button and counts from one, so index 0 of 3 reads
    // "GAME 1 OF 3".
    if (forward) {
        if (engine::Label* counter = addAnchoredLabel(*summaryContent,
                                                      "GAME " + vtos(summaryGameIndex + 1) + " OF " + vtos(total), 30,
                                                      {40, y - height / 2}, kLeftMiddle))
            counter->setTextColor({180, 180, 180, 255});
    }
    y -= height;
}

void MainMenu::gameSummaryBlock(SummaryPage page, float& y) {
    engine::Sprite* block = engine::Sprite::create(lookOf(page).block);
    if (!block) return;
    const float height = block->getContentSize().height;
    // The block is drawn 40 higher than its place in the column, but y drops by its full height,
    // which leaves a gap of 40 below it.
    block->setPosition(540, y - height / 2 + 40);
    const bool upcoming = page == SummaryPage::UPCOMING;
    addAnchoredLabel(*block, upcoming ? "MOST DRAFTED PLAYERS" : "YOUR TOP PLAYERS", 40, {60, upcoming ? 539.0f : 550.0f},
                     kLeftMiddle);
    const std::int32_t count = countOf(summary, page);
    if (upcoming) {
        if (engine::Label* note = addAnchoredLabel(*block, "RESULTS REVEALED NEXT DAY BY 6AM EST", 28, {60, 50}, kLeftMiddle))
            note->setTextColor(opaque(kGrey));
        if (engine::Label* caption = addAnchoredLabel(*block, "POTENTIAL PAYOUT", 25, {1010, -40}, kRightMiddle))
            caption->setTextColor(opaque(kGrey));
        // Left blank for now; setPossible fills it and moves the icon next to it, either at the
        // end of this method or when the reply arrives.
        possiblePayoutLabel = addAnchoredLabel(*block, "", 50, {1010, -90}, kRightMiddle);
        possiblePayoutIcon = addSprite(*block, lookup(Tex::kRewardIcons, RewardType::COINS), {1010, -80});
        if (possiblePayoutIcon) {
            possiblePayoutIcon->setAnchorPoint(kRightMiddle);
            possiblePayoutIcon->setScale(0.6f);
        }
    } else {
        const float x = page == SummaryPage::IN_PROGRESS ? 360 : 310;
        engine::Label* wins = addLabel(*block, vtos(summaryDetails.first) + "/" + vtos(count), kHelveticaFont, 45, {x, 650});
        if (wins && page == SummaryPage::IN_PROGRESS) {
            // Half is a whole number, rounded down: out of 5 games, 3 wins show green, 2 grey and
            // 1 red.
            const std::int32_t half = count / 2;
            wins->setTextColor(opaque(summaryDetails.first > half ? kGreen : summaryDetails.first == half ? kGrey : kRed));
        }
        if (page == SummaryPage::RESULTS) addAnchoredLabel(*block, vtos(summaryDetails.second), 45, {770, 650}, kLeftMiddle);
    }
    summaryContent->addChild(block);
    y -= height;
    addTopAthletes(page, *block);
    if (!upcoming) return;
    // Payout figures loaded earlier are used at once. Otherwise they are requested for the first
    // event, and with no events the label stays blank.
    if (possibleLoaded)
        setPossible(possibleGames);
    else if (!events.empty()) {
        torvinet::packet request;
        std::int32_t eventId = events.front().id;
        Serializer::userEventGamesReq(true, request, eventId);
        Global::send(request);
    }
}

void MainMenu::addTopAthletes(SummaryPage page, engine::Node& block) {
    const PageLook& look = lookOf(page);
    // There is room for four athletes, at x 150, 395, 640 and 885, so further ones are left out
    // and a shorter list leaves gaps.
    const std::size_t shown = std::min<std::size_t>(summaryDetails.lots.size(), 4);
    for (std::size_t k = 0; k < shown; ++k) {
        const LotQuick& lot = summaryDetails.lots[k];
        const float x = 150 + 245 * static_cast<float>(k);
        if (LotIcon* icon = LotIcon::create()) {
            icon->setTier(lot.tier, CardTier::FLAT, false);
            icon->setVisible(false);
            block.addChild(icon);
        }
        if (engine::Sprite* photo = addSprite(block, photoOf(lot), {x, look.photoY})) {
            photo->setScale(0.45f);
            const engine::Size& size = photo->getContentSize();
            addSprite(*photo, "deck_playerbase_performanceborder.png", {size.width / 2, size.height / 2});
        }
        // The label starts empty because setShrinkableText puts in the name and fits it to the
        // space from x to x + 112.5.
        if (engine::Label* name = addLabel(block, "", kHelveticaFont, 40, {x, look.nameY}))
            Util::setShrinkableText(name, lot.lastName, 1.0f, x, x + 112.5f, look.nameY, 0);
        engine::Label* count =
            addLabel(block, "x" + vtos(static_cast<int>(lot.factor)), kHelveticaFont, 50, {x, look.countY});
        // Upcoming games have no points to show, so the rest is for the other two pages.
        if (page == SummaryPage::UPCOMING) continue;
        if (count) count->setScale(0.8f);
        addLabel(block, Util::getPointsStr(lot.points), kAgencyFont, 40, {x, 123});
    }
}

void MainMenu::setPossible(const std::map<UserRank, std::uint16_t>& games) {
    // gameSummaryBlock passes the stored map itself, and copying it onto itself would be
    // pointless. A new map is kept even with no label on screen, so it isn't lost.
    if (&games != &possibleGames) possibleGames = games;
    if (!possiblePayoutLabel) return;
    // The sum is cut to a whole number within the range of int, since converting a larger one
    // directly would be undefined.
    possiblePayoutLabel->setString(
        Util::getFormattedAmtStr(truncateSaturated<int>(Util::getPossibleCoins(1.0f, possibleGames))));
    // The label is anchored on its right, so its left edge moves with the text: at x 1010 and 200
    // wide, the icon ends at 810. The width is right only after the new text is set.
    if (possiblePayoutIcon)
        possiblePayoutIcon->setPositionX(possiblePayoutLabel->getPositionX() -
                                         possiblePayoutLabel->getContentSize().width);
}

void MainMenu::singleGameSummary(SummaryPage page, const GameSummary& game, float& y) {
    const bool tournament = game.style == GAME_STYLE_TOURNAMENT;
    engine::Sprite* base = addSprite(*summaryContent, tournament ? "results_base_tournament.png" : "results_base.png",
                                     {540, y});
    if (!base) return;
    base->setAnchorPoint(kCentreTop);
    // onGameBet finds the block by this tag when a bet is confirmed.
    base->setTag(game.gameId);
    const float baseWidth = base->getContentSize().width;
    const std::int32_t gameId = game.gameId;
    if (engine::Button* open = engine::Button::create("results_base_team.png", "results_base_team.png",
                                                      "results_base_team.png")) {
        open->setPosition(baseWidth / 2, 310);
        open->setTag(gameId);
        // The touch is passed on to others as well, so that this large button doesn't block them.
        open->setSwallowTouches(false);
        open->setTouchHandler([this, gameId](engine::Widget* sender, engine::TouchPhase phase) {
            const float worldY = sender->convertToWorldSpace({0, 0}).y;
            if (phase == engine::TouchPhase::Began) touchStartY = worldY;
            // A tap is told from a drag by the button's height on screen: if it moved between
            // touch and release, the game isn't opened. Exact comparison works because an unmoved
            // button gives the same number twice.
            if (phase != engine::TouchPhase::Ended || worldY != touchStartY) return;
            Util::soundNavFwd();
            Global::routes.resultSheet.push(gameId);
        });
        base->addChild(open);
    }
    // The space taken is a fixed 720, whatever the height of the picture.
    y -= kGameBlockHeight;

    const std::vector<const UserGameSummary*> players = playersInOrder(game);
    for (std::size_t k = 0; k < players.size(); ++k) {
        // The next player in the list is the one the current player's scores are compared with;
        // the last has none and gets null.
        const UserGameSummary* next = k + 1 < players.size() ? players[k + 1] : nullptr;
        addGameBlockPlayer(page, game, *players[k], static_cast<int>(k), next, *base);
    }
    if (!players.empty()) addGameBlockStyle(game, *players.front(), *base);
    addGameBlockTime(game, *base);
}

void MainMenu::addGameBlockPlayer(SummaryPage page, const GameSummary& game, const UserGameSummary& player, int k,
                                  const UserGameSummary* next, engine::Node& base) {
    engine::Node* row = engine::Node::create();
    if (!row) return;
    base.addChild(row);
    const bool me = isMe(player);
    const bool scored = page != SummaryPage::UPCOMING;
    // The first player gets the upper position and any later one the lower, which suits games of
    // two.
    const float offset = k == 0 ? 0 : kOpponentOffset;
    const float baseWidth = base.getContentSize().width;
    const float nameX = k == 0 ? 40 : baseWidth - 1000;
    addAnchoredLabel(*row, me ? "YOU" : player.user.name, 50, {nameX, k == 0 ? 650.0f : 80.0f}, kLeftMiddle);
    addAnchoredLabel(*row, player.user.team.name, 35, {nameX, k == 0 ? 615.0f : 45.0f}, kLeftMiddle);
    if (scored) addLabel(*row, vtos(static_cast<int>(player.points)), kAgencyFont, 150, {75, 490 - offset});
    // A time of exactly zero is treated as an auction that broke off, and the message is shown to
    // the signed-in player alone.
    if (me && game.time == 0) {
        const engine::Vec2 centre{baseWidth / 2, base.getContentSize().height / 2};
        addLabel(*row, "OOPS. AUCTION WAS INTERRUPTED.", kHelveticaFont, 40, centre);
        addLabel(*row, "LINEUP NOT SAVED.", kHelveticaFont, 40, {centre.x, centre.y - 60});
    }
    // The sport comes from the game's own event, because the active sport may be a different one.
    const Sport sport = static_cast<Sport>(game.event.kind);
    for (std::size_t j = 0; j < player.lots.size(); ++j) {
        const LotQuick& lot = player.lots[j];
        const engine::Vec2 at{260 + 170 * static_cast<float>(j), 490 - offset};
        const int level = levelOf(lot);
        const bool levelled = lot.factor != 1.0f;
        if (LotIcon* icon = LotIcon::create()) {
            icon->setPosition(at);
            icon->setScale(1.1f);
            // Levels are grouped by five: 0 stays at tier 0, 1 to 5 give 1, 6 to 10 give 2 and 15
            // gives 3.
            icon->setTier(lot.tier, static_cast<CardTier>(level <= 0 ? 0 : (level - 1) / 5 + 1), levelled);
            icon->setImg(sport, lot);
            row->addChild(icon);
            if (levelled) {
                if (engine::Sprite* tab = addSprite(*icon, "level_tab.png", {195, 198})) tab->setScale(0.8f);
                addAnchoredLabel(*icon, "LVL", 15, {195, 200}, kCentreBottom);
                addAnchoredLabel(*icon, vtos(level), 35, {195, 160}, kCentreBottom);
            }
        }
        if (scored) {
            if (engine::Sprite* tile = addSprite(*row, "playertile_transparency.png", at)) {
                tile->setScale(1.1f);
                addAnchoredLabel(*tile, vtos(scoreOf(lot)), 50, {tile->getContentSize().width - 10, 0}, {1, 0},
                                 kAgencyFont);
            }
        }
        // Win and loss markers are drawn in the signed-in player's row, and not before there are
        // scores.
        if (!me || !scored) continue;
        // Athletes are compared by position in the lineup. If the opponent is missing or has fewer
        // athletes, the own score is compared with 0.
        const int opponentScore = next && j < next->lots.size() ? scoreOf(next->lots[j]) : 0;
        const int ownScore = scoreOf(lot);
        if (engine::Sprite* marker = addSprite(*row, "results_base_neutral.png", {at.x, at.y + 50})) {
            marker->setAnchorPoint(kCentreTop);
            marker->setColor(ownScore > opponentScore ? kGreen : ownScore < opponentScore ? kRed : kGrey);
        }
    }
    if (!me) return;
    if (engine::Sprite* badge = addSprite(*row, "doubledown_badge.png", {100, 660})) {
        badge->setScale(0.7f);
        // The badge shows a bet that was already placed when the game was sent; onGameBet adds one
        // for a bet made while the panel is open.
        badge->setVisible(player.mark > 0);
    }
    // Rank and id are copied because the button's callback runs later, when the game passed to
    // this method may be gone.
    const UserRank rank = player.challengeLevel;
    const std::int32_t gameId = game.gameId;
    if (engine::Button* doubleDown = addButton(*row, {"doubledown_button.png", "", ""}, {840, 72}, 0, [this, rank, gameId] {
            if (!doubleDownDialog) return;
            // One dialog serves all games, so its tag and bet must be set before it is shown. Its
            // confirm callback reads both.
            doubleDownDialog->setTag(gameId);
            doubleDownDialog->bet = DoubleDownDiag::betForRank(rank);
            doubleDownDialog->setDialogBox(doubleDownDialog->bet);
            doubleDownDialog->setVisible(true);
            Util::soundNavFwd();
        })) {
        doubleDown->setScale(0.75f);
        doubleDown->setTag(kTagDoubleDown);
        // The name is how onGameBet finds this button to hide it once the bet is accepted.
        doubleDown->setName(vtos(game.gameId));
        doubleDown->setVisible(false);
    }
}

void MainMenu::addGameBlockStyle(const GameSummary& game, const UserGameSummary& first, engine::Sprite& base) {
    // A friendly game is tinted and labelled, and gets no challenge name. For other games the
    // label starts empty and getChallengeName writes into it.
    if (game.style == GAME_STYLE_FRIENDLY) {
        base.setColor({103, 151, 214});
        if (engine::Label* friendly = addAnchoredLabel(base, "FRIENDLY GAME", 35, {50, 60}, kLeftMiddle))
            friendly->setTextColor(kBlueText);
        return;
    }
    if (engine::Label* rank = addAnchoredLabel(base, "", 35, {1000, 60}, kRightMiddle))
        Util::getChallengeName(first.challengeLevel, *rank, true);
}

void MainMenu::addGameBlockTime(const GameSummary& game, engine::Sprite& base) {
    if (game.time >= 0) return;
    // A game with a negative time gets one of two things: how long ago it was when the flag is 0,
    // otherwise the result and the trophies.
    if (game.localFlag == 0) {
        if (engine::Label* when = addAnchoredLabel(base, TimeConversion::relTimeStr(game.time, true), 35, {1000, 643},
                                                   kRightMiddle))
            when->setTextColor(kBlueText);
        return;
    }
    const std::vector<const UserGameSummary*> players = playersInOrder(game);
    if (players.size() == 2) {
        const std::uint8_t first = players[0]->place;
        const std::uint8_t second = players[1]->place;
        // The lower place wins, so 1 against 2 is a victory. playersInOrder puts the signed-in
        // user first, which makes this the result from their side.
        addSprite(base, first < second    ? "results_victory.png"
                        : first == second ? "results_tie.png"
                                          : "results_defeat.png",
                  {540, 658});
    }
    if (players.empty()) return;
    const std::int32_t won = amountOf(players.front()->rewards, RewardType::TROPHIES);
    engine::Node* row = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::create(lookup(Tex::kRewardIcons, RewardType::TROPHIES));
    engine::Label* amount = engine::Label::createWithTTF(vtos(won), kAgencyFont, 50);
    // The parts are attached after this check, so a failure leaves no half-built row on the block.
    if (!row || !icon || !amount) return;
    const float iconWidth = icon->getContentSize().width;
    const float gap = 20;
    const float width = iconWidth + gap + amount->getContentSize().width;
    // Icon, gap and number are centred as one group around the row's origin. With an icon 40 wide
    // and a number 60 wide the group is 120: the icon runs from -60 to -20 and the number from 0
    // to 60.
    icon->setPosition(iconWidth / 2 - width / 2, 0);
    amount->setAnchorPoint(kLeftMiddle);
    amount->setPosition(width / 2 - amount->getContentSize().width, 0);
    row->addChild(icon);
    row->addChild(amount);
    row->setPosition(base.getContentSize().width / 2, 70);
    base.addChild(row);
}

void MainMenu::createEventsMenu(const std::vector<Event>& todaysEvents) {
    if (!playButton || !eventsLayer) return;
    // Old texts are cleared first, so the method can be called again with new events without
    // stacking labels.
    playButton->removeAllChildren();
    eventsLayer->removeAllChildren();
    const engine::Size& size = playButton->getContentSize();
    // The first event of the active period is used, even if several match.
    const auto today = std::find_if(todaysEvents.begin(), todaysEvents.end(),
                                    [](const Event& event) { return event.period == Global::activePeriod; });
    if (today == todaysEvents.end()) {
        if (engine::Label* none = addLabel(*playButton, "NO EVENTS TODAY", kAgencyFont, 65,
                                           {size.width / 2, size.height / 2}))
            none->enableOutline(kPlayOutline, 3);
        // With no event to enter, the button is switched off as well as labelled.
        playButton->setEnabled(false);
        return;
    }
    if (engine::Label* date = addLabel(*playButton, Util::shortDate(today->name), kAgencyFont, 50,
                                       {size.width / 2, size.height / 2 + 20})) {
        // The label is made invisible first so that the fade has something to bring in.
        date->setOpacity(0);
        date->runAction(engine::fadeIn(0.1f));
    }
    if (engine::Label* when = addLabel(*playButton, TimeConversion::relTimeStr(today->time, true), kAgencyFont, 50,
                                       {size.width / 2, size.height / 2 - 40})) {
        when->enableOutline(kPlayOutline, 3);
        when->setOpacity(0);
        when->runAction(engine::fadeIn(0.1f));
    }
    if (engine::Menu* menu = engine::Menu::create()) {
        menu->setPosition(0, 1480);
        eventsLayer->addChild(menu);
    }
}
