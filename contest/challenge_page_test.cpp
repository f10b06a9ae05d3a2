/*
 * Drives the challenge page of a lineup through its nodes and checks what it locks, compares, asks
 * and opens. A test sets the wallet and the scripted reply through challengePage, swipes to a
 * level and taps the buy-in. It then looks either for a dialog, with the lineup still the current
 * layer, or for the screen that took its place. Entering a contest frees the lineup, so a pointer
 * to it is good only while it is current.
 */
#include <gtest/gtest.h>

#include "contest/game_screen_h2h.hpp"
#include "contest/game_screen_tutorial.hpp"
#include "contest/matchmaking.hpp"
#include "contest/preselection_test_support.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/setting.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

using namespace lineup_test;

// The keys differ only in style: head-to-head enters GameScreenH2H directly, while exhibition goes
// through Matchmaking.
const MatchmakeKey kChallenge{812, GAME_STYLE_HEAD_TO_HEAD, 0};
const MatchmakeKey kExhibition{812, GAME_STYLE_EXHIBITION, 0};

// A null node counts as hidden, so a missing node and an invisible one give the same answer.
bool visible(const engine::Node* node) { return node && node->isVisible(); }

std::string dialogLine(engine::Node& dialog, CustDialogBox::Tag tag) {
    auto* label = dynamic_cast<engine::Label*>(engine::test::findByTagPath(&dialog, {CustDialogBox::kTagBackdrop, tag}));
    return label ? label->getString() : "<none>";
}

