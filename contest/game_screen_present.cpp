/*
 * Takes in a game record and stages the opening of the auction. setGame copies the record,
 * presentGame gives each gamer a panel in sortUsers order, and startIntroTimeline queues the
 * actions that bring in the card docks, the lot overview, the dock and finally the board. The
 * roster lists filled here are the ones completeLot appends to later, and the panel names set here
 * are what findUserVIdx searches.
 */
#include "contest/game_screen.hpp"

#include "client/global.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/game_screen_nodes.hpp"
#include "contest/sort_users.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"

using namespace contest_widgets;
using namespace game_screen_nodes;

namespace {

constexpr float kIntroSeconds = 12;
constexpr float kTutorialIntroSeconds = 2;
constexpr float kSlideSeconds = 0.5f;
constexpr float kDockSlideSeconds = 0.3f;
constexpr float kOpponentDockDelay = 0.7f;
constexpr float kOverviewDelay = 2;
constexpr float kOverviewFadeSeconds = 0.3f;
// The overview's delay, fade and scroll add up to 2 + 0.3 + 9.7 = 12 seconds, which is
// kIntroSeconds. Change one and the scroll no longer ends as the intro begins to fade.
constexpr float kOverviewScrollSeconds = 9.7f;
constexpr float kRosterTopY = 1575;
constexpr float kRosterRowHeight = 78;
constexpr float kRosterX = 275;
constexpr float kRosterLimitX = 20;
constexpr float kEmptySlotX = 150;
constexpr float kRosterTextSize = 40;
constexpr float kRosterPopSeconds = 0.2f;

// On a screen 1080 wide, x 310 stays 310 for panel 0 and becomes 770 for panel 1.
float mirrored(float x, int panel, float width) { return panel == 0 ? x : width - x; }
// Rows count from zero and run downwards: 1575, 1497, 1419.
float rosterY(long row) { return kRosterTopY - kRosterRowHeight * static_cast<float>(row); }

}  // namespace

void GameScreen::setGame(Game& record) {
    game = record;
    const Gamer* me = myGamer();
    // Stays 0 when the signed-in user is not among the gamers.
    startCoins = me ? me->coins : 0;
    Util::soundPlayAuctionMusic();
    presentGame();
}

void GameScreen::presentGame() {
    setShown(spinner, false);
    mainLayer->setVisible(true);
    if (const Gamer* me = myGamer())
        setupPowerupsV(me->deck, me->hand, me->onDeck);
    else
        gameLog().error("The signed-in user {} is not in game {}", myId(), game.gameId);
    const std::vector<const Gamer*> order = sortUsers(game.gamers);
    for (std::size_t index = 0; index < order.size(); ++index) {
        // A gamer beyond the last panel is logged and gets neither a panel nor a roster list.
        if (index >= panels.size()) {
            gameLog().error("Game {} has more gamers than panels; user {} is not shown", game.gameId,
                            order[index]->user.id);
            continue;
        }
        presentGamer(*order[index], static_cast<int>(index));
    }
    buildLotOverview();
    startIntroTimeline();
}

void GameScreen::presentGamer(const Gamer& gamer, int index) {
    const float w = visibleSize.width;
    UserPanel& panel = panels[static_cast<std::size_t>(index)];
    const bool mine = gamer.user.id == myId();
    fillCardDock(gamer, index);
    setText(panel.name, mine ? "YOU" : gamer.user.name);
    // Must come before fillRoster, whose helpers find the panel by this name; without it they
    // would log errors and draw no names.
    panel.node->setName(std::to_string(gamer.user.id));
    addFigure(gamer, index);
    panel.podium = addSprite(*panel.node, "podium.png", {mirrored(310, index, w), 610});
    panel.highlight = addSprite(*panel.node, "podium_light.png", {mirrored(310, index, w), 610});
    panel.shield = addSprite(*panel.node, "shield.png", {mirrored(200, index, w), 700});
    // The art is drawn for the left side, so panel 1 shows it flipped.
    for (engine::Sprite* piece : {panel.podium, panel.highlight, panel.shield})
        if (piece) piece->setFlippedX(index == 1);
    setShown(panel.highlight, false);
    setShown(panel.shield, false);
    if (mine) {
        startCoins = gamer.coins;
        updateWalletV();
    }
    updateEnergyV();
    fillRoster(gamer, panel);
}

void GameScreen::fillRoster(const Gamer& gamer, UserPanel& panel) {
    // Works out the index from the address, so the argument must be an element of panels and not a
    // copy.
    const int index = static_cast<int>(&panel - panels.data());
    // Rows for lots still to be won are made now, because updateLotsOwned refuses a row that does
    // not exist. With 3 open slots there are three rows more than the lineup has.
    const std::size_t rows = std::size_t{gamer.openSlots} + kLineupRows;
    for (std::size_t row = 0; row < rows; ++row) {
        engine::Label* label = addText(*panel.roster, "", kRosterTextSize,
                                       {mirrored(kRosterX, index, visibleSize.width), rosterY(static_cast<long>(row))});
        // Names start from the inner edge and grow outwards: leftwards from 275 on panel 0,
        // rightwards from 805 on panel 1 at width 1080.
        if (label) label->setAnchorPoint({index == 0 ? 1.0f : 0.0f, 0.5f});
        // A null label is stored too, so that row n stays at index n - 1.
        panel.rosterRows.push_back(label);
    }
    std::vector<std::int32_t>& entries = roster[gamer.user.id];
    // Entries from an earlier record would push the new names to lower rows.
    entries.clear();
    auto write = [&](const LotBase& athlete) {
        // Pushed before the row is drawn, since the new size serves as the one-based row number.
        entries.push_back(athlete.lotId);
        updateLotsOwned(gamer.user.id, CardTier::FLAT, athlete.tier, athlete.lastName, static_cast<long>(entries.size()));
    };
    for (const Card& card : gamer.cards) write(card.athlete);
    for (const auto& [lotId, lot] : gamer.lots) write(lot);
    // Fillers keep the list at lineup length, so lots won later land below the empty slots. With 3
    // entries the next filler is -3 - 1 = -4, and its picture goes to zero-based row 3.
    while (entries.size() < kLineupRows) {
        entries.push_back(-static_cast<std::int32_t>(entries.size()) - 1);
        updateEmptySlots(gamer.user.id, static_cast<long>(entries.size()) - 1);
    }
}

