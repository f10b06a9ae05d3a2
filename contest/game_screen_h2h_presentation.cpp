/*
 * Plays what the player sees of the coin toss, the deal, the picks and the return of the cards to
 * the lineup. Each method reads round, pickIndex or pickOrder when called and starts timed actions
 * on widgets that already exist; none of them advances the game. Actions on different widgets run
 * side by side and meet only because their delays add up to the same moment, so the timing
 * constants depend on one another. The z order carries the focus: raised cards at 2 stand over the
 * dimmer at 1, resting ones at 0 lie under it.
 */
#include "contest/game_screen_h2h.hpp"

#include <string>

#include "contest/contest_widgets.hpp"
#include "contest/performance_chart.hpp"
#include "engine/actions.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_names.hpp"
#include "ui/player_card.hpp"
#include "ui/toast.hpp"

using namespace contest_widgets;

namespace {

// The coin toss.
constexpr float kCoinScale = 0.75f;
constexpr float kCoinY = 300;
constexpr float kTossStart = 1.6f;
// Equal to kTurnSeconds, so tails starts to open just when heads has turned edge-on.
constexpr float kTailsLag = 0.2f;
constexpr float kTurnSeconds = 0.2f;
// Twice kTurnSeconds: while one face is edge-on, the other has time to open and close. With
// another value both faces would show at once, or neither.
constexpr float kFlipPause = 0.4f;
// Counted from the start of the introduction, not from the toss. It must lie after the last turn,
// which ends at 4.0 seconds.
constexpr float kIntroductionEnd = 5.1f;
const engine::Vec2 kHeadsTextAt{0, 470};
constexpr float kHeadsTextSize = 50;
constexpr float kNameShowDelay = 0.1f;
constexpr float kNameMoveDelay = 1.0f;
constexpr float kMoveSeconds = 0.5f;
constexpr float kNameScale = 0.75f;
const engine::Vec2 kMyNamePlace{70, 580};
const engine::Vec2 kHouseNamePlace{70, 1480};

// Round announcements and pick-slot moves.
constexpr float kSlotLabelSize = 110;
const engine::Vec2 kSlotLabelAt{0.5f, 0.56f};
constexpr float kPickLineSize = 180;
const engine::Vec2 kPickLineAt{0.5f, 0.48f};
constexpr engine::Color3B kToastColour{255, 255, 255};
constexpr float kForwardDelay = 1.0f;
constexpr float kForwardScale = 0.6f;
const engine::Vec2 kMyForwardPlace{210, 680};
const engine::Vec2 kHouseForwardPlace{210, 1285};
// Must stay above the dimmer's z of 1, or the cards in play would be darkened with the rest.
constexpr int kRaisedZ = 2;
constexpr float kDimSeconds = 0.5f;

// The deal.
constexpr float kDealSlideSeconds = 0.5f;
constexpr float kDealShowSeconds = 1.5f;
constexpr float kDealTurnSeconds = 0.1f;

// The end of a pick.
constexpr float kSparkleScale = 1.25f;
constexpr float kLineupDelay = 2.0f;
constexpr float kVsDelay = 2.5f;

// The matchup panel and the chart.
constexpr float kPanelGap = 20;
constexpr float kPanelCentreX = 690;
constexpr float kMyPanelY = 850;
constexpr float kHousePanelY = 1460;
constexpr float kChartBelowPanel = 60;
const engine::Vec2 kChartTitleAt{210, 340};
constexpr float kChartTitleSize = 25;
constexpr engine::Color3B kChartTitleColour{130, 130, 130};

constexpr float kJiggleDegrees = 5;
constexpr float kJiggleStepSeconds = 0.05f;
constexpr unsigned kJiggles = 2;

// Closes the width to zero, waits and opens it again, while the height stays put, so the flat
// picture seems to turn. One flip takes 0.2 + 0.4 + 0.2 = 0.8 seconds.
engine::FiniteAction* flip() {
    return engine::sequence({engine::scaleTo(kTurnSeconds, 0, kCoinScale), engine::delayTime(kFlipPause),
                             engine::scaleTo(kTurnSeconds, kCoinScale, kCoinScale)});
}

// Half a flip: the face stays edge-on, which takes the losing side of the coin out of view.
engine::FiniteAction* shrink() { return engine::scaleTo(kTurnSeconds, 0, kCoinScale); }

// Moves and scales together, both eased back out.
engine::FiniteAction* glide(const engine::Vec2& to, float scale) {
    // The back-out easing overshoots the target a little before it settles. The scale is absolute,
    // not a factor on the present one.
    return engine::spawn({engine::easeBackOut(engine::moveTo(kMoveSeconds, to)),
                          engine::easeBackOut(engine::scaleTo(kMoveSeconds, scale))});
}

engine::Sprite* addCoin(engine::Node& parent, const std::string& picture, float x) {
    engine::Sprite* coin = addSprite(parent, picture, {x, kCoinY});
    if (!coin) return nullptr;
    coin->setScale(kCoinScale);
    coin->setVisible(false);
    // Runs beside the caller's own sequence and hides the coin at the end, whichever face won. The
    // coin is hidden, not removed.
    coin->runAction(engine::sequence({engine::delayTime(kIntroductionEnd), engine::hide()}));
    return coin;
}

// The sparkle of a picked card by its athlete's tier; none below tier 3.
const char* sparkleOf(PlayerTier tier) {
    switch (static_cast<int>(tier)) {
    case 3: return "particles/2star_animation";
    case 4:
    case 5: return "particles/3star_animation";
    default: return nullptr;
    }
}

}  // namespace

