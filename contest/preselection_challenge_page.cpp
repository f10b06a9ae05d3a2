// The challenge page: one block per level, the buy-in and the entry rules.
#include "contest/challenge_rules.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/preselection.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "ui/cust_dialog_box.hpp"

using namespace contest_widgets;
using namespace challenge_rules;

namespace {

constexpr int kChallengePageZ = 1;
constexpr float kMenuOverlayTop = 1600;
constexpr float kTitleY = 1325;
constexpr float kTitleSize = 55;
constexpr float kLevelsHeight = 1200;
constexpr float kLevelsY = 400;
const engine::Vec2 kLevelsIndicatorAt{0.5f, 0.015f};
constexpr float kBuyInY = 180;
const engine::Vec2 kBuyInLabelAt{350, 65};
constexpr float kBuyInSize = 55;

constexpr float kBlockTextSize = 40;
// The Dy values are offsets from the block's middle, while the positions below are measured from
// its lower left corner.
constexpr float kBonusTextDy = -310;
constexpr float kMarksDy = -400;
constexpr int kMarkCount = 3;
const engine::Vec2 kTrophiesWonAt{340, 548};
const engine::Vec2 kTrophiesLostAt{590, 548};
constexpr float kCoinsWonY = 342;
constexpr float kCoinsWonSize = 60;
constexpr float kCoinIconGap = 5;
constexpr float kCoinIconY = 355;
constexpr float kCoinIconScale = 0.6f;

}  // namespace

// Builds the page once and hidden; showChallengePage reveals it. The container must exist by then.
void Preselection::addChallengePage() {
    challengePage = engine::Layer::create();
    if (!challengePage) return;
    challengePage->setName("challengePage");
    challengePage->setVisible(false);
    container->addChild(challengePage, kChallengePageZ);
    // Keeps touches on this page from reaching the slots and buttons beneath it.
    addTouchBlocker(*challengePage, "homescreen_background.png", 0);
    if (engine::Sprite* overlay =
            addSprite(*challengePage, "homescreen_menuoverlay.jpg", {visibleSize.width / 2, kMenuOverlayTop})) {
        overlay->setAnchorPoint({0.5f, 1.0f});
        addLabel(*overlay, "SELECT CHALLENGE LEVEL", kHelveticaFont, kTitleSize,
                 {overlay->getContentSize().width / 2, kTitleY});
    }
    if (engine::Button* back =
            addButton(*challengePage, samePicture("back_button.png"), kBackButtonAt, 0, [this] { challengeBack(); }))
        back->setName("challengeBack");

    levelPages = addPageView(*challengePage, {visibleSize.width, kLevelsHeight}, {0, kLevelsY}, kLevelsIndicatorAt);
    if (levelPages) {
        levelPages->setName("levels");
        // Added in rising order so that a page's index equals its level number. showChallengeLevel
        // and the saved level both rely on this.
        for (int level = 0; level < kLevelCount; ++level) addLevelBlock(static_cast<UserRank>(level));
        // Opens at the level last entered, which enterChallenge stores.
        levelPages->setCurrentPageIndex(static_cast<int>(levelAt(Setting::get(Setting::kLastChallenge))));
    }

    engine::Button* buyIn = addButton(*challengePage, {"challenge_buyin.png", "", ""}, {visibleSize.width / 2, kBuyInY}, 0,
                                      [this] { buyInPressed(); });
    if (buyIn) {
        buyIn->setName("buyIn");
        buyInLabel = addLabel(*buyIn, "", kHelveticaFont, kBuyInSize, kBuyInLabelAt);
        // Anchored at its left edge, so the amount starts at the same place however many digits it
        // has.
        if (buyInLabel) buyInLabel->setAnchorPoint({0, 0.5f});
    }
    // Fills in the price for the first page now instead of waiting for the first update.
    showChallengeLevel();
}

