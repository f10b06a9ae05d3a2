/*
 * Builds the node tree of the auction screen once, with placeholder texts and empty bars, for
 * other code to fill, show and move. init runs setUp, then buildLayout, and gives up if an
 * essential node is missing. buildLayout hangs the intro, the main layer and the floors on the
 * screen; the board and the bottom dock go into the main layer and start outside the view. The
 * build methods store what they make in members such as lotCard, panels and dock. Nodes added
 * later to the same parent are drawn over earlier ones unless a z order says otherwise, so the
 * order of the calls matters.
 */
#include "contest/game_screen.hpp"

#include "client/screen_factory.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/game_screen_nodes.hpp"
#include "engine/director.hpp"
#include "engine/event_dispatcher.hpp"
#include "engine/event_listener.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/lot_icon.hpp"

using namespace contest_widgets;
using namespace game_screen_nodes;

namespace {

constexpr float kOutline = 2;
// Darkens the lower of two bars that share a picture and a place, so that it can be told from the
// bar on top.
constexpr engine::Color3B kGreyTint{130, 130, 130};
constexpr engine::Color3B kInfoTint{kColourRed.r, kColourRed.g, kColourRed.b};
// The floor, the draft text and the spinner are ordered among the screen's children, where the
// background is at -2, the main layer at 0 and the intro at 1. kInfoLineZ counts only inside the
// bottom dock.
constexpr int kFloorZ = -1;
constexpr int kInfoLineZ = 100;
constexpr int kDraftCompleteZ = 200;
constexpr int kSpinnerZ = 300;

// Panel 1 mirrors panel 0 about the middle of the screen.
float mirrored(float x, int panel, float width) { return panel == 0 ? x : width - x; }

engine::LoadingBar* addBar(engine::Node& parent, const std::string& picture, const engine::Vec2& at, float percent) {
    engine::LoadingBar* bar = engine::LoadingBar::create(picture, percent);
    if (!bar) return nullptr;
    bar->setPosition(at);
    parent.addChild(bar);
    return bar;
}

}  // namespace

// The record is handed over only after create() has given a screen, so the layout can't depend on
// it and starts with placeholders.
GameScreen* GameScreen::create(Game& record) {
    GameScreen* screen = create();
    if (screen) screen->setGame(record);
    return screen;
}

GameScreen* GameScreen::create() { return createScreen<GameScreen>(); }

// buildLayout reports nothing and simply stops where a node can't be made, so the checks after it
// are what turn a missing part into a failure. Code that runs later may rely on the nodes tested
// here, while labels, sprites and the intro layer can still be null. The music starts after the
// checks, so a failed screen stays silent.
bool GameScreen::init() {
    if (!setUp()) return false;
    buildLayout();
    if (!mainLayer || !board || !dock.node || !lotCard.node || !resultTile.node) return false;
    for (const UserPanel& panel : panels)
        if (!panel.node || !panel.roster) return false;
    Util::soundPlayAuctionMusic();
    preloadWinnerLightning();
    installTouchFeedback();
    scheduleUpdate();
    return true;
}

void GameScreen::buildLayout() {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    addSprite(*this, Tex::kHomescreenImg, {w / 2, h / 2}, kFloorZ - 1);

    introLayer = engine::Layer::create();
    if (introLayer) {
        // Drawn over the main layer although it is added first, because of its z order of 1.
        // Without an intro layer there are no card docks, but the rest is still built.
        addChild(introLayer, 1);
        introLayer->setCascadeOpacityEnabled(true);
        addSprite(*introLayer, "au_auctionopening.jpg", {w / 2, h / 2});
        buildCardDocks();
    }

    mainLayer = engine::Layer::create();
    if (!mainLayer) return;
    mainLayer->setName("mainLayer");
    mainLayer->setVisible(false);
    addChild(mainLayer);
    buildBoard(*mainLayer);
    buildBottomDock(*mainLayer);

    // The floors are children of the screen, so that they lie behind the main layer and in front
    // of the background. Hiding the main layer does not hide them, which is why each is hidden on
    // its own.
    redFloor = addSprite(*this, "auction_floor_red.png", {w / 2, 520}, kFloorZ);
    greenFloor = addSprite(*this, "auction_floor_green.png", {w / 2, 520}, kFloorZ);
    setShown(redFloor, false);
    setShown(greenFloor, false);
    pulseForever(redFloor);

    draftComplete = addText(*this, "DRAFT COMPLETE", 150, {w / 2, h / 2}, kOutline, kDraftCompleteZ);
    if (draftComplete) draftComplete->setName("draftComplete");
    setShown(draftComplete, false);

    spinner = LoadingSpinner::create();
    if (spinner) {
        spinner->setPosition(w / 2, h / 2);
        addChild(spinner, kSpinnerZ);
    }
}