void GameScreenH2H::animateIntroduction() {
    const float middle = visibleSize.width / 2;
    // Heads means the user picks first. An empty pick order counts as tails.
    const bool userFirst = !pickOrder.empty() && pickOrder.front() == me.userId;
    if (engine::Label* text = addLabel(*this, "HEADS you pick first ...", kAgencyFont, kHeadsTextSize, {middle, kHeadsTextAt.y})) {
        text->setVisible(false);
        text->runAction(engine::sequence({engine::delayTime(kTossStart), engine::show(),
                                          engine::delayTime(kIntroductionEnd - kTossStart), engine::hide()}));
    }
    if (engine::Sprite* heads = addCoin(*this, "coin_heads.png", middle)) {
        heads->setName("coinHeads");
        // Heads shows at 1.6 and its two flips end at 3.2. If the user is first, a third flip
        // brings it back at 4.0 and it stays until 5.1; otherwise it closes for good at 3.4.
        heads->runAction(engine::sequence(
            {engine::delayTime(kTossStart), engine::show(), flip(), flip(), userFirst ? flip() : shrink()}));
    }
    if (engine::Sprite* tails = addCoin(*this, "coin_tails.png", middle)) {
        tails->setName("coinTails");
        // Tails shows at 1.8, is open at 2.0 and ends its two flips at 3.6. It then closes by 3.8,
        // or stays open if the house is first; the zero delay only fills that branch with an
        // action. The width is set to zero before show, so the full face doesn't flash up.
        tails->runAction(engine::sequence(
            {engine::delayTime(kTossStart + kTailsLag), engine::callFunc([tails] { tails->setScaleX(0); }), engine::show(),
             engine::scaleTo(kTurnSeconds, kCoinScale, kCoinScale), flip(), flip(),
             userFirst ? shrink() : engine::delayTime(0)}));
    }
    for (bool mine : {true, false}) {
        engine::Label* name = side(mine).name;
        if (!name) continue;
        // The names appear at 0.1, start to move at 1.1 and arrive at 1.6, just as the coin
        // appears.
        name->runAction(engine::sequence({engine::delayTime(kNameShowDelay), engine::show(),
                                          engine::delayTime(kNameMoveDelay),
                                          glide(mine ? kMyNamePlace : kHouseNamePlace, kNameScale)}));
    }
}

// Opens a pick on screen. It relies on round and pickIndex already standing at the new pick, with
// round from 0 to 4, as round selects both the label and the pick slot.
void GameScreenH2H::announceRound() {
    const bool userPicks = isUserPicking();
    if (timerBar) {
        timerBar->setPercent(100);
        timerBar->setVisible(true);
    }
    if (toast)
        toast->toast(kLineupSlotLabels.at(static_cast<std::size_t>(round)), kSlotLabelSize, kSlotLabelAt, true, true,
                     kToastColour, std::string(userPicks ? "YOUR" : "THEIR") + " PICK", kPickLineSize, kPickLineAt);
    bringForward(userPicks);
    // On the second pick the first picker's slot is sent forward too, so both cards of the round
    // face each other.
    if (pickIndex == 1) bringForward(!userPicks);
    for (bool mine : {true, false})
        for (PlayerCard* card : side(mine).tray)
            if (card) card->setLocalZOrder(mine == userPicks ? kRaisedZ : 0);
    if (dimmer) dimmer->runAction(engine::fadeIn(kDimSeconds));
}

