/*
 * Creates the widgets of the table and works out where the cards stand. addTable runs after the
 * game is dealt, since it needs both sides' user ids, and its order matters: the pick slots come
 * first because addCard records cardScale and cardHeight, then the timer bar, and only then the
 * trays and the user's controls, whose heights are computed from both. Positions count up from the
 * bottom edge, with the user's side low and the house's high. A widget that can't be created
 * leaves a null pointer, which the code here checks before use.
 */
#include "contest/game_screen_h2h.hpp"

#include <limits>
#include <string>

#include "contest/contest_widgets.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/util_sound.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/player_card.hpp"
#include "ui/toast.hpp"

using namespace contest_widgets;

namespace {

constexpr float kCardWidth = 216;
constexpr float kMyPickSlotY = 845;
constexpr float kHousePickSlotY = 1233;
// Halfway between the two pick rows: (845 + 1233) / 2 = 1039. Move it whenever either row moves.
constexpr float kVsMarkY = 1039;
constexpr float kNameX = 450;
constexpr float kMyNameY = 480;
constexpr float kHouseNameY = 1590;
constexpr float kNameSize = 80;
constexpr float kTeamSize = 50;
constexpr float kTimeSize = 35;
constexpr engine::Color3B kMarkerColour{255, 0, 0};
// Only the y of these two points is used; showWaitingPanel takes x from the middle of the visible
// width.
const engine::Vec2 kWaitingTextAt{0, 1690};
const engine::Vec2 kSilhouetteAt{0, 1550};
constexpr float kWaitingTextScale = 80.0f / 108.0f;
// Keeps the dialog and the set button over the toast at 3 and the raised cards at 2.
constexpr int kTopZ = std::numeric_limits<int>::max();

}  // namespace

void GameScreenH2H::addBackground() {
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    addSprite(*this, "game_screen_h2h.jpg", centre);
    // The spinner gets a tag and no member, so it has to be looked up by kTagSpinner.
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(centre);
        addChild(spinner, 2, kTagSpinner);
    }
    dialog = CustDialogBox::create();
    if (dialog) addChild(dialog, kTopZ);
}

// Text and picture hang from one layer, so hiding or removing that layer takes both along. If the
// layer can't be created, waitingText isn't set here either.
void GameScreenH2H::showWaitingPanel() {
    waitingPanel = engine::Layer::create();
    if (!waitingPanel) return;
    addChild(waitingPanel, 1);
    const float middle = visibleSize.width / 2;
    waitingText = engine::Label::createWithBMFont("fonts/AvenirNextLTPro-BoldItalic.fnt", "FINDING YOU A CHALLENGER");
    if (waitingText) {
        waitingText->setPosition(middle, kWaitingTextAt.y);
        waitingText->setScale(kWaitingTextScale);
        waitingPanel->addChild(waitingText);
    }
    addSprite(*waitingPanel, "silhoutte.png", {middle, kSilhouetteAt.y});
}

// Makes a card without a lot and scales it to kCardWidth. Content size is unscaled, so a card of
// 432 by 600 gets cardScale 0.5 and cardHeight 300. A zero width keeps the earlier scale instead
// of dividing by zero. Each successful call rewrites both fields, so all cards must share one
// content size.
PlayerCard* GameScreenH2H::addCard(const engine::Vec2& at, int z) {
    PlayerCard* card = PlayerCard::create(Card{}, 0, false, false);
    if (!card) return nullptr;
    const engine::Size& content = card->getContentSize();
    if (content.width > 0) cardScale = kCardWidth / content.width;
    cardHeight = content.height * cardScale;
    card->setScale(cardScale);
    card->setPosition(at);
    addChild(card, z);
    return card;
}

// Divides the width into five equal columns with round 2 in the middle. At a width of 1080, round
// 0 stands at 540 - 432 = 108 and round 4 at 972.
engine::Vec2 GameScreenH2H::lineupPlace(bool mine, int roundIndex) const {
    return {visibleSize.width / 2 + static_cast<float>(roundIndex - 2) * visibleSize.width / kRounds,
            mine ? kMyPickSlotY : kHousePickSlotY};
}

// Centres four touching cards: the extra half card moves the gap between slots 1 and 2 to the
// middle. At a width of 1080 the slots stand at 216, 432, 648 and 864.
float GameScreenH2H::trayX(int slot) const {
    return visibleSize.width / 2 + static_cast<float>(slot - 2) * kCardWidth + kCardWidth / 2;
}

// The house's tray touches the top edge; the user's rests on the timer bar, so a bar 40 high and
// cards 300 high give 40 + 150 = 190. Before the first addCard the card height is still 0 and the
// result is wrong for a tray.
float GameScreenH2H::trayY(bool mine) const {
    if (!mine) return visibleSize.height - cardHeight / 2;
    const float timerHeight = timerBar ? timerBar->getContentSize().height : 0;
    return timerHeight + cardHeight / 2;
}