// The board waits two screen heights up, at y 3840 on a 1920 screen. Its children are placed as
// they should appear once the board stands at (0, 0), so moving that one node brings everything
// in.
void GameScreen::buildBoard(engine::Node& parent) {
    const float w = visibleSize.width;
    board = engine::Node::create();
    if (!board) return;
    board->setName("board");
    board->setPosition(0, 2 * visibleSize.height);
    parent.addChild(board);
    addSprite(*board, "game_dock_center.png", {w / 2, 1275});
    buildLotCard(*board);
    buildResultTile(*board);
    warningOverlay = addSprite(*board, "bidalert.png", {w / 2, 1700});
    lowTimeSprite = addSprite(*board, "auction_low_warning.png", {w / 2, 1700});
    // The two warnings share one spot. Their pulse is started here while they are hidden, so
    // showing one later needs only its visibility.
    for (engine::Sprite* pulsing : {warningOverlay, lowTimeSprite}) {
        setShown(pulsing, false);
        pulseForever(pulsing);
    }
    for (int index = 0; index < kPanelCount; ++index) buildUserPanel(*board, index);
}

// The order of adding builds the card from back to front at one centre: flash, icon, picture, lost
// overlay, then the border. The countdown and its caption come last, so they are drawn over the
// picture.
void GameScreen::buildLotCard(engine::Node& parent) {
    LotCard& card = lotCard;
    card.node = engine::Node::create();
    if (!card.node) return;
    parent.addChild(card.node);
    card.winnerFlash = addSprite(*card.node, "au_gamewinner_greyarea.png", {540, 1290});
    setShown(card.winnerFlash, false);
    card.icon = LotIcon::create();
    if (card.icon) {
        card.icon->setPosition(540, 1290);
        card.node->addChild(card.icon);
    }
    card.picture = addSprite(*card.node, Tex::getDefaultCard(Sport::NBA), {540, 1290});
    card.lostOverlay = addSprite(*card.node, "au_looseplayer_graphic.png", {540, 1290});
    addSprite(*card.node, "au_playercard_border.png", {540, 1290});
    card.firstName = addText(*card.node, "LOADING", 55, {540, 1088});
    card.lastName = addText(*card.node, "...", 75, {540, 1020});
    card.matchup = addText(*card.node, "ABC DEF", 50, {758, 960});
    if (card.matchup) card.matchup->setAnchorPoint({1, 0.5f});
    card.stars = engine::Node::create();
    if (card.stars) card.node->addChild(card.stars);
    if (engine::Sprite* coins = addSprite(*card.node, lookup(Tex::kRewardIcons, RewardType::COINS), {460, 845}))
        coins->setScale(0.8f);
    // Anchored at its left edge, so a longer price grows to the right, away from the coins at 460.
    card.price = addText(*card.node, "125", 80, {500, 845});
    if (card.price) card.price->setAnchorPoint({0, 0.5f});
    card.countdown = addText(*card.node, "", 120, {540, 1290}, kOutline);
    if (card.countdown) card.countdown->setName("countdown");
    card.countdownCaption = addText(*card.node, "TIME REMAINING", 70, {540, 1390}, kOutline);
    setShown(card.countdown, false);
    setShown(card.countdownCaption, false);
}

