/*
 * Plays dealt head-to-head games on simulated time and checks what the screen shows at chosen
 * moments: which labels and panels are visible, where nodes stand and how large they are. A test
 * queues its FixedDraws before calling open, since the first draw settles the coin toss, and then
 * advances the clock to the moment of interest. Nodes are looked up by name, tag, text or type.
 * Expected coordinates are plain numbers, so a layout change has to be carried over here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/game_screen_h2h_test_support.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/particle_system.hpp"
#include "ui/toast.hpp"

using namespace h2h_test;

namespace {

constexpr float kCoinScale = 0.75f;

const std::vector<TimedMatchup> kMatchups{
    {"7:30 PM", {"NY", "@", "BOS", 1, 2}},
    {"9:00 PM", {"LA", "V", "SEA", 3, 4}},
};

// The 1 marks a game that was played; an entry with 0 there is drawn as DNP instead of a bar. The
// value is a signed byte, so it runs from -128 to 127.
Performance played(const std::string& date, std::int8_t value) { return {date, 1, value}; }

std::vector<const engine::LoadingBar*> barsOf(const engine::Node& chart) {
    std::vector<const engine::LoadingBar*> bars;
    for (const engine::Node* child : chart.getChildren())
        if (auto* bar = dynamic_cast<const engine::LoadingBar*>(child)) bars.push_back(bar);
    return bars;
}

const engine::Label* labelWithText(const engine::Node& root, const std::string& text) {
    for (const engine::Node* child : root.getChildren())
        if (auto* label = dynamic_cast<const engine::Label*>(child); label && label->getString() == text) return label;
    return nullptr;
}

// A toast without a label under the tag is passed over. With no match the result equals no
// expected line, so the comparison fails readably instead of dereferencing null.
std::string toastLine(const GameScreenH2H& screen, int tag) {
    for (const engine::Node* child : screen.getChildren())
        if (auto* toast = dynamic_cast<const Toast*>(child))
            if (auto* label = dynamic_cast<const engine::Label*>(toast->getChildByTag(tag))) return label->getString();
    return "<none>";
}

}  // namespace

class H2hPresentationTest : public H2hGameTest {
protected:
    // Until the coin toss of a dealt game has started.
    void toTheToss() {
        // The outcome is not checked here, so the caller has to assert that the coin exists.
        stepUntil([&] { return game->findByName("coinHeads") != nullptr; }, 5);
    }
    engine::Node& matchupPanel(bool mine) const { return *game->getSide(mine).matchupPanel; }
};

TEST_F(H2hPresentationTest, TheWaitingPanelFindsAChallengerOutsideTheTutorial) {
    FixedDraws draws({1, 0});
    open(deal());
    ASSERT_NE(findLabel(*game, "FINDING YOU A CHALLENGER"), nullptr);
    // The text has changed by 2.05 s; by 2.55 s the found label is gone again and the coin is
    // there.
    stepFor(2.05);
    engine::Label* found = findLabel(*game, "CHALLENGER FOUND!");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->isVisibleInHierarchy());
    stepFor(0.5);
    EXPECT_FALSE(found->isVisibleInHierarchy());
    EXPECT_NE(game->findByName("coinHeads"), nullptr) << "the table is laid";

    // The tutorial has no waiting panel: the coin exists straight after open, with no time
    // stepped.
    open(deal(), true);
    EXPECT_EQ(findLabel(*game, "FINDING YOU A CHALLENGER"), nullptr);
    EXPECT_NE(game->findByName("coinHeads"), nullptr);
}

// The coin lands heads for the user and tails for the house.
TEST_F(H2hPresentationTest, TheCoinEndsOnTheSideOfTheFirstPicker) {
    struct Case {
        long toss;
        float headsScaleX;
        float tailsScaleX;
    };
    // An odd toss makes the user first and leaves heads showing; an even one does the same for the
    // house and tails.
    for (const Case& c : {Case{1, kCoinScale, 0}, Case{2, 0, kCoinScale}}) {
        SCOPED_TRACE("toss " + std::to_string(c.toss));
        FixedDraws draws({c.toss, 0});
        open(deal());
        toTheToss();
        engine::Node* heads = game->findByName("coinHeads");
        engine::Node* tails = game->findByName("coinTails");
        ASSERT_NE(heads, nullptr);
        ASSERT_NE(tails, nullptr);
        EXPECT_FALSE(heads->isVisible());
        // 4.5 s after the coin appears it has come to rest. Both sides are still visible then, so
        // the x scales tell the winner: for toss 2 heads is at 0 and tails at 0.75. At 5.2 s both
        // are hidden.
        stepFor(4.5);
        EXPECT_TRUE(heads->isVisible());
        EXPECT_TRUE(tails->isVisible());
        EXPECT_FLOAT_EQ(heads->getScaleX(), c.headsScaleX);
        EXPECT_FLOAT_EQ(tails->getScaleX(), c.tailsScaleX);
        EXPECT_FLOAT_EQ(heads->getScaleY(), kCoinScale);
        stepFor(0.7);
        EXPECT_FALSE(heads->isVisible());
        EXPECT_FALSE(tails->isVisible());
    }
}

TEST_F(H2hPresentationTest, TheNamesMoveToTheirCornersDuringTheToss) {
    FixedDraws draws({1, 0});
    open(deal(), true);
    auto* mine = dynamic_cast<engine::Label*>(game->getChildByTag(GameScreenH2H::kTagMyName));
    auto* theirs = dynamic_cast<engine::Label*>(game->getChildByTag(GameScreenH2H::kTagOppName));
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->getString(), "YOU");
    EXPECT_EQ(theirs->getString(), "RIVAL");
    EXPECT_FALSE(mine->isVisible());
    stepFor(2);
    EXPECT_TRUE(mine->isVisible());
    EXPECT_FLOAT_EQ(mine->getPositionX(), 70);
    EXPECT_FLOAT_EQ(mine->getPositionY(), 580);
    EXPECT_FLOAT_EQ(theirs->getPositionY(), 1480);
    EXPECT_FLOAT_EQ(mine->getScale(), 0.75f);
}

// Each pick: the round's slot label and whose pick it is; the picker's slot comes forward and
// the pair goes to its lineup places once the round's second pick is made.
TEST_F(H2hPresentationTest, PickSlotsComeForwardAndGoToTheLineup) {
    FixedDraws draws({2, 0});
    open(deal());
    ASSERT_TRUE(toNextPick());
    EXPECT_EQ(toastLine(*game, Toast::kTagText), "GUARD");
    EXPECT_EQ(toastLine(*game, Toast::kTagText2), "THEIR PICK");
    PlayerCard* houseSlot = game->getSide(false).pickSlots[0];
    PlayerCard* mySlot = game->getSide(true).pickSlots[0];
    // Long enough for the slide to finish, yet short of the 3 s after which the house makes its
    // pick.
    stepFor(1.6);
    EXPECT_FLOAT_EQ(houseSlot->getPositionX(), 210);
    EXPECT_FLOAT_EQ(houseSlot->getPositionY(), 1285);
    EXPECT_FLOAT_EQ(houseSlot->getScale(), 0.6f);
    EXPECT_EQ(houseSlot->getLocalZOrder(), 2);

    ASSERT_TRUE(toNextPick());
    EXPECT_EQ(toastLine(*game, Toast::kTagText2), "YOUR PICK");
    stepFor(1.6);
    EXPECT_FLOAT_EQ(mySlot->getPositionX(), 210);
    EXPECT_FLOAT_EQ(mySlot->getPositionY(), 680);
    // Nobody touches a card, so the user's pick closes when the 12 s run out; 3.1 s more let the
    // pair reach the lineup.
    stepUntil([&] { return !game->isPickOpen(); }, 20);
    stepFor(3.1);
    // Lineup cards are 216 wide whatever the size of the card node. Slot 0 stands two widths left
    // of 540, at 540 - 432 = 108.
    const float cardScale = 216 / mySlot->getContentSize().width;
    EXPECT_FLOAT_EQ(mySlot->getPositionX(), 540 - 2 * 216);
    EXPECT_FLOAT_EQ(mySlot->getPositionY(), 845);
    EXPECT_FLOAT_EQ(houseSlot->getPositionY(), 1233);
    EXPECT_FLOAT_EQ(mySlot->getScale(), cardScale);
    EXPECT_EQ(mySlot->getLocalZOrder(), 0);
    ASSERT_NE(game->findByName("vs0"), nullptr);
    EXPECT_TRUE(game->findByName("vs0")->isVisible());
    EXPECT_FALSE(matchupPanel(true).isVisible());
    EXPECT_FALSE(game->getSide(true).chartPanel->isVisible());
}

TEST_F(H2hPresentationTest, APickSparklesByTheAthletesTier) {
    struct Case {
        int tier;
        const char* particles;
    };
    for (const Case& c : {Case{1, nullptr}, Case{2, nullptr}, Case{3, "particles/2star_animation.plist"},
                          Case{4, "particles/3star_animation.plist"}, Case{5, "particles/3star_animation.plist"}}) {
        SCOPED_TRACE("tier " + std::to_string(c.tier));
        FixedDraws draws({1, 0});
        open(deal({.myTier = PlayerTier{static_cast<std::uint8_t>(c.tier)}}));
        ASSERT_TRUE(toNextPick());
        stepUntil([&] { return !game->isPickOpen(); }, 20);
        const engine::ParticleSystem* found = nullptr;
        for (const engine::Node* child : game->getSide(true).pickSlots[0]->getChildren())
            if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(child)) found = particles;
        // A null file means that no particle system may be attached. The checks below would
        // dereference null in that case, hence the continue.
        if (!c.particles) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getParticleFile(), c.particles);
        EXPECT_FLOAT_EQ(found->getScale(), 1.25f);
        EXPECT_EQ(found->getLocalZOrder(), -1);
    }
}

TEST_F(H2hPresentationTest, TheMatchupPanelIsCentredOnItsMeasuredWidth) {
    FixedDraws draws({1, 0});
    open(deal(), false, true, kMatchups);
    ASSERT_TRUE(toNextPick());
    waitForMyCards();
    touchTrayCard(0);
    engine::Node& panel = matchupPanel(true);
    ASSERT_TRUE(panel.isVisible());
    std::vector<std::string> texts;
    // Running left edge of the next label. With widths of 40, 20 and 60 the labels would stand at
    // 0, 60 and 100, and the row would be 160 wide once the gap after the last label is taken off
    // again.
    float rowWidth = 0;
    for (int tag : {GameScreenH2H::kTagTeam, GameScreenH2H::kTagMarker, GameScreenH2H::kTagOpponent}) {
        auto* label = dynamic_cast<engine::Label*>(panel.getChildByTag(tag));
        ASSERT_NE(label, nullptr);
        texts.push_back(label->getString());
        EXPECT_FLOAT_EQ(label->getPositionX(), rowWidth);
        rowWidth += label->getContentSize().width + 20;
    }
    rowWidth -= 20;
    EXPECT_EQ(texts, (std::vector<std::string>{"NY", "@", "BOS"}));
    auto* time = dynamic_cast<engine::Label*>(panel.getChildByTag(GameScreenH2H::kTagTime));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getString(), "7:30 PM");
    EXPECT_EQ(dynamic_cast<engine::Label*>(panel.getChildByTag(GameScreenH2H::kTagMarker))->getColor(),
              (engine::Color3B{255, 0, 0}));
    EXPECT_FLOAT_EQ(panel.getContentSize().width, rowWidth);
    // The panel's x is its left edge, so half the width is subtracted to centre the row on 690: a
    // width of 160 gives 610.
    EXPECT_FLOAT_EQ(panel.getPositionX(), 690 - rowWidth / 2);
    EXPECT_FLOAT_EQ(panel.getPositionY(), 850);

    // The house's card plays the same game, seen from its team.
    stepUntil([&] { return matchupPanel(false).isVisible(); }, 30);
    EXPECT_FLOAT_EQ(matchupPanel(false).getPositionY(), 1460);
    EXPECT_FLOAT_EQ(matchupPanel(false).getPositionX(), 690 - matchupPanel(false).getContentSize().width / 2);
}

TEST_F(H2hPresentationTest, TheChartDrawsAColumnPerGame) {
    FixedDraws draws({1, 0});
    open(deal(), true);
    engine::Node& chart = *game->getSide(true).chartPanel;
    // Seven games with one not played make six bars. Negative values are measured against 128 and
    // positive ones against 127, so -64 fills 50 percent and 64 about 50.39. A value of 0 still
    // gets 1 percent, in the colour and direction of a gain.
    game->setChart(true, {kMyFirstLot, {played("2026-03-01", -128), played("2026-03-02", 127), played("2026-03-03", 0),
                                        {"2026-03-04", 0, 0}, played("2026-03-05", -64), played("2026-03-06", 64),
                                        played("2026-03-07", 12)}});
    ASSERT_TRUE(chart.isVisible());
    EXPECT_FLOAT_EQ(chart.getPositionX(), 690);
    EXPECT_FLOAT_EQ(chart.getPositionY(), 850 - 60 - chart.getContentSize().height / 2);
    const engine::Label* title = labelWithText(chart, "FANTASY POINTS vs. LEAGUE AVG");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getColor(), (engine::Color3B{130, 130, 130}));
    const engine::Label* notPlayed = labelWithText(chart, "DNP");
    ASSERT_NE(notPlayed, nullptr);
    // Columns are 54 apart from x 77 on, so the fourth game is at 77 + 162 = 239.
    EXPECT_FLOAT_EQ(notPlayed->getPositionX(), 77 + 54 * 3);

    struct Bar {
        float percent;
        float rotation;
        engine::Color3B colour;
    };
    const engine::Color3B green{0, 255, 0};
    const engine::Color3B red{255, 0, 0};
    const std::vector<Bar> expected{{100, 90, red}, {100, 270, green}, {1, 270, green},
                                    {50, 90, red},  {100.0f * 64 / 127, 270, green}, {100.0f * 12 / 127, 270, green}};
    const auto bars = barsOf(chart);
    ASSERT_EQ(bars.size(), expected.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE("bar " + std::to_string(i));
        EXPECT_NEAR(bars[i]->getPercent(), expected[i].percent, 1e-3);
        EXPECT_FLOAT_EQ(bars[i]->getRotation(), expected[i].rotation);
        EXPECT_EQ(bars[i]->getColor(), expected[i].colour);
    }
    // The sixth bar belongs to the seventh game: 77 + 54 * 6 = 401. The game not played keeps its
    // column.
    EXPECT_FLOAT_EQ(bars.back()->getPositionX(), 401);

    game->setChart(false, game->lotPerformances(game->getSide(false).hand[0].athlete));
    EXPECT_NE(labelWithText(*game->getSide(false).chartPanel, "NO GAMES PLAYED"), nullptr);
    EXPECT_EQ(barsOf(*game->getSide(false).chartPanel).size(), 0u);
}

TEST_F(H2hPresentationTest, AJiggleTurnsBothWaysAndComesBackStraight) {
    // A null node has to be accepted without a crash; this call runs before a game is open.
    GameScreenH2H::animateObjectJiggle(nullptr);
    FixedDraws draws({1, 0});
    open(deal(), true);
    engine::Node* card = game->getSide(true).tray[0];
    GameScreenH2H::animateObjectJiggle(card);
    // Samples at 0.05, 0.15 and 0.65 s: near one extreme, near the other, and at rest. The half
    // degree of slack allows for samples that miss the exact peak.
    engine.advance(0.05);
    EXPECT_NEAR(card->getRotation(), -5, 0.5);
    engine.advance(0.1);
    EXPECT_NEAR(card->getRotation(), 5, 0.5);
    engine.advance(0.5);
    EXPECT_NEAR(card->getRotation(), 0, 1e-3);
}

// Pictures of the game's moments, written to the gallery for a look.
TEST_F(H2hPresentationTest, Gallery) {
    LotPerformances charts;
    // These are the lots that end up on show: the user touches slot 0, and the draw of 1 makes the
    // house take slot 1.
    for (std::int32_t lot : {kMyFirstLot, kRivalFirstLot + 1})
        charts[lot] = {played("2026-03-01", -40), played("2026-03-02", 90), {"2026-03-03", 0, 0},
                       played("2026-03-04", 20), played("2026-03-05", 127)};
    FixedDraws draws({1, 1});
    open(deal({.myTier = PlayerTier{4}, .rivalTier = PlayerTier{3}}), false, true, kMatchups, charts);
    stepFor(0.5);
    // The directory macro must expand to a string literal, since it is joined to the file name at
    // compile time.
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/h2h_waiting.png", {0.5f}));
    // 5.7 s after opening the toss is under way, about 3 s in, and the coin has not yet come to
    // rest.
    stepFor(2 + 3.2);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/h2h_coin_toss.png", {0.5f}));
    ASSERT_TRUE(toNextPick());
    waitForMyCards();
    touchTrayCard(0);
    stepFor(1.6);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/h2h_pick.png", {0.5f}));
    touchSet();
    playToEnd();
    // Past "MATCHUPS SET!".
    stepFor(7);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/h2h_lineups.png", {0.5f}));
}