// The challenge page of a lineup built with the wallet's trophies and coins.
class ChallengeTest : public LineupTest {
protected:
    // Reaches the page by flipping the visibility of the two page nodes, not by tapping through
    // the lineup. A reply without cards gets guards 1 and 2 with their lots as upcoming; its wins
    // and bonus slot stay as the test set them.
    Preselection* challengePage(const MatchmakeKey& key, std::int32_t trophies, std::int32_t coins, Reply reply = {}) {
        Global::rws[RewardType::TROPHIES] = trophies;
        Global::rws[RewardType::COINS] = coins;
        if (reply.cards.empty()) {
            reply.cards = cardsAt(PlayerPosition::GUARD, 1, 2);
            reply.upcoming = lotsOf(lotIdsOf(reply.cards));
        }
        Preselection* lineup = showLineup(key, reply);
        named(*lineup, "lineupPage")->setVisible(false);
        named(*lineup, "challengePage")->setVisible(true);
        return lineup;
    }
    // Swipes to the level and lets a frame pass.
    void showLevel(Preselection& lineup, int level) {
        dynamic_cast<engine::PageView&>(*named(lineup, "levels")).setCurrentPageIndex(level);
        engine.stepFrames(1);
    }
    // The button is looked up on the lineup, not on a level, so the level must be showing before
    // the tap. If the entry goes through at once, the lineup may already be freed on return.
    void buyIn(Preselection& lineup, int level) {
        showLevel(lineup, level);
        tapOn(*named(lineup, "buyIn"));
        engine.stepFrames(1);
    }
    // Also checks that the block agrees with itself: a locked level shows its lock and text and
    // hides the first mark, an open one does the reverse. A missing block fails the test and reads
    // as open.
    static bool locked(Preselection& lineup, int level) {
        engine::Node* block = named(lineup, "level" + std::to_string(level));
        EXPECT_NE(block, nullptr);
        if (!block) return false;
        const bool lock = visible(block->findByName("lock"));
        EXPECT_EQ(visible(block->findByName("lockedText")), lock);
        EXPECT_EQ(visible(block->findByName("mark0")), !lock);
        return lock;
    }
    static std::string buyInText(Preselection& lineup) {
        auto* label = dynamic_cast<engine::Label*>(named(lineup, "buyIn")->getChildren().at(0));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(ChallengeTest, TrophiesUnlockLevelsFromTheThresholdBeforeThem) {
    struct Case {
        std::int32_t trophies;
        std::vector<bool> lockedFromRookie;
    };
    // Level 1 opens at 40 and level 2 at 150, so 39 and 40 test both sides of a threshold. Level 0
    // stays open even at -5 trophies. The short lists cover the first four levels, the one for
    // 30000 all eleven.
    const Case cases[] = {
        {-5, {false, true, true, true}},
        {0, {false, true, true, true}},
        {39, {false, true, true, true}},
        {40, {false, false, true, true}},
        {150, {false, false, false, true}},
        {30000, {false, false, false, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        Preselection* lineup = challengePage(kChallenge, c.trophies, 0);
        for (std::size_t level = 0; level < c.lockedFromRookie.size(); ++level)
            EXPECT_EQ(locked(*lineup, static_cast<int>(level)), c.lockedFromRookie[level])
                << c.trophies << " trophies, level " << level;
    }
    // The lineup left by the loop has 30000 trophies and nothing locked, so the texts need a new
    // one.
    Preselection* lineup = challengePage(kChallenge, 39, 0);
    EXPECT_TRUE(findLabel(*named(*lineup, "level1"), "40 TROPHIES TO UNLOCK"));
    EXPECT_TRUE(findLabel(*named(*lineup, "level2"), "150 TROPHIES TO UNLOCK"));
}

TEST_F(ChallengeTest, ALockedLevelNamesItsThresholdAndEntersNothing) {
    Preselection* lineup = challengePage(kChallenge, 39, 1000);
    buyIn(*lineup, 1);
    engine::Node* dialog = named(*lineup, "unlockDialog");
    ASSERT_TRUE(visible(dialog));
    EXPECT_EQ(dialogLine(*dialog, CustDialogBox::kTagLine1), "EARN 40 TROPHIES TO UNLOCK!");
    EXPECT_EQ(dialogLine(*dialog, CustDialogBox::kTagLine2), "KEEP PUTTING IN WORK!");
    // The lineup still being the current layer shows that the tap entered nothing, although 1000
    // coins would have covered the buy-in of 20.
    EXPECT_EQ(Global::getNetworkedLayer(), lineup);
}

TEST_F(ChallengeTest, TheBuyInMustBeCoveredByTheWalletsCoins) {
    // 1000 trophies open the level, so only the coins can stop the entry: 19 is one short of the
    // 20 it costs.
    Preselection* lineup = challengePage(kChallenge, 1000, 19);
    buyIn(*lineup, 1);
    EXPECT_EQ(lineup->getChallengeLevel(), UserRank::SEMI_PRO);
    EXPECT_EQ(buyInText(*lineup), "20");
    EXPECT_TRUE(visible(named(*lineup, "insufficientFundsDialog")));
    EXPECT_EQ(Global::getNetworkedLayer(), lineup);

    // The same lineup is used again, so the dialog is closed first. Level 0 is then entered with
    // the same 19 coins.
    static_cast<CustDialogBox*>(named(*lineup, "insufficientFundsDialog"))->setVisibleDialogBox(false);
    buyIn(*lineup, 0);
    auto* game = waitFor<GameScreenH2H>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->level, UserRank::ROOKIE);
    EXPECT_TRUE(game->bonusEligible);
    EXPECT_EQ(Setting::get(Setting::kLastChallenge), 0);
    EXPECT_EQ(Global::rws[RewardType::COINS], 19) << "the page only compares";
}

// Full bonus slots ask first only when this entry could complete the third winning lineup.
TEST_F(ChallengeTest, FullBonusSlotsAskFirstAtTwoWins) {
    struct Case {
        std::int32_t wins;
        bool slotFree;
        bool asks;
    };
    // Only two wins with no free slot ask, because one more win would make three. One win would
    // lead to two at most, and a free slot leaves room for the pack.
    for (const Case& c : {Case{2, false, true}, Case{1, false, false}, Case{2, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.wins) + " wins, slot free " + std::to_string(c.slotFree));
        Reply reply;
        reply.levelWins = {{UserRank::PRO, c.wins}};
        reply.bonusSlotFree = c.slotFree;
        Preselection* lineup = challengePage(kChallenge, 1000, 1000, reply);
        buyIn(*lineup, 2);
        // Entering at once replaces (and frees) the lineup.
        const bool stayed = Global::getNetworkedLayer() == lineup;
        EXPECT_EQ(stayed, c.asks);
        // Only in this branch is the lineup known to be alive; otherwise the pointer may be
        // compared but not followed.
        if (stayed) {
            engine::Node* dialog = named(*lineup, "bonusSlotsDialog");
            ASSERT_TRUE(visible(dialog));
            EXPECT_EQ(dialogLine(*dialog, CustDialogBox::kTagLine1), "BONUS CARD PACK SLOTS FULL!");
            EXPECT_EQ(dialogLine(*dialog, CustDialogBox::kTagLine2), "CLEAR A SLOT TO EARN A PACK");
            tapOn(*engine::test::findByTagPath(dialog, {CustDialogBox::kTagBackdrop, CustDialogBox::kTagRightButton}));
        }
        auto* game = waitFor<GameScreenH2H>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->key.eventId, kChallenge.eventId);
        EXPECT_EQ(game->level, UserRank::PRO);
        // Going on with the dialog's right button gives up the bonus, so the game is eligible
        // exactly when nothing was asked.
        EXPECT_EQ(game->bonusEligible, !c.asks);
        EXPECT_EQ(game->bonusWins, c.wins);
        EXPECT_EQ(Setting::get(Setting::kLastChallenge), 2);
    }
}

TEST_F(ChallengeTest, ProgressMarksShowTheLevelsWins) {
    Reply reply;
    reply.levelWins = {{UserRank::ROOKIE, 1}, {UserRank::SEMI_PRO, 2}};
    Preselection* lineup = challengePage(kChallenge, 1000, 0, reply);
    // Joins the three picture names in order with a space after each, which is why the expected
    // texts end in a space.
    const auto marks = [&](int level) {
        engine::Node* block = named(*lineup, "level" + std::to_string(level));
        std::string names;
        for (int i = 0; i < 3; ++i)
            names += dynamic_cast<engine::Sprite&>(*block->findByName("mark" + std::to_string(i))).getPictureName() + " ";
        return names;
    };
    EXPECT_EQ(marks(0), "predraft_select_indicator_check.png predraft_select_indicator_uncheck.png "
                        "predraft_select_indicator_pack.png ");
    EXPECT_EQ(marks(1), "predraft_select_indicator_check.png predraft_select_indicator_check.png "
                        "predraft_select_indicator_pack.png ");
    // PRO is not in the reply's wins and shows as none won. The third mark is the pack picture
    // whatever the count.
    EXPECT_EQ(marks(2), "predraft_select_indicator_uncheck.png predraft_select_indicator_uncheck.png "
                        "predraft_select_indicator_pack.png ");
}

TEST_F(ChallengeTest, TheLastLevelEnteredOpensFirst) {
    // Written before the lineup is made, and no swipe follows, so the level shown can come only
    // from the setting.
    Setting::set(Setting::kLastChallenge, 3);
    Preselection* lineup = challengePage(kChallenge, 1000, 0);
    engine.stepFrames(1);
    EXPECT_EQ(lineup->getChallengeLevel(), UserRank::ALL_PRO);
    EXPECT_EQ(buyInText(*lineup), "100");
}

TEST_F(ChallengeTest, ALiveContestJoinsMatchmakingWithTheSlotsCards) {
    Preselection* lineup = challengePage(kExhibition, 1000, 1000);
    // Slots 0 and 2 are filled with a gap between them. The request must carry just the two card
    // ids, with nothing for the empty slot.
    lineup->placeCardInSlot(0, lineup->getEligibleCards().at(0), false, false);
    lineup->placeCardInSlot(2, lineup->getEligibleCards().at(1), false, false);
    buyIn(*lineup, 1);
    auto* matchmaking = waitFor<Matchmaking>();
    ASSERT_NE(matchmaking, nullptr);
    EXPECT_EQ(matchmaking->key.style, GAME_STYLE_EXHIBITION);
    const auto sent = matchmakeRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->level, UserRank::SEMI_PRO);
    EXPECT_EQ(sent->cardIds, (IdSet{1, 2}));
    EXPECT_TRUE(sent->freeAgentIds.empty());
}

TEST_F(ChallengeTest, BackReturnsToThePreGameLineupOfAnOfflineGame) {
    for (const MatchmakeKey& key : {kChallenge, kExhibition}) {
        Preselection* lineup = challengePage(key, 0, 0);
        tapOn(*named(*lineup, "challengeBack"));
        EXPECT_FALSE(visible(named(*lineup, "challengePage")));
        // With the exhibition key both pages end up hidden, while the lineup remains the current
        // layer.
        EXPECT_EQ(visible(named(*lineup, "lineupPage")), key.style == GAME_STYLE_HEAD_TO_HEAD);
        EXPECT_EQ(Global::getNetworkedLayer(), lineup);
    }
}

TEST_F(ChallengeTest, PictureOfTheChallengePage) {
    Setting::set(Setting::kLastChallenge, 1);
    Reply reply;
    reply.levelWins = {{UserRank::SEMI_PRO, 1}};
    // 120 trophies lie between the thresholds 40 and 150, so the first picture has level 1 open
    // with one win and the second has level 2 locked. The test checks that saving succeeds, not
    // what the pictures contain.
    Preselection* lineup = challengePage(kChallenge, 120, 500, reply);
    engine.stepFrames(2);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/lineup_challenge.png", {0.5f}));
    showLevel(*lineup, 2);
    engine.stepFrames(2);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/lineup_challenge_locked.png", {0.5f}));
}

}  // namespace