// Holds two alternative texts: the name at 1340 with DRAFTED at 1240, or UNDRAFTED alone at 1290,
// halfway between them. The tile is hidden as a whole, and UNDRAFTED is hidden as well, so showing
// the tile gives the drafted form by default.
void GameScreen::buildResultTile(engine::Node& parent) {
    ResultTile& tile = resultTile;
    tile.node = engine::Node::create();
    if (!tile.node) return;
    tile.node->setName("resultTile");
    tile.node->setVisible(false);
    parent.addChild(tile.node);
    tile.nameLine = addText(*tile.node, "", 75, {540, 1340}, kOutline);
    tile.drafted = addText(*tile.node, "DRAFTED", 75, {540, 1240}, kOutline);
    tile.undrafted = addText(*tile.node, "UNDRAFTED", 75, {540, 1290}, kOutline);
    if (tile.undrafted) tile.undrafted->setName("undrafted");
    setShown(tile.undrafted, false);
}

// Both panels are built from the same numbers: on a 1080 screen x 160 becomes 920 for panel 1, and
// 320 becomes 760. The base and the bubble are also flipped, as their pictures are made for the
// left side.
void GameScreen::buildUserPanel(engine::Node& parent, int index) {
    const float w = visibleSize.width;
    UserPanel& panel = panels[static_cast<std::size_t>(index)];
    panel.node = engine::Node::create();
    if (!panel.node) return;
    parent.addChild(panel.node);
    if (engine::Sprite* base = addSprite(*panel.node, "gamedock_left.png", {mirrored(160, index, w), 1175}))
        base->setFlippedX(index == 1);
    panel.hit = addSprite(*panel.node, "au_scoreboard_hit.png", {mirrored(160, index, w), 1295});
    setShown(panel.hit, false);
    panel.name = addText(*panel.node, "", 45, {mirrored(160, index, w), 1640});
    panel.roster = engine::Node::create();
    if (panel.roster) panel.node->addChild(panel.roster);
    panel.bubble = addSprite(*panel.node, "bid_speech_bubble.png", {mirrored(320, index, w), 850});
    if (panel.bubble) {
        panel.bubble->setScale(0.35f);
        panel.bubble->setFlippedX(index == 1);
        panel.bubble->setVisible(false);
        const engine::Size& size = panel.bubble->getContentSize();
        if (engine::Sprite* ticket = addSprite(*panel.bubble, "ticket.png", {size.width / 2, size.height / 2}))
            ticket->setScale(0.7f);
    }
    // A sibling of the bubble, not its child, so the bubble's scale of 0.35 doesn't shrink the
    // number. For the same reason it has to be shown and hidden separately, while the ticket
    // follows the bubble.
    panel.bidAmount = addText(*panel.node, "", 70, {mirrored(320, index, w), 850}, kOutline);
    setShown(panel.bidAmount, false);
}