void GameScreen::startIntroTimeline() {
    const bool tutorial = game.style == GAME_STYLE_TUTORIAL;
    const float intro = tutorial ? kTutorialIntroSeconds : kIntroSeconds;
    // Dock 0 slides in at once and dock 1 after 0.7 s, so both have arrived by 1.0 s.
    for (std::size_t index = 0; index < cardDocks.size(); ++index)
        if (cardDocks[index])
            cardDocks[index]->runAction(engine::sequence(
                {engine::delayTime(kOpponentDockDelay * static_cast<float>(index)), engine::moveTo(kDockSlideSeconds, {0, 0})}));
    // A tutorial's intro lasts 2 seconds, which is when the overview would just be starting to
    // fade in.
    if (lotOverview && !tutorial) {
        lotOverview->runAction(engine::sequence({engine::delayTime(kOverviewDelay), engine::fadeIn(kOverviewFadeSeconds)}));
        if (overviewRow)
            overviewRow->runAction(engine::sequence({engine::delayTime(kOverviewDelay + kOverviewFadeSeconds),
                                                     engine::moveBy(kOverviewScrollSeconds, {-overviewScroll, 0})}));
    }
    if (introLayer)
        introLayer->runAction(engine::sequence({engine::delayTime(intro), engine::fadeOut(kSlideSeconds),
                                                engine::callFunc([this] {
                                                    // Cleared before removeSelf takes the layer away, so
                                                    // null checks elsewhere skip these pointers and do
                                                    // not reach nodes that are gone.
                                                    introLayer = nullptr;
                                                    cardDocks = {};
                                                    cardDockNames = {};
                                                    lotOverview = nullptr;
                                                    overviewRow = nullptr;
                                                }),
                                                engine::removeSelf()}));
    // The dock sets off at 12 s and the board at 12.5 s, arriving at 13 s; in a tutorial the times
    // are 2, 2.5 and 3 s.
    dock.node->runAction(engine::sequence({engine::delayTime(intro), engine::moveTo(kSlideSeconds, {0, 0})}));
    board->runAction(engine::sequence({engine::delayTime(intro + kSlideSeconds), engine::callFunc([this] {
                                           // From here on activateLots and completeLot may show
                                           // the floor themselves.
                                           floorShown = true;
                                           setShown(greenFloor, true);
                                       }),
                                       engine::moveTo(kSlideSeconds, {0, 0})}));
}

// The row is one-based here but zero-based in updateEmptySlots. The tiers are accepted but not
// used.
void GameScreen::updateLotsOwned(std::int32_t user, CardTier, PlayerTier, const std::string& name, long row) {
    const int index = findUserVIdx(user);
    if (index < 0) {
        gameLog().error("No panel shows user {}; roster row {} is not drawn", user, row);
        return;
    }
    UserPanel& panel = panels[static_cast<std::size_t>(index)];
    if (row < 1 || static_cast<std::size_t>(row) > panel.rosterRows.size()) {
        gameLog().error("User {} has no roster row {}; {} is not drawn", user, row, name);
        return;
    }
    engine::Label* label = panel.rosterRows[static_cast<std::size_t>(row - 1)];
    if (!label) return;
    const float w = visibleSize.width;
    // Fits the name between x 275 and the limit at 20, or their mirror images, and returns the
    // scale that took.
    const float fitted = Util::setShrinkableText(label, Util::toupper(name), 1.0f, mirrored(kRosterX, index, w),
                                                 mirrored(kRosterLimitX, index, w), label->getPositionY(), 0);
    // The pop keeps a shrunk name inside its limit.
    label->stopAllActions();
    // A name fitted at 0.8 starts at 0.88 and settles back to 0.8.
    label->setScale(fitted * 1.1f);
    label->runAction(engine::scaleTo(kRosterPopSeconds, fitted));
}

// Takes a zero-based row, the same numbering as rosterY, so fillRoster passes the list size less
// one.
void GameScreen::updateEmptySlots(std::int32_t user, long row) {
    const int index = findUserVIdx(user);
    if (index < 0) {
        gameLog().error("No panel shows user {}; empty roster row {} is not drawn", user, row);
        return;
    }
    UserPanel& panel = panels[static_cast<std::size_t>(index)];
    if (engine::Sprite* slot = addSprite(*panel.roster, "empty_slot.png",
                                         {mirrored(kEmptySlotX, index, visibleSize.width), rosterY(row)}))
        slot->setName("emptySlot");
}
