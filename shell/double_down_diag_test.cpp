/*
 * Drives the double-down dialog through a running engine: its layout, its texts, its wallet check,
 * its touch handling and the bet it sends. The fixture puts a full-screen button beneath the
 * dialog and counts the taps that reach it, so letting a touch through or taking it becomes a
 * number to compare. Each test sets the global wallet before it fills the dialog, because the
 * confirm button and the price colour are settled from the wallet at that moment. The sending test
 * also needs a connected loopback session and the game's id in the dialog's tag before the tap.
 */
#include "shell/double_down_diag.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "engine/render/scene_renderer.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/shell_screen_test_support.hpp"

namespace {

using Tag = DoubleDownDiag::Tag;

// The price takes this colour when the wallet holds fewer coins than the bet.
constexpr engine::Color3B kShortColour{234, 44, 4};
// Both points serve as the expected button positions and as the places to tap, so a moved button
// fails the layout test as well as the touch tests.
const engine::Vec2 kConfirmAt{540, 555};
const engine::Vec2 kCloseAt{890, 1140};

// The dialog over a full-screen button, so that a touch it lets through shows.
class DoubleDownDiagTest : public ShellScreenTest {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the tests may use the dialog
    // without checking it for null.
    void SetUp() override {
        engine::Scene* scene = engine.runScene();
        underneath = engine::Button::create();
        underneath->setContentSize({1080, 1920});
        underneath->setPosition(540, 960);
        underneath->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) ++tapsUnderneath;
        });
        scene->addChild(underneath);
        dialog = DoubleDownDiag::create();
        ASSERT_NE(dialog, nullptr);
        // The highest possible order puts the dialog above the full-screen button, which the touch
        // counts depend on.
        scene->addChild(dialog, INT_MAX);
        engine.stepFrames(1);
    }

    // The lookup takes two steps because the buttons and the spinner are children of the backdrop,
    // not of the dialog itself.
    engine::Node* part(Tag tag) const { return dialog->getChildByTag(DoubleDownDiag::kTagBackdrop)->getChildByTag(tag); }
    engine::Button* confirm() const { return dynamic_cast<engine::Button*>(part(DoubleDownDiag::kTagConfirm)); }
    // For pieces that are found by name instead of by one of the dialog's tags, such as the win
    // line.
    engine::Node* backdropChildNamed(const std::string& name) const {
        return dialog->getChildByTag(DoubleDownDiag::kTagBackdrop)->getChildByName(name);
    }
    // Filling the texts leaves the visibility alone, so showing is a separate step. The wallet has
    // to be set before this call.
    void show(int bet) {
        dialog->setDialogBox(bet);
        dialog->setVisible(true);
    }

    engine::Button* underneath = nullptr;
    DoubleDownDiag* dialog = nullptr;
    int tapsUnderneath = 0;
};

// Pieces of a row, left to right without overlap, centred on the row's position.
void expectRowInOrder(const engine::Node& row, float centreX) {
    // Starts far to the left so that the first piece passes whatever its position. Pieces may
    // touch, since an edge equal to the previous one is accepted.
    float lastRight = -1e9f;
    for (const engine::Node* piece : row.getChildren()) {
        const engine::Rect box = piece->getBoundingBox();
        EXPECT_GE(box.getMinX(), lastRight);
        lastRight = box.getMaxX();
    }
    // A position at the centre with an anchor of one half keeps the row centred however wide its
    // texts grow.
    EXPECT_FLOAT_EQ(row.getPositionX(), centreX);
    EXPECT_FLOAT_EQ(row.getAnchorPoint().x, 0.5f);
}

