// The score step: both sides' bars and counters, the stars of high-level picks, the bonus line
// and the three bonus marks.
#include <string>

#include "contest/contest_widgets.hpp"
#include "contest/results.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"

using namespace contest_widgets;

namespace {

constexpr float kBlockY = 1120;
constexpr float kNameSize = 55;
constexpr float kCounterSize = 120;
constexpr float kBonusSize = 50;
constexpr float kBonusY = 680;
constexpr float kMarksY = 560;
// The three marks stand at x 347.5, 540 and 732.5.
constexpr float kFirstMarkX = 347.5f;
constexpr float kMarkSpacing = 192.5f;
constexpr float kPopDelay = 1.0f;
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.2f;
constexpr float kStarSpacing = 15;
constexpr float kStarInterval = 0.2f;
constexpr float kStarsAbove = 45;
constexpr float kBarTurn = 270;
// Bar steps of half a percent: a full bar is 50 points.
constexpr int kStepsPerPoint = 4;
constexpr float kPercentPerStep = 0.5f;
constexpr float kTallySeconds = 1.0f;
constexpr int kSilverGroup = 2;
const std::string kSilverStar = "postauction_star_silver.png";
const std::string kGoldStar = "postauction_star_gold.png";

// Shows the hidden node after the delay, shrinking it from a little larger to its size.
void popIn(engine::Node& node, float delay) {
    // The node always ends at scale 1, so this does not suit one that needs another size. Its
    // position is left alone.
    node.setVisible(false);
    node.setScale(kPopScale);
    node.runAction(engine::sequence({engine::delayTime(delay), engine::show(), engine::scaleTo(kPopSeconds, 1.0f)}));
}

// The bar and the counter climb together in score x 4 steps spread over one second; the
// counter ends on the exact score. A score of 0 leaves both at zero.
void runTally(engine::LoadingBar& bar, engine::Label& counter, int score) {
    const int steps = score * kStepsPerPoint;
    // Also keeps the division by steps below from meeting a zero.
    if (steps <= 0) return;
    // Shared, so that copies of the callback keep counting on the same number.
    auto step = std::make_shared<int>(0);
    // Holds references to both nodes while the action runs on the bar, so the counter must live as
    // long as the bar does. Both are children of the same score block.
    auto advance = [&bar, &counter, step, steps, score] {
        const int done = ++*step;
        bar.setPercent(static_cast<float>(done) * kPercentPerStep);
        // A score of 15 takes 60 steps of 1/60 second: steps 1 to 3 show 0, step 4 shows 1, step
        // 60 shows 15 with the bar at 30 percent.
        counter.setString(std::to_string(done == steps ? score : done / kStepsPerPoint));
    };
    bar.runAction(engine::repeat(
        engine::sequence({engine::delayTime(kTallySeconds / static_cast<float>(steps)), engine::callFunc(advance)}),
        static_cast<unsigned>(steps)));
}

}  // namespace

void Results::buildScores() {
    engine::Node* panel = stepPanels[0];
    // addBonusLine uses this panel unchecked and relies on this test.
    if (!panel) return;
    addNextButton(*panel, ResultsStep::LINEUPS);
    // Without the block picture the scores are left out, but the bonus line and the marks still
    // appear.
    if (engine::Sprite* block = addSprite(*panel, "postauction_block.png", {visibleSize.width / 2, kBlockY})) {
        for (std::size_t side = 0; side < outcome.sides.size(); ++side) addScoreBlock(*block, side);
    }
    addBonusLine();
}

void Results::addScoreBlock(engine::Node& block, std::size_t side) {
    const engine::Size& size = block.getContentSize();
    // The middle of each half: a quarter of the width for side 0, three quarters for side 1.
    const float x = size.width * (0.25f + 0.5f * static_cast<float>(side));
    engine::Node* scoreBlock = engine::Node::create();
    if (!scoreBlock) return;
    scoreBlock->setName("scoreBlock" + std::to_string(side));
    block.addChild(scoreBlock);
    const ResultsSide& shown = outcome.sides[side];
    if (engine::Label* name = addLabel(*scoreBlock, side == 0 ? "YOU" : shown.userName, kHelveticaFont, kNameSize,
                                       {x, size.height - kNameSize}))
        name->setName("name");
    engine::LoadingBar* bar = engine::LoadingBar::create("postauction_bar.png", 0);
    if (bar) {
        bar->setName("bar");
        bar->setRotation(kBarTurn);
        bar->setPosition(x, size.height / 2);
        scoreBlock->addChild(bar);
    }
    engine::Label* counter = addLabel(*scoreBlock, "0", kAgencyFont, kCounterSize, {x, kCounterSize / 2});
    if (counter) counter->setName("score");
    addSprite(*scoreBlock, "postauction_star.png", {x + kCounterSize, kCounterSize / 2});
    // The tally writes to both nodes, so it runs only if both exist; otherwise the one that does
    // stays at zero.
    if (bar && counter) runTally(*bar, *counter, shown.score);
    addStars(*scoreBlock, side, {x, size.height + kStarsAbove});
}

void Results::addStars(engine::Node& block, std::size_t side, const engine::Vec2& above) {
    const std::vector<CardTier>& stars = outcome.sides[side].stars;
    const float x = above.x;
    const float top = above.y;
    // Centres the row over the score: three stars stand at x - 15, x and x + 15. With no stars the
    // loop does not run and this value is not used.
    const float first = x - kStarSpacing * static_cast<float>(stars.size() - 1) / 2;
    for (std::size_t n = 0; n < stars.size(); ++n) {
        // Bronze does not get here because stars start at level 6, so everything other than silver
        // shares the gold picture.
        const std::string& picture = static_cast<int>(stars[n]) == kSilverGroup ? kSilverStar : kGoldStar;
        engine::Sprite* star = addSprite(block, picture, {first + kStarSpacing * static_cast<float>(n), top});
        if (!star) continue;
        star->setName("star");
        // One after another: the first star appears after 0.2 seconds, the second after 0.4.
        popIn(*star, kStarInterval * static_cast<float>(n + 1));
    }
}

void Results::addBonusLine() {
    engine::Node& panel = *stepPanels[0];
    if (engine::Label* line =
            addLabel(panel, outcome.bonusLine, kAgencyFont, kBonusSize, {visibleSize.width / 2, kBonusY})) {
        line->setName("bonusLine");
        // The delay equals the length of the tally, so the line appears as the counters reach
        // their final scores.
        popIn(*line, kPopDelay);
    }
    for (int i = 0; i < ResultsOutcome::kMarks; ++i) {
        const engine::Vec2 at{kFirstMarkX + kMarkSpacing * static_cast<float>(i), kMarksY};
        if (engine::Sprite* mark = addSprite(panel, outcome.marks[i], at)) mark->setName("mark" + std::to_string(i));
        // With no new mark the optional is empty and differs from every i, so nothing is added.
        if (outcome.newMark != i) continue;
        // Laid over the mark already there, which stays visible until the new one pops in. With
        // progress 1 the unchecked slot 1 is seen first and then gains its check.
        if (engine::Sprite* mark = addSprite(panel, outcome.newMarkPicture, at, 1)) {
            mark->setName("newMark");
            popIn(*mark, kPopDelay);
        }
    }
}