void GameScreenH2H::announceEnd() {
    if (toast) toast->toast("MATCHUPS SET!", kSlotLabelSize, kSlotLabelAt, true, true, kToastColour, "", kPickLineSize, kPickLineAt);
}

// Raises the slot at once but moves it only after a second, so it already lies over the dimmer
// while that fades in. It arrives after 1.0 + 0.5 = 1.5 seconds.
void GameScreenH2H::bringForward(bool mine) {
    PlayerCard* slot = side(mine).pickSlots[static_cast<std::size_t>(round)];
    if (!slot) return;
    slot->setLocalZOrder(kRaisedZ);
    slot->runAction(engine::sequence(
        {engine::delayTime(kForwardDelay), glide(mine ? kMyForwardPlace : kHouseForwardPlace, kForwardScale)}));
}

// Deals one card as two pictures: a card back slides in from the right edge and turns edge-on,
// then the real card opens in the same place. The slot must be a valid tray index from 0 to 3.
void GameScreenH2H::animateStartRound(bool mine, int slot) {
    PlayerCard* card = side(mine).tray[static_cast<std::size_t>(slot)];
    if (!card) return;
    const engine::Vec2 place{trayX(slot), trayY(mine)};
    const bool pickerSide = mine == isUserPicking();
    // The back is edge-on after 0.5 + 1.5 + 0.1 = 2.1 seconds, and the card waits just as long.
    // Any step added to the back's sequence must be added here too.
    const float turnAt = kDealSlideSeconds + kDealShowSeconds + kDealTurnSeconds;
    if (engine::Sprite* back = addSprite(*this, "cardback.png", {visibleSize.width, place.y}, pickerSide ? kRaisedZ : 0)) {
        const float width = back->getContentSize().width;
        // Gives the back the drawn width of the card: a card 432 wide at scale 0.5 covers 216, so
        // a back 300 wide gets 0.72. A zero width falls back to the card's scale.
        const float backScale = width > 0 ? cardScale * card->getContentSize().width / width : cardScale;
        back->setScale(backScale);
        back->runAction(engine::sequence({engine::easeQuinticOut(engine::moveTo(kDealSlideSeconds, place)),
                                          engine::delayTime(kDealShowSeconds),
                                          engine::scaleTo(kDealTurnSeconds, 0, backScale), engine::removeSelf()}));
    }
    // Hidden at once, so the slot looks empty while the back slides in.
    card->setVisible(false);
    // The card is squeezed to zero width before it shows, and the fade of zero length restores
    // full opacity in case it was faded out.
    card->runAction(engine::sequence(
        {engine::delayTime(turnAt), engine::callFunc([this, card] { card->setScale(0, cardScale); }), engine::show(),
         engine::fadeIn(0), engine::scaleTo(kDealTurnSeconds, cardScale, cardScale), engine::callFunc([this, mine, card] {
             // Asked when the card has finished turning, 2.2 seconds after the deal, because the
             // pick may have ended or passed to the house by then. The house's cards are not
             // enabled here.
             if (mine && pickOpen && isUserPicking()) card->setEnabled(true);
         })}));
}

// Call it before round or pickIndex moves on: both choose what is animated. The first pick of a
// round gets only the sparkle; the second also sends both cards back to the lineup.
void GameScreenH2H::animateEndRound(bool mine) {
    PlayerCard* slot = side(mine).pickSlots[static_cast<std::size_t>(round)];
    if (slot)
        if (const char* sparkle = sparkleOf(slot->getCard().athlete.tier))
            if (engine::ParticleSystem* particles = engine::ParticleSystem::create(std::string(sparkle) + ".plist")) {
                particles->setTexture(engine::TextureCache::instance().addImage(std::string(sparkle) + ".png"));
                particles->setScale(kSparkleScale);
                const engine::Size& size = slot->getContentSize();
                // The particles are a child of the slot, so the centre is in the slot's unscaled
                // units and the sparkle travels with the card. Its z of -1 puts it behind.
                particles->setPosition(size.width / 2, size.height / 2);
                slot->addChild(particles, -1);
            }
    if (pickIndex != 1) return;
    if (dimmer) dimmer->runAction(engine::sequence({engine::delayTime(kLineupDelay), engine::fadeOut(kDimSeconds)}));
    if (engine::Sprite* mark = vsMarks[static_cast<std::size_t>(round)])
        mark->runAction(engine::sequence({engine::delayTime(kVsDelay), engine::show()}));
    for (bool mineSide : {true, false}) {
        Side& s = side(mineSide);
        for (engine::Node* panel : {s.matchupPanel, static_cast<engine::Node*>(s.chartPanel)})
            if (panel) panel->runAction(engine::sequence({engine::delayTime(kLineupDelay), engine::hide()}));
        PlayerCard* pick = s.pickSlots[static_cast<std::size_t>(round)];
        if (!pick) continue;
        pick->runAction(engine::sequence({engine::delayTime(kLineupDelay), glide(lineupPlace(mineSide, round), cardScale),
                                          engine::callFunc([pick] { pick->setLocalZOrder(0); })}));
    }
}