TEST_F(DoubleDownDiagTest, BuildsHiddenWithTheOfferLinesAndBothButtonsInPlace) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->confirmCallback);
    auto* backdrop = dynamic_cast<engine::Sprite*>(dialog->getChildByTag(DoubleDownDiag::kTagBackdrop));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getPictureName(), "dialog_BG_overlay.png");
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(540, 960));

    engine::Node* winLine = backdropChildNamed("winLine");
    ASSERT_NE(winLine, nullptr);
    EXPECT_FLOAT_EQ(winLine->getPositionY(), 900);
    ASSERT_EQ(winLine->getChildrenCount(), 3u);
    EXPECT_EQ(dynamic_cast<engine::Label*>(winLine->getChildren()[0])->getString(), "WIN AN EXTRA");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(winLine->getChildren()[1])->getPictureName(), "ticket_mini.png");
    EXPECT_EQ(winLine->getChildren()[2], dialog->amountLabel);
    // The scale is 60 / 108, about 0.556, and the tolerance allows for float rounding.
    EXPECT_NEAR(dialog->amountLabel->getScale(), 60.0f / 108.0f, 1e-6);
    EXPECT_TRUE(dialog->amountLabel->isBitmapFont());

    bool ifWinsLine = false;
    // This line is searched for by its text among the backdrop's children, and the flag turns true
    // only when it also sits exactly at (540, 800).
    for (const engine::Node* child : backdrop->getChildren())
        if (auto* label = dynamic_cast<const engine::Label*>(child); label && label->getString() == "IF YOUR TEAM WINS!")
            ifWinsLine = label->getPosition() == engine::Vec2(540, 800);
    EXPECT_TRUE(ifWinsLine);

    auto* close = dynamic_cast<engine::Button*>(part(DoubleDownDiag::kTagClose));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPictureName(engine::ButtonPicture::Normal), "rs_results_base_CLOSEBUTTON.png");
    EXPECT_EQ(close->getPosition(), kCloseAt);
    ASSERT_NE(confirm(), nullptr);
    EXPECT_EQ(confirm()->getPictureName(engine::ButtonPicture::Normal), "doubledown_now.png");
    EXPECT_EQ(confirm()->getPosition(), kConfirmAt);
    EXPECT_EQ(part(DoubleDownDiag::kTagSpinner)->getPosition(), kConfirmAt);
    EXPECT_EQ(dialog->priceLabel->getFontName(), "fonts/HelveticaNeueLTStd-BdCn.otf");
    EXPECT_FLOAT_EQ(dialog->priceLabel->getFontSize(), 60);

    // 500 coins cover the bet of 250, so the screenshot shows the dialog with its confirm button
    // enabled.
    Global::rws = {{RewardType::COINS, 500}};
    show(250);
    engine.stepFrames(40);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/double_down_diag.png", {0.5f}));
}