// The dock starts one screen height down, at y -1920 on a 1920 screen, and is in place at (0, 0).
void GameScreen::buildBottomDock(engine::Node& parent) {
    const float w = visibleSize.width;
    dock.node = engine::Node::create();
    if (!dock.node) return;
    dock.node->setName("bottomDock");
    dock.node->setPosition(0, -visibleSize.height);
    parent.addChild(dock.node);
    if (engine::Sprite* base = addSprite(*dock.node, "bottombackgroundelement.png", {w / 2, 0}))
        base->setAnchorPoint({0.5f, 0});
    dock.hitOverlay = addSprite(*dock.node, "au_wounded_dock_overlay.png", {w / 2, 0});
    if (dock.hitOverlay) {
        dock.hitOverlay->setAnchorPoint({0.5f, 0});
        dock.hitOverlay->setVisible(false);
    }
    addSprite(*dock.node, "bid_button_base.png", {940, 247});
    dock.bidButton = addButton(*dock.node, {"bid_button_bid.png", "bid_button_pressed.png", "bid_button_disabled.png"},
                               {940, 247}, 0, [this] { bidReq(); });
    if (dock.bidButton) dock.bidButton->setName("bidButton");
    buildEnergyGroup(*dock.node);
    dock.weaponDock = engine::Node::create();
    if (dock.weaponDock) dock.node->addChild(dock.weaponDock);
    buildMoneyGroup(*dock.node);
    dock.infoLine = addText(*dock.node, "", 70, {w / 2, 570}, kOutline, kInfoLineZ);
    if (dock.infoLine) {
        dock.infoLine->setName("infoLine");
        dock.infoLine->setColor(kInfoTint);
        dock.infoLine->setVisible(false);
    }
    // One below the info line and above the dock's other children, so a freeze covers the controls
    // but leaves the message readable.
    dock.freezePanel = addSprite(*dock.node, "au_panel_freeze.png", {w / 2, 0}, kInfoLineZ - 1);
    if (dock.freezePanel) {
        dock.freezePanel->setAnchorPoint({0.5f, 0});
        dock.freezePanel->setVisible(false);
    }
    // Though part of the bottom dock, it sits near the top of the screen once the dock is up: 1860
    // on a 1920 screen. While the dock waits below, it is at -60.
    engine::Sprite* billboard = addSprite(*dock.node, "au_billboard.png", {w / 2, visibleSize.height - 60});
    if (billboard) {
        const engine::Size& size = billboard->getContentSize();
        dock.progressBar = addBar(*billboard, "au_billboard_progress.png", {size.width / 2, size.height / 2}, 0);
        if (dock.progressBar) dock.progressBar->setName("progressBar");
    }
}

void GameScreen::buildEnergyGroup(engine::Node& parent) {
    engine::Node* group = engine::Node::create();
    if (!group) return;
    group->setPosition(20, 44);
    parent.addChild(group);
    engine::Sprite* base = addSprite(*group, "au_energy_base.png", {0, 0});
    if (base) base->setAnchorPoint({0, 0});
    // The base is anchored at its lower left corner, so half its size is its centre in the group.
    // Without a base the bars and texts fall back to the group's origin.
    const engine::Vec2 barAt = base ? engine::Vec2{base->getContentSize().width / 2, base->getContentSize().height / 2}
                                    : engine::Vec2{};
    dock.chargingBar = addBar(*group, "au_energy.png", barAt, 0);
    if (dock.chargingBar) dock.chargingBar->setColor(kGreyTint);
    // Added after the grey charging bar, so grey shows only beyond its end: with charging at 60
    // and energy at 40, from 40 to 60.
    dock.energyBar = addBar(*group, "au_energy.png", barAt, 0);
    if (engine::Sprite* levels = addSprite(*group, "au_energy_levels.png", barAt)) levels->setName("energyLevels");
    addSprite(*group, "bolt.png", {45, barAt.y});
    dock.energyLabel = addText(*group, "0", 80, {65, barAt.y});
    if (dock.energyLabel) {
        dock.energyLabel->setAnchorPoint({0, 0.5f});
        dock.energyLabel->enableOutline({0, 0, 0, 255}, 3);
    }
}

// Adds straight to the given parent, from back to front: glow, base, grey coin bar, committed bar,
// number. The committed bar covers the coin bar, so the grey part is what the coins reach beyond
// it.
void GameScreen::buildMoneyGroup(engine::Node& parent) {
    const engine::Vec2 at{540, 60};
    dock.moneyGlow = addSprite(parent, "money_base_bar_glow.png", at);
    setShown(dock.moneyGlow, false);
    addSprite(parent, "money_base_bar.png", at);
    dock.coinBar = addBar(parent, "money_bar.png", at, 0);
    if (dock.coinBar) dock.coinBar->setColor(kGreyTint);
    dock.committedBar = addBar(parent, "money_bar.png", at, 0);
    if (dock.committedBar) dock.committedBar->setName("committedBar");
    dock.coinLabel = addText(parent, "0", 60, at, kOutline);
    if (dock.coinLabel) dock.coinLabel->setName("coinLabel");
}

// Claims each touch that gets this far and swallows it, so nothing behind the screen receives it.
// The listener takes its priority from the screen's place in the scene graph, so widgets drawn
// above it, such as the bid button, are offered a touch first.
void GameScreen::installTouchFeedback() {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        touchBegan(touch->getLocation());
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
