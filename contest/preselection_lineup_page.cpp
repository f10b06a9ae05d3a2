// The pre-game lineup page of the offline pick games: the user's cards in three position rows.
#include "client/global.hpp"
#include "contest/card_id_name.hpp"
#include "contest/card_info_lines.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/lineup_lists.hpp"
#include "contest/preselection.hpp"
#include "engine/actions.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/player_card.hpp"

using namespace contest_widgets;

namespace {

constexpr int kLineupPageZ = 2;
constexpr float kPositionsPictureY = 950;
const engine::Vec2 kTitleAt{540, 1680};
constexpr float kTitleSize = 55;
constexpr float kNextY = 180;
constexpr float kRowLabelX = 50;
constexpr float kRowLabelDy = 415;
constexpr float kRowLabelSize = 45;
constexpr float kRowHeight = 430;
const engine::Vec2 kRowIndicatorAt{0.5f, 0.015f};
constexpr std::size_t kCardsPerPage = 4;
constexpr float kFirstCardX = 150;
// Cards stand at 150 + 260 * i, which gives x = 150, 410, 670 and 930 for the four places of a
// page.
constexpr float kCardSpacing = 260;
constexpr float kCardY = 215;
constexpr float kCardScale = 0.45f;
constexpr float kShakeDistance = 15;
constexpr float kShakeStepSeconds = 0.02f;
constexpr unsigned kShakeTimes = 3;

// `second` is NONE when the row holds one position; `y` places both the page view and the label
// above it.
struct PositionRow {
    PlayerPosition first;
    PlayerPosition second;
    float y;
};
// The rows lie 458 apart (1180, 722, 264), so a row 430 high leaves 28 between neighbours. Change
// kRowHeight and these values together.
constexpr PositionRow kPositionRows[] = {
    {PlayerPosition::GUARD, PlayerPosition::NONE, 1180},
    {PlayerPosition::FORWARD, PlayerPosition::NONE, 722},
    {PlayerPosition::CENTER, PlayerPosition::NONE, 264},
};
// next() looks up availableByPosition for these, so each of them needs a row above that fills its
// count.
constexpr PlayerPosition kCheckedPositions[] = {PlayerPosition::GUARD, PlayerPosition::FORWARD, PlayerPosition::CENTER};

}  // namespace

// Needs container and visibleSize. The page is built for every style and merely hidden for the
// others, so the rows and their counts exist even where the user never sees them.
void Preselection::addLineupPage() {
    lineupPage = engine::Layer::create();
    if (!lineupPage) return;
    lineupPage->setName("lineupPage");
    lineupPage->setVisible(key.style == GAME_STYLE_TOURNAMENT || key.style == GAME_STYLE_HEAD_TO_HEAD);
    container->addChild(lineupPage, kLineupPageZ);
    addTouchBlocker(*lineupPage, Tex::kHomescreenImg, 0);
    addSprite(*lineupPage, "preselect_positions.jpg", {visibleSize.width / 2, kPositionsPictureY});
    addLabel(*lineupPage, "PRE-GAME LINEUP", kHelveticaFont, kTitleSize, kTitleAt);
    for (const PositionRow& row : kPositionRows) createDeckViewByPosition(row.first, row.second, row.y);
    if (engine::Button* nextButton = addButton(*lineupPage, samePicture("tournament_next_button.png"),
                                               {visibleSize.width / 2, kNextY}, 0, [this] { next(); }))
        nextButton->setName("next");
    if (engine::Button* back =
            addButton(*lineupPage, samePicture("back_button.png"), kBackButtonAt, 0, [this] { lineupPageBack(); }))
        back->setName("lineupBack");
}