TEST_F(DoubleDownDiagTest, OffersTwiceTheBetAndConfirmsOnlyWhatTheWalletCovers) {
    struct Case {
        const char* what;
        Rewards wallet;
        int bet;
        bool enabled;
        engine::Color3B priceColour;
    };
    // The cases sit on both sides of the limit: 49 coins fail a bet of 50 and exactly 50 pass.
    // Other currencies do not count, so 900 stacks are still no coins. The last case has a bet of
    // 0, which even an empty wallet covers.
    const Case cases[] = {
        {"one coin short", {{RewardType::COINS, 49}}, 50, false, kShortColour},
        {"more than enough", {{RewardType::COINS, 120}}, 50, true, engine::kColorWhite},
        {"exactly the bet", {{RewardType::COINS, 50}}, 50, true, engine::kColorWhite},
        {"no coins in the wallet at all", {{RewardType::STACKS, 900}}, 50, false, kShortColour},
        {"a rank without a bet", {}, DoubleDownDiag::betForRank(UserRank::GOAT), true, engine::kColorWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global::rws = c.wallet;
        dialog->setDialogBox(c.bet);
        EXPECT_EQ(dialog->bet, c.bet);
        // A bet of 50 must read "100" in the win line and "50" as the price.
        EXPECT_EQ(dialog->amountLabel->getString(), vtos(2 * c.bet));
        EXPECT_EQ(dialog->priceLabel->getString(), vtos(c.bet));
        EXPECT_EQ(confirm()->isEnabled(), c.enabled);
        EXPECT_EQ(dialog->priceLabel->getColor(), c.priceColour);
        EXPECT_FALSE(part(DoubleDownDiag::kTagSpinner)->isVisible());
        EXPECT_FALSE(dialog->isVisible()) << "filling the texts does not show the dialog";
        expectRowInOrder(*backdropChildNamed("winLine"), 540);
        // The price row is a child of the button, so its centre is half the button's width and not
        // a screen position.
        expectRowInOrder(*confirm()->getChildByName("price"), confirm()->getContentSize().width / 2);
    }
}

TEST_F(DoubleDownDiagTest, TheEmptyBetTableGivesEveryRankNoBet) {
    // Walks the rank values from 0 up to GOAT and prints the failing one.
    for (int rank = 0; rank <= static_cast<int>(UserRank::GOAT); ++rank)
        EXPECT_EQ(DoubleDownDiag::betForRank(static_cast<UserRank>(rank)), 0) << rank;
}

TEST_F(DoubleDownDiagTest, TakesEveryTouchWhileShownAndNoneWhileHidden) {
    // The point lies away from the dialog's own buttons, so only the dialog's visibility decides
    // whether the tap gets through.
    engine.tap({100, 100});
    EXPECT_EQ(tapsUnderneath, 1);
    show(50);
    engine.tap({100, 100});
    engine.tap({540, 1500});
    EXPECT_EQ(tapsUnderneath, 1);

    engine.tap(kCloseAt);
    EXPECT_FALSE(dialog->isVisible()) << "the close button's first action hides the dialog";
    // The count goes from 1 to exactly 2, which also shows that the tap on the close button did
    // not fall through.
    engine.tap({100, 100});
    EXPECT_EQ(tapsUnderneath, 2);
}

TEST_F(DoubleDownDiagTest, ConfirmSendsTheBetOnTheTaggedGameThenWaits) {
    LoopbackSession server(engine);
    ASSERT_TRUE(server.connect());
    Global::rws = {{RewardType::COINS, 120}};
    // sendBet reads the game's id from the tag, so it must be set before the tap.
    dialog->setTag(4711);
    int confirmed = 0;
    // The bool that sendBet returns adds 1 for a bet that was sent and 0 for one that was not, so
    // the counter holds real sends and not mere calls.
    dialog->confirmCallback = [&] { confirmed += dialog->sendBet(); };
    show(50);

    engine.tap(kConfirmAt);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(confirm()->isEnabled());
    EXPECT_TRUE(part(DoubleDownDiag::kTagSpinner)->isVisible());
    // The request reaches the server side only while the session is pumped, so the test waits for
    // it before reading.
    ASSERT_TRUE(server.pumpUntil([&] { return server.receivedFromClient(ID_GAME_BET); }));
    torvinet::packet request = server.fromClient.back();
    std::int32_t gameId = 0, bet = 0;
    // With false the serializer reads the packet into the two variables; with true it would write
    // them.
    Serializer::gameBet(false, request, gameId, bet);
    EXPECT_EQ(gameId, 4711);
    EXPECT_EQ(bet, 50);

    engine.tap(kConfirmAt);
    EXPECT_EQ(confirmed, 1) << "a disabled button sends nothing more";
    Global::rws = {{RewardType::COINS, 49}};
    // Calling sendBet directly goes round the disabled button and shows that it checks the wallet
    // itself: 49 coins do not cover 50.
    EXPECT_FALSE(dialog->sendBet()) << "a wallet short of the bet sends nothing";
}

TEST_F(DoubleDownDiagTest, ConfirmWithoutAnActionStaysReady) {
    Global::rws = {{RewardType::COINS, 120}};
    show(50);
    engine.tap(kConfirmAt);
    // Without a confirmCallback nothing is sent, so the dialog must not enter its waiting state,
    // with the button disabled and the spinner showing.
    EXPECT_TRUE(confirm()->isEnabled());
    EXPECT_FALSE(part(DoubleDownDiag::kTagSpinner)->isVisible());
    EXPECT_EQ(tapsUnderneath, 0);
}

}  // namespace