void GameScreenH2H::addTable() {
    for (int i = 0; i < kRounds; ++i) {
        vsMarks[static_cast<std::size_t>(i)] = addSprite(*this, "game_screen_h2h_vs.png", {lineupPlace(true, i).x, kVsMarkY});
        if (engine::Sprite* mark = vsMarks[static_cast<std::size_t>(i)]) {
            mark->setName("vs" + std::to_string(i));
            mark->setVisible(false);
        }
    }
    // The user ids in me and house are the lookup keys here, so both must be set and present in
    // game.gamers beforehand.
    for (bool mine : {true, false}) addSide(mine, game.gamers.at(side(mine).userId));

    // Has to exist before addTray, because trayY counts a missing bar as height 0 and the user's
    // cards would then cover it.
    timerBar = engine::LoadingBar::create("au_timer.png", 100);
    if (timerBar) {
        timerBar->setAnchorPoint({0, 0});
        timerBar->setPosition(0, 0);
        timerBar->setVisible(false);
        addChild(timerBar, 2);
    }
    for (bool mine : {true, false}) addTray(mine);
    addUserControls();
    for (bool mine : {true, false}) addPanels(mine);

    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    // Lies at z 1, over resting cards at 0 and under raised ones at 2. It starts transparent, not
    // invisible, because the presentation fades its opacity.
    dimmer = addSprite(*this, "game_screen_h2h_overlay.png", centre, 1);
    if (dimmer) {
        dimmer->setName("dimmer");
        dimmer->setOpacity(0);
    }
    hint = addSprite(*this, "tutorial_h2h_matchup.png", centre, 1);
    if (hint) {
        hint->setName("tutorialHint");
        hint->setVisible(false);
    }
    toast = Toast::create();
    if (toast) addChild(toast, 3);
}

void GameScreenH2H::addSide(bool mine, const Gamer& gamer) {
    Side& s = side(mine);
    s.name = addLabel(*this, mine ? "YOU" : gamer.user.name, kAgencyFont, kNameSize,
                      {kNameX, mine ? kMyNameY : kHouseNameY});
    if (s.name) {
        // Anchored at the left edge, so names of different lengths start at the same x.
        s.name->setAnchorPoint({0, 0.5f});
        s.name->setTag(mine ? kTagMyName : kTagOppName);
        s.name->setVisible(false);
    }
    for (int i = 0; i < kRounds; ++i) {
        PlayerCard* slot = addCard(lineupPlace(mine, i), 0);
        // Pick slots only display a choice; touches belong to the tray.
        if (slot) slot->setTouchEnabled(false);
        s.pickSlots[static_cast<std::size_t>(i)] = slot;
    }
}

void GameScreenH2H::addTray(bool mine) {
    Side& s = side(mine);
    for (int slot = 0; slot < kHandSize; ++slot) {
        // Placed once the card height is known.
        PlayerCard* card = addCard({}, 0);
        if (!card) continue;
        card->setPosition(trayX(slot), trayY(mine));
        // The card stays hidden and disabled until a deal turns it over. Touch is on for the
        // user's tray alone, as the house picks without it.
        card->setVisible(false);
        card->setEnabled(false);
        card->setTouchEnabled(mine);
        s.tray[static_cast<std::size_t>(slot)] = card;
    }
}

void GameScreenH2H::addUserControls() {
    // The top edge of the user's tray, where the button and the indicator are centred. Their x
    // stays 0 until placeUserControls moves them over a card.
    const float y = trayY(true) + cardHeight / 2;
    setButton = engine::Button::create("card_set_button.png");
    if (setButton) {
        setButton->setPosition(0, y);
        setButton->setVisible(false);
        setButton->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
            // Acts on the press alone; otherwise the later phases of the same tap would end the
            // pick again.
            if (phase != engine::TouchPhase::Began) return;
            Util::soundEffect(kSoundSelect);
            endRound();
        });
        addChild(setButton, kTopZ, kTagSetButton);
    }
    matchIndicator = addSprite(*this, "au_match_indicator.png", {0, y}, 2);
    if (matchIndicator) {
        matchIndicator->setTag(kTagMatchIndicator);
        matchIndicator->setVisible(false);
    }
}

void GameScreenH2H::addPanels(bool mine) {
    Side& s = side(mine);
    s.matchupPanel = engine::Node::create();
    if (s.matchupPanel) {
        s.matchupPanel->setName(mine ? "myMatchup" : "houseMatchup");
        struct PanelLabel {
            PanelTag tag;
            float size;
        };
        // The labels start empty and are found again by tag when setMatchupInfo fills them, so
        // each tag must be unique within the panel.
        for (const PanelLabel& entry : {PanelLabel{kTagTeam, kTeamSize}, PanelLabel{kTagMarker, kTeamSize},
                                        PanelLabel{kTagOpponent, kTeamSize}, PanelLabel{kTagTime, kTimeSize}}) {
            engine::Label* label = addLabel(*s.matchupPanel, "", kAgencyFont, entry.size, {});
            if (!label) continue;
            label->setTag(entry.tag);
            if (entry.tag == kTagMarker) label->setColor(kMarkerColour);
        }
        s.matchupPanel->setVisible(false);
        addChild(s.matchupPanel, 2);
    }
    s.chartPanel = addSprite(*this, "select_chart_bg.png", {}, 2);
    if (s.chartPanel) {
        s.chartPanel->setName(mine ? "myChart" : "houseChart");
        s.chartPanel->setVisible(false);
    }
}

void GameScreenH2H::placeUserControls(int slot) {
    // The casts give both pointers one type, which the braced list needs. Only x changes; the
    // height was fixed when the controls were made.
    for (engine::Node* control : {static_cast<engine::Node*>(setButton), static_cast<engine::Node*>(matchIndicator)}) {
        if (!control) continue;
        control->setPositionX(trayX(slot));
        control->setVisible(true);
    }
}

void GameScreenH2H::hideUserControls() {
    if (setButton) setButton->setVisible(false);
    if (matchIndicator) matchIndicator->setVisible(false);
}