void GameScreenH2H::animateObjectJiggle(engine::Node* node) {
    if (!node) return;
    // The four turns of -5, +5, +5 and -5 degrees add up to zero, so the node ends at its old
    // angle. Two rounds take 8 * 0.05 = 0.4 seconds; stopping midway would leave it tilted.
    node->runAction(engine::repeat(
        engine::sequence({engine::rotateBy(kJiggleStepSeconds, -kJiggleDegrees), engine::rotateBy(kJiggleStepSeconds, kJiggleDegrees),
                          engine::rotateBy(kJiggleStepSeconds, kJiggleDegrees), engine::rotateBy(kJiggleStepSeconds, -kJiggleDegrees)}),
        kJiggles));
}

void GameScreenH2H::setMatchupInfo(bool mine, const TimedMatchup& matchup) {
    engine::Node* panel = side(mine).matchupPanel;
    if (!panel) return;
    // Gives null for a missing child as well as for one that isn't a label, so each use checks it.
    auto label = [panel](PanelTag tag) { return dynamic_cast<engine::Label*>(panel->getChildByTag(tag)); };
    engine::Label* time = label(kTagTime);
    if (time) {
        time->setString(matchup.time);
        time->setAnchorPoint({0.5f, 0});
        // Relative to the panel's size, so the time stays centred at the bottom when the size is
        // set further down.
        time->setNormalizedPosition({0.5f, 0});
    }
    const float timeHeight = time ? time->getContentSize().height : 0;
    float x = 0;
    float rowHeight = 0;
    // The pointers refer into matchup and are used only within this call. The order here is the
    // order from left to right.
    const std::pair<PanelTag, const std::string*> row[] = {
        {kTagTeam, &matchup.matchup.team}, {kTagMarker, &matchup.matchup.venue}, {kTagOpponent, &matchup.matchup.opponent}};
    for (const auto& [tag, text] : row) {
        engine::Label* part = label(tag);
        if (!part) continue;
        part->setString(*text);
        part->setAnchorPoint({0, 0});
        part->setPosition(x, timeHeight);
        // Places each part after the measured width of the one before. Widths of 80, 30 and 80
        // start at 0, 100 and 150 and leave x at 250.
        x += part->getContentSize().width + kPanelGap;
        if (tag == kTagTeam) rowHeight = part->getContentSize().height;
    }
    // Takes off the gap after the last part, so 250 becomes 230. With no parts the width is 0, not
    // negative.
    const float width = x > 0 ? x - kPanelGap : 0;
    panel->setContentSize({width, rowHeight + timeHeight});
    // The text changes the width each time, so the left edge is worked out anew: a width of 230
    // starts at 690 - 115 = 575.
    panel->setPosition(kPanelCentreX - width / 2, mine ? kMyPanelY : kHousePanelY);
    panel->setVisible(true);
}

void GameScreenH2H::setChart(bool mine, const LotChart& chart) {
    engine::Sprite* panel = side(mine).chartPanel;
    if (!panel) return;
    // The panel is used again for every chart, so the old title and columns must go before new
    // ones are added.
    panel->removeAllChildren();
    if (engine::Label* title = addLabel(*panel, "FANTASY POINTS vs. LEAGUE AVG", kHelveticaFont, kChartTitleSize, kChartTitleAt))
        title->setColor(kChartTitleColour);
    addPerformanceColumns(*panel, chart.second);
    const float panelY = mine ? kMyPanelY : kHousePanelY;
    // Puts the chart's top edge 60 below the matchup panel. For the user, a chart 340 high is
    // centred at 850 - 60 - 170 = 620.
    panel->setPosition(kPanelCentreX, panelY - kChartBelowPanel - panel->getContentSize().height / 2);
    panel->setVisible(true);
}