void Preselection::addLevelBlock(UserRank level) {
    engine::Node* page = engine::Node::create();
    if (!page) return;
    // The page joins the view before its content is made, so a block that fails leaves an empty
    // page and the later levels keep their index.
    levelPages->addPage(page);
    const auto index = static_cast<std::size_t>(level);
    engine::Button* block = addButton(*page, samePicture(Tex::kChallengeLevelBlocks[index]),
                                      {visibleSize.width / 2, kLevelsHeight / 2}, 0, nullptr);
    if (!block) return;
    block->setName("level" + std::to_string(index));
    const engine::Size size = block->getContentSize();
    // Fixed when the block is built; buyInPressed asks the wallet again, so a press goes by the
    // current trophies.
    const bool unlocked = isUnlocked(level, walletAmount(RewardType::TROPHIES));
    const std::int32_t wins = levelWins[level];

    if (engine::Label* bonus = addLabel(*block, "SET 3 WINNING LINEUPS FOR A BONUS PACK", kAgencyFont, kBlockTextSize,
                                        {size.width / 2, size.height / 2 + kBonusTextDy}))
        bonus->setVisible(unlocked);
    // The last mark is the pack whatever the wins, and only the two before it can be ticked: 1 win
    // shows check, uncheck, pack, and 2 wins show check, check, pack. They stand at a quarter,
    // half and three quarters of the width.
    for (int i = 0; i < kMarkCount; ++i) {
        const char* mark = i == kMarkCount - 1 ? "predraft_select_indicator_pack.png"
                           : i < wins          ? "predraft_select_indicator_check.png"
                                               : "predraft_select_indicator_uncheck.png";
        if (engine::Sprite* sprite = addSprite(*block, mark, {size.width * static_cast<float>(i + 1) / 4,
                                                              size.height / 2 + kMarksDy})) {
            sprite->setName("mark" + std::to_string(i));
            sprite->setVisible(unlocked);
        }
    }
    // Takes the same height as the marks; the two never overlap because their visibility is
    // opposite.
    if (engine::Label* locked = addLabel(*block, std::to_string(unlockThreshold(level)) + " TROPHIES TO UNLOCK",
                                         kAgencyFont, kBlockTextSize, {size.width / 2, size.height / 2 + kMarksDy})) {
        locked->setName("lockedText");
        locked->setColor(engine::kColorGray);
        locked->setVisible(!unlocked);
    }
    addLabel(*block, std::to_string(lookup(kTrophiesWon, level)), kHelveticaFont, kBlockTextSize, kTrophiesWonAt);
    addLabel(*block, std::to_string(lookup(kTrophiesLost, level)), kHelveticaFont, kBlockTextSize, kTrophiesLostAt);
    if (engine::Label* coins = addLabel(*block, Util::getFormattedAmtStr(lookup(kCoinsWon, level)), kHelveticaFont,
                                        kCoinsWonSize, {size.width / 2, kCoinsWonY})) {
        // The icon follows the text's width: on a block 600 wide with a label 200 wide, the
        // label's left edge is at 200 and the icon's right edge, its anchor, at 195.
        const float leftEdge = coins->getPosition().x - coins->getContentSize().width / 2;
        if (engine::Sprite* coin =
                addSprite(*block, lookup(Tex::kRewardIcons, RewardType::COINS), {leftEdge - kCoinIconGap, kCoinIconY})) {
            coin->setAnchorPoint({1.0f, 0.5f});
            coin->setScale(kCoinIconScale);
        }
    }
    if (engine::Sprite* lock = addSprite(*block, "predraft_select_lock.png", {size.width / 2, size.height / 2})) {
        lock->setName("lock");
        lock->setVisible(!unlocked);
    }
}

void Preselection::showChallengeLevel() {
    if (!levelPages) return;
    // Keeps the member equal to the page shown, so buyInPressed charges the level the user sees.
    challengeLevel = levelAt(levelPages->getCurrentPageIndex());
    if (buyInLabel) buyInLabel->setString(Util::getFormattedAmtStr(buyInCoins(challengeLevel)));
}

// The checks run in a fixed order, trophies, then coins, then the bonus slots, and the first one
// that fails decides which dialog appears. Coins are only compared here, not taken.
void Preselection::buyInPressed() {
    Util::soundEffect(kSoundEnter);
    // A copy, so that the bonus dialog's callback keeps the level that was pressed even if
    // challengeLevel changes while it is open.
    const UserRank level = challengeLevel;
    if (!isUnlocked(level, walletAmount(RewardType::TROPHIES))) {
        if (!unlockDialog) return;
        unlockDialog->setDialogBox("EARN " + std::to_string(unlockThreshold(level)) + " TROPHIES TO UNLOCK!",
                                   "KEEP PUTTING IN WORK!", "OK", "", CustDialogBox::kModeOneButton);
        unlockDialog->setVisibleDialogBox(true);
        return;
    }
    // Holding exactly the price is enough.
    if (walletAmount(RewardType::COINS) < buyInCoins(level)) {
        showInsufficientFunds();
        return;
    }
    const std::int32_t wins = levelWins[level];
    // The question matters only at 2 wins, when the next win would complete the three for a pack,
    // and only if no slot is free for it. With 0 or 1 wins, or a free slot, entry goes on with the
    // bonus allowed, as it does if the dialog could not be made.
    if (bonusSlotFree || wins != 2 || !bonusSlotsDialog) {
        enterChallenge(level, true, wins);
        return;
    }
    bonusSlotsDialog->setDialogBox("BONUS CARD PACK SLOTS FULL!", "CLEAR A SLOT TO EARN A PACK", "CANCEL", "ENTER",
                                   CustDialogBox::kModeTwoButtons);
    // Entering anyway is allowed, but with the bonus given up. The callback is set anew each time,
    // since it holds this press's level and wins.
    bonusSlotsDialog->secondCallback = [this, level, wins] { enterChallenge(level, false, wins); };
    bonusSlotsDialog->setVisibleDialogBox(true);
}

void Preselection::enterChallenge(UserRank level, bool bonusEligible, std::int32_t wins) {
    // Stored before the scene changes, so that the next challenge page opens at this level.
    Setting::set(Setting::kLastChallenge, static_cast<std::int32_t>(level));
    joinEvent(level, bonusEligible, wins);
}

void Preselection::challengeBack() {
    Util::soundNavBack();
    if (challengePage) challengePage->setVisible(false);
    // showChallengePage hid the lineup page, so offline pick games need it back; for live contests
    // hiding the challenge page is enough.
    if (isOfflinePickGame(key.style) && lineupPage) lineupPage->setVisible(true);
}
