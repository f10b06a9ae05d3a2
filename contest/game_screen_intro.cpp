/*
 * Builds the opening of the auction screen: two card docks that start off-screen, an overview of
 * the lots that starts transparent, and the avatar figure of a user panel. The docks and the
 * overview hang on introLayer and the figures on the panels' own nodes, so those parents must
 * exist first. buildCardDocks makes the docks empty, and fillCardDock later puts one gamer's name
 * and cards into one of them. Every card is made by addCard, and a lot is turned into a card by
 * displayCard first.
 */
#include "contest/game_screen.hpp"

#include "contest/avatar_figures.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/game_screen_nodes.hpp"
#include "contest/lot_overview.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/skeleton_animation.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "foundation/util_cards.hpp"
#include "ui/player_card.hpp"

using namespace contest_widgets;
using namespace game_screen_nodes;

namespace {

constexpr float kOutline = 2;
constexpr float kDockNameSize = 80;
constexpr float kDockCardScale = 0.45f;
constexpr float kDockFirstCardX = 165;
constexpr float kDockCardSpacing = 250;
constexpr float kDockCardInset = 218;
constexpr float kFigureScale = 0.7f;
constexpr float kFigureX = 165;
constexpr float kMirroredFigureInset = 175;
constexpr float kFigureY = 515;
constexpr const char* kIdle = "casual";

// A card for display of a lot that has no card of its own.
Card displayCard(const Lot& lot) {
    return Util::createTempCard(lot.lotId, 0, 0, 0, 0, -1, lot, lot.matchup.team);
}

// Gives null and leaves the parent unchanged when the card can't be made. Touch is switched off,
// so these cards are only pictures.
PlayerCard* addCard(engine::Node& parent, const Card& card, bool state, const engine::Vec2& at, float scale) {
    PlayerCard* widget = PlayerCard::create(card, 0, false, state);
    if (!widget) return nullptr;
    widget->setTouchEnabled(false);
    widget->setScale(scale);
    widget->setPosition(at);
    parent.addChild(widget);
    return widget;
}

}  // namespace

// Needs introLayer, which it uses unchecked; buildLayout calls it only once that layer exists.
// Dock 0 waits two screen widths to the left and dock 1 two to the right. The first name is
// anchored at its left edge and the second at its right edge, so a long name grows inwards from
// its side.
void GameScreen::buildCardDocks() {
    const float w = visibleSize.width;
    struct DockPlace {
        float startX;
        engine::Vec2 name;
        float anchorX;
    };
    const std::array<DockPlace, kPanelCount> places{{{-2 * w, {50, 1450}, 0}, {2 * w, {1040, 465}, 1}}};
    for (std::size_t index = 0; index < places.size(); ++index) {
        engine::Node* dock = engine::Node::create();
        if (!dock) continue;
        dock->setName("cardDock" + std::to_string(index));
        dock->setPositionX(places[index].startX);
        introLayer->addChild(dock);
        cardDocks[index] = dock;
        cardDockNames[index] = addText(*dock, "", kDockNameSize, places[index].name, kOutline);
        if (cardDockNames[index]) cardDockNames[index]->setAnchorPoint({places[index].anchorX, 0.5f});
    }
}

// Lays the gamer's cards and then the lots in one row, at x 165, 415, 665 and so on, near the top
// for dock 0 and near the bottom for dock 1. It adds to what the dock holds, so a second call
// would put another row over the first.
void GameScreen::fillCardDock(const Gamer& gamer, int index) {
    engine::Node* dock = cardDocks[static_cast<std::size_t>(index)];
    if (!dock) return;
    setText(cardDockNames[static_cast<std::size_t>(index)], gamer.user.id == myId() ? "YOU" : gamer.user.name);
    const bool state = game.style == GAME_STYLE_EXHIBITION || game.style == GAME_STYLE_TOURNAMENT;
    const float y = index == 0 ? visibleSize.height - kDockCardInset : kDockCardInset;
    float x = kDockFirstCardX;
    auto place = [&](const Card& card) {
        addCard(*dock, card, state, {x, y}, kDockCardScale);
        x += kDockCardSpacing;
    };
    for (const Card& card : gamer.cards) place(card);
    for (const auto& [lotId, lot] : gamer.lots) place(displayCard(lot));
}

void GameScreen::buildLotOverview() {
    if (!introLayer) return;
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    lotOverview = engine::Layer::create();
    if (!lotOverview) return;
    lotOverview->setName("lotOverview");
    // Opacity has to cascade here and again on the row, or the cards would stay opaque while the
    // layer is transparent.
    lotOverview->setCascadeOpacityEnabled(true);
    lotOverview->setOpacity(0);
    introLayer->addChild(lotOverview);
    addSprite(*lotOverview, "dialog_BG_overlay.png", {w / 2, h / 2});
    addSprite(*lotOverview, "au_upforauction.png", {w / 2, 1450});
    overviewRow = engine::Node::create();
    if (!overviewRow) return;
    overviewRow->setName("overviewRow");
    overviewRow->setCascadeOpacityEnabled(true);
    overviewRow->setVisible(game.style != GAME_STYLE_TUTORIAL);
    lotOverview->addChild(overviewRow);
    const std::vector<const Lot*> order = lotOverviewOrder(game);
    float x = 0;
    float step = 0;
    for (const Lot* lot : order) {
        PlayerCard* card = addCard(*overviewRow, displayCard(*lot), false, {x, h / 2}, 1);
        if (!card) continue;
        // A step of 0 means that no card has been measured yet. The first card made sets the
        // spacing for all: if it is 300 wide on a 1080 screen, the step is 408 and the centres
        // fall at 150, 558 and 966.
        if (step == 0) {
            const float c = card->getContentSize().width;
            step = c + w / 10;
            x = c / 2;
            card->setPositionX(x);
        }
        x += step;
    }
    // Far enough for a row that starts one screen width to the right to leave fully on the left:
    // 1080 + 3 * 408 = 2304 for three such cards. With no lots it is just the screen width.
    overviewScroll = w + static_cast<float>(order.size()) * step;
}

void GameScreen::addFigure(const Gamer& gamer, int index) {
    UserPanel& panel = panels[static_cast<std::size_t>(index)];
    const AvatarFigure& look = avatarFigure(gamer.user.avatar);
    // An avatar outside 1 to kAvatarCount is only logged; the figure is still built from what
    // avatarFigure gave.
    if (gamer.user.avatar < 1 || gamer.user.avatar > kAvatarCount)
        gameLog().error("User {} has avatar {}, which has no figure; the first one stands in", gamer.user.id,
                        gamer.user.avatar);
    panel.figure = engine::SkeletonAnimation::create(look.dataFile, look.atlasFile, 1.0f);
    if (!panel.figure) return;
    panel.figure->setName("figure");
    panel.figure->setSkin(look.skin);
    panel.figure->setAnimation(0, kIdle, true);
    panel.figure->setScale(kFigureScale);
    // Anchored at the middle of its bottom edge, so kFigureY is the height the figure stands on,
    // whatever its scale.
    panel.figure->setAnchorPoint({0.5f, 0});
    panel.figure->setPosition(index == 0 ? kFigureX : visibleSize.width - kMirroredFigureInset, kFigureY);
    panel.figure->setFlippedX(index == 1);
    panel.node->addChild(panel.figure);
}