// Gathers the row's eligible cards, then its off-day cards, each in the order of its list, and
// records how many can play. Dereferences lineupPage, so the layer must exist first.
void Preselection::createDeckViewByPosition(PlayerPosition a, PlayerPosition b, float y) {
    // The NONE check keeps a card without a position out of a row that has no second one.
    const auto inRow = [&](const Card& card) {
        return card.athlete.position == a || (b != PlayerPosition::NONE && card.athlete.position == b);
    };
    std::vector<Card> rowCards;
    std::int32_t available = 0;
    for (const Card& card : eligibleCards) {
        if (!inRow(card)) continue;
        rowCards.push_back(card);
        // A card that is cooling down or in training still gets a place in the row but is not
        // counted: six forwards with two of them waiting read "4 Fs AVAILABLE".
        if (isAvailable(card)) ++available;
    }
    for (const Card& card : offDayCards)
        if (inRow(card)) rowCards.push_back(card);
    // Stored before the early returns below, so next() has its count even if the page view can't
    // be made.
    availableByPosition[a] = available;
    if (b != PlayerPosition::NONE) availableByPosition[b] = available;

    std::string text = std::to_string(available) + " " + lookup(kPositionAbbrevs, a);
    if (b != PlayerPosition::NONE) text += " / " + lookup(kPositionAbbrevs, b);
    text += "s AVAILABLE";
    // Anchored at the middle of its left edge, so a longer text grows to the right from
    // kRowLabelX.
    if (engine::Label* label = addLabel(*lineupPage, text, kHelveticaFont, kRowLabelSize, {kRowLabelX, y + kRowLabelDy}))
        label->setAnchorPoint({0, 0.5f});

    engine::PageView* row = addPageView(*lineupPage, {visibleSize.width, kRowHeight}, {0, y}, kRowIndicatorAt);
    if (!row) return;
    row->setName("row" + std::to_string(static_cast<int>(a)));
    // Up to four cards fit on one page, and then there is nothing to indicate.
    row->setIndicatorEnabled(rowCards.size() > kCardsPerPage);
    engine::Node* page = nullptr;
    for (std::size_t r = 0; r < rowCards.size(); ++r) {
        // A new page starts at r = 0, 4, 8 and so on, so `page` is set before the first card needs
        // it; eleven cards take three pages.
        if (r % kCardsPerPage == 0) {
            page = engine::Node::create();
            if (!page) return;
            row->addPage(page);
        }
        const Card& card = rowCards[r];
        PlayerCard* widget = PlayerCard::create(card, static_cast<std::uint64_t>(fetchTime), true, true);
        // The place comes from r, so a card whose widget fails leaves a gap and the others keep
        // their places.
        if (!widget) continue;
        // A card found in both tables counts as playing, and one found in neither as off-day.
        // Otherwise the state from create() stays, which onLineupCardTouched() reads to find a
        // cool-down.
        if (!playsIn(card, upcomingLots) && !playsIn(card, startedLots))
            widget->setState(PlayerCard::CardState::OFF_DAY);
        else if (playsIn(card, startedLots))
            widget->setState(PlayerCard::CardState::PLAYING);
        widget->setName(cardIdName(card.cardId));
        widget->setScale(kCardScale);
        widget->setPosition(kFirstCardX + kCardSpacing * static_cast<float>(r % kCardsPerPage), kCardY);
        widget->tapCallback = [this, widget] { onLineupCardTouched(*widget); };
        page->addChild(widget);
    }
}

// Follows the same order as the drawing code, so the answer fits the state shown. A started game
// outranks a cool-down: no speed-up is offered for a card that can't be used anyway.
void Preselection::onLineupCardTouched(PlayerCard& widget) {
    const Card& card = widget.getCard();
    if (!playsIn(card, upcomingLots) && !playsIn(card, startedLots)) {
        showCardInfo(offDayLines(card));
    } else if (playsIn(card, startedLots)) {
        showCardInfo(startedLines(card, key.style));
    } else if (widget.getState() == PlayerCard::CardState::COOLDOWN) {
        openSpeedup(widget);
    } else {
        animateObjectShake(widget);
    }
}

void Preselection::showCardInfo(const CardInfoLines& lines) {
    if (!cardInfoDialog) return;
    cardInfoDialog->setDialogBox(lines.line1, lines.line2, "OK", "", CustDialogBox::kModeOneButton);
    cardInfoDialog->setVisibleDialogBox(true);
}

// One round moves -15, +15, +15, -15, which adds up to zero, so the node ends where it began.
// Three rounds of four 0.02 second steps last 0.24 seconds.
void Preselection::animateObjectShake(engine::Node& node) {
    const engine::Vec2 left{-kShakeDistance, 0};
    const engine::Vec2 right{kShakeDistance, 0};
    node.runAction(engine::repeat(engine::sequence({engine::moveBy(kShakeStepSeconds, left),
                                                    engine::moveBy(kShakeStepSeconds, right),
                                                    engine::moveBy(kShakeStepSeconds, right),
                                                    engine::moveBy(kShakeStepSeconds, left)}),
                                  kShakeTimes));
}

// Goes on to the challenge page unless a position is short and the user has a trophy; then it asks
// first and stays on this page.
void Preselection::next() {
    Util::soundNavFwd();
    for (PlayerPosition position : kCheckedPositions) {
        if (availableByPosition[position] >= lookup(kPositionCardsNeeded, position)) continue;
        // Neither condition depends on the position, so looking at the remaining ones could not
        // change the outcome.
        if (walletAmount(RewardType::TROPHIES) < 1 || !confirmDialog) break;
        confirmDialog->setDialogBox("YOU ARE LOW ON CARDS", "FREE AGENTS WILL BE USED", "OK", "GET CARDS",
                                    CustDialogBox::kModeTwoButtons);
        confirmDialog->firstCallback = [this] {
            showChallengePage();
            confirmDialog->setVisibleDialogBox(false);
        };
        confirmDialog->secondCallback = [] { Global::routes.shop.open(ShopOpening::AT_TOP); };
        confirmDialog->setVisibleDialogBox(true);
        return;
    }
    showChallengePage();
}
