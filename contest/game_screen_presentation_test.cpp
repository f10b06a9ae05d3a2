/*
 * Runs whole auction screens through the intro, bids and results, and checks positions, opacities
 * and animation logs at chosen moments. auction builds a screen, receive feeds it packets and
 * engine.advance moves its clock. Successive advances within a test add up, so the sampled moments
 * depend on the calls before them; changing one shifts those that follow. Panel 0 belongs to the
 * signed-in user and panel 1 to the rival.
 */
#include "contest/game_screen.hpp"

#include "contest/game_screen_test_support.hpp"
#include "engine/actions.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/skeleton_animation.hpp"
#include "ui/player_card.hpp"

namespace {

using namespace auction_test;
using Call = engine::SkeletonAnimationCall;

constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

// The two log entries an expression leaves: the animation set on track 0 without looping, then the
// looping "casual" queued behind it.
Call once(const std::string& animation) { return {Call::Kind::Set, 0, animation, false, 0}; }
Call idle() { return {Call::Kind::Queued, 0, "casual", true, 0}; }

// Eight lots for the overview: tiers and names out of id order.
Game eightLots() {
    Game game = exhibition();
    game.lots[kFirstLot + 7] = athlete(kFirstLot + 7, "Sam", "Hill");
    // The best tier sits on the highest id, so a row in plain id order would put this lot last and
    // fail the overview test.
    game.lots[kFirstLot + 7].tier = PlayerTier{5};
    return game;
}

class AuctionPresentationTest : public AuctionTest {
protected:
    // Looks at direct children and keeps their order. A null node gives an empty list, so a dock
    // that was not built fails the size check and does not crash the test.
    static std::vector<PlayerCard*> cardsIn(engine::Node* node) {
        std::vector<PlayerCard*> cards;
        if (node)
            for (engine::Node* child : node->getChildren())
                if (auto* card = dynamic_cast<PlayerCard*>(child)) cards.push_back(card);
        return cards;
    }
    // Returns the whole log since the screen was built, including the opening "casual"; compare
    // the tail to see what one action added.
    static std::vector<Call> calls(AuctionProbe& screen, int panel) {
        return screen.panels[static_cast<std::size_t>(panel)].figure->getAnimationLog();
    }
    static engine::Node* burst(AuctionProbe& screen) { return screen.board->getChildByName("winExplosion"); }
};

TEST_F(AuctionPresentationTest, CardDocksShowEachLineupThenOwnedLotsAndSlideIn) {
    Game game = exhibition();
    // One owned lot on top of the rival's lineup of two makes the three cards expected below.
    game.gamers.at(kRival).lots[900] = athlete(900, "Owned", "Hart");
    AuctionProbe* screen = auction(game);
    EXPECT_EQ(text(screen->cardDockNames[0]), "YOU");
    EXPECT_EQ(text(screen->cardDockNames[1]), "amy");
    const std::vector<PlayerCard*> mine = cardsIn(screen->cardDocks[0]);
    const std::vector<PlayerCard*> theirs = cardsIn(screen->cardDocks[1]);
    ASSERT_EQ(mine.size(), 2u);
    ASSERT_EQ(theirs.size(), 3u);
    EXPECT_EQ(theirs[2]->getCard().athlete.lastName, "Hart") << "owned lots follow the lineup";
    for (std::size_t k = 0; k < theirs.size(); ++k) {
        SCOPED_TRACE(k);
        // Cards stand 250 apart: x 165, 415 and 665.
        EXPECT_EQ(theirs[k]->getPosition(), engine::Vec2(165 + 250 * static_cast<float>(k), 218));
        EXPECT_FLOAT_EQ(theirs[k]->getScale(), 0.45f);
        EXPECT_FALSE(theirs[k]->isTouchEnabled());
        EXPECT_TRUE(theirs[k]->stateOn) << "an exhibition shows the cards' condition";
    }
    // The signed-in user's dock runs along the top edge, at y 1920 - 218 = 1702.
    EXPECT_EQ(mine[1]->getPosition(), engine::Vec2(415, kHeight - 218));

    // The docks wait two screen widths away on opposite sides, at -2160 and 2160.
    EXPECT_EQ(screen->cardDocks[0]->getPositionX(), -2 * kWidth);
    EXPECT_EQ(screen->cardDocks[1]->getPositionX(), 2 * kWidth);
    // Just past the 0.3 s slide of dock 0, and well before dock 1 sets off.
    engine.advance(0.35);
    EXPECT_EQ(screen->cardDocks[0]->getPositionX(), 0);
    EXPECT_EQ(screen->cardDocks[1]->getPositionX(), 2 * kWidth) << "the opponent waits 0.7 s";
    // 1.05 s in all; the rival's dock arrives at 0.7 + 0.3 = 1.0 s.
    engine.advance(0.7);
    EXPECT_EQ(screen->cardDocks[1]->getPositionX(), 0);
}

TEST_F(AuctionPresentationTest, OnlyExhibitionsAndTournamentsShowTheDockCardsCondition) {
    // A new screen is built for each style, since the dock cards are set up while the game is
    // presented.
    for (GameStyle style : {GAME_STYLE_EXHIBITION, GAME_STYLE_FRIENDLY, GAME_STYLE_TOURNAMENT, GAME_STYLE_HEAD_TO_HEAD}) {
        SCOPED_TRACE(style);
        Game game = exhibition();
        game.style = style;
        AuctionProbe* screen = auction(game);
        const bool shown = style == GAME_STYLE_EXHIBITION || style == GAME_STYLE_TOURNAMENT;
        for (PlayerCard* card : cardsIn(screen->cardDocks[0])) EXPECT_EQ(card->stateOn, shown);
    }
}

TEST_F(AuctionPresentationTest, TheOverviewRowsTheLotsBestFirstAndScrollsThemOffIn9_7Seconds) {
    AuctionProbe* screen = auction(eightLots());
    ASSERT_NE(screen->overviewRow, nullptr);
    const std::vector<PlayerCard*> row = cardsIn(screen->overviewRow);
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[0]->getCard().athlete.lastName, "Hill") << "the one tier-5 lot leads";
    EXPECT_EQ(row[1]->getCard().athlete.lastName, "Avery");
    EXPECT_EQ(row[7]->getCard().athlete.lastName, "Grant");
    // The width is read from the card itself, so the spacing checks hold whatever size the card
    // art has.
    const float c = row[0]->getContentSize().width;
    ASSERT_GT(c, 0);
    for (std::size_t k = 0; k < row.size(); ++k) {
        SCOPED_TRACE(k);
        // The gap between cards is a tenth of the screen, 108. For a width of 400 the centres
        // would be at 200, 708 and 1216.
        EXPECT_FLOAT_EQ(row[k]->getPositionX(), c / 2 + static_cast<float>(k) * (c + kWidth / 10));
        EXPECT_FLOAT_EQ(row[k]->getPositionY(), kHeight / 2);
    }
    EXPECT_EQ(screen->lotOverview->getOpacity(), 0);
    engine.advance(1.9);
    EXPECT_EQ(row[0]->getDisplayedOpacity(), 0) << "the row waits unseen for 2 s";
    // 2.25 s in all, inside the fade from 2.0 to 2.3 s, so the row is partly visible and has not
    // begun to move.
    engine.advance(0.35);
    EXPECT_GT(screen->lotOverview->getOpacity(), 0) << "fading in from 2 s";
    EXPECT_EQ(screen->overviewRow->getPositionX(), 0) << "the scroll waits for the fade";
    engine.advance(0.1);
    EXPECT_EQ(screen->lotOverview->getOpacity(), 255);
    EXPECT_EQ(row[0]->getDisplayedOpacity(), 255);
    // Brings the clock to 1.9 + 0.35 + 0.1 + 9.65 = 12 s, the moment the scroll ends.
    engine.advance(9.65);
    // One screen width plus eight card steps. For a width of 400 that is 1080 + 8 * 508 = 5144,
    // and the last card's right edge, at 3956, ends up at -1188.
    const float scrolled = -(kWidth + 8 * (c + kWidth / 10));
    EXPECT_FLOAT_EQ(screen->overviewRow->getPositionX(), scrolled);
    EXPECT_LT(scrolled + row[7]->getPositionX() + c / 2, 0) << "the last card has left the screen";
}

TEST_F(AuctionPresentationTest, TheTutorialHasNoOverviewRowAndTheBoardArrivesAt2_5Seconds) {
    Game game = eightLots();
    game.style = GAME_STYLE_TUTORIAL;
    AuctionProbe* screen = auction(game);
    // The row is still built for a tutorial; it is kept invisible, and startIntroTimeline gives it
    // no actions.
    ASSERT_NE(screen->overviewRow, nullptr);
    EXPECT_FALSE(screen->overviewRow->isVisible());
    // Shortly before 2.5 s, which is the 2 s tutorial intro plus the 0.5 s fade of the intro
    // layer.
    engine.advance(2.45);
    EXPECT_FALSE(screen->isFloorShown());
    // The board waits two screen heights up, at 3840.
    EXPECT_EQ(screen->board->getPositionY(), 2 * kHeight);
    engine.advance(0.1);
    EXPECT_TRUE(screen->isFloorShown()) << "the board sets off at 2.5 s";
    EXPECT_EQ(screen->lotOverview, nullptr) << "with the intro gone";
    // 3.05 s in all; the board's half-second slide ends at 3.0 s.
    engine.advance(0.5);
    EXPECT_EQ(screen->board->getPosition(), engine::Vec2(0, 0));
}

TEST_F(AuctionPresentationTest, FiguresStandOnTheirPanelsTheOpponentMirrored) {
    Game game = exhibition();
    game.gamers.at(kMe).user.avatar = 16;
    game.gamers.at(kRival).user.avatar = 0;
    AuctionProbe* screen = auction(game);
    struct Case {
        int panel;
        std::string data;
        std::string skin;
        engine::Vec2 at;
        bool flipped;
    };
    // The opponent's x is 1080 - 175 = 905, which is not the exact mirror of 165; that would be
    // 915.
    for (const Case& c : {Case{0, "animations/user_female.json", "girl2", {165, 515}, false},
                          Case{1, "animations/user_avatar.json", "black", {kWidth - 175, 515}, true}}) {
        SCOPED_TRACE(c.panel);
        engine::SkeletonAnimation* figure = screen->panels[static_cast<std::size_t>(c.panel)].figure;
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getDataFile(), c.data);
        EXPECT_EQ(figure->getSkin(), c.skin);
        EXPECT_EQ(figure->getPosition(), c.at);
        EXPECT_EQ(figure->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(figure->getScale(), 0.7f);
        EXPECT_EQ(figure->isFlippedX(), c.flipped);
        // A new figure has one log entry, a looping "casual". The expression test has to skip it.
        EXPECT_EQ(figure->getAnimationLog(), (std::vector<Call>{{Call::Kind::Set, 0, "casual", true, 0}}));
    }
    EXPECT_NE(log.text().find("has avatar 0"), std::string::npos) << "the stand-in figure is logged";
}

TEST_F(AuctionPresentationTest, EachExpressionPlaysOnceThenQueuesCasualAndHurtsTheOtherUnlessBlocked) {
    struct Case {
        int panel;
        animationExpressions expression;
        bool blocked;
        std::vector<Call> own;
        std::vector<Call> other;
    };
    using E = animationExpressions;
    // Each case names the acting panel, the expression, whether it is blocked, and what both
    // figures should add to their logs. Blocking drops the other figure's reaction but not the
    // actor's own animation. On panel 1 MONEY and BUZZER play "bid", and NONE adds nothing on
    // either side.
    for (const Case& c : {Case{0, E::BID, false, {once("bid"), idle()}, {}},
                          Case{1, E::WINNING, false, {once("winning"), idle()}, {}},
                          Case{0, E::MONEY, false, {once("money"), idle()}, {}},
                          Case{1, E::MONEY, false, {once("bid"), idle()}, {}},
                          Case{0, E::BUZZER, false, {once("buzzer"), idle()}, {}},
                          Case{1, E::BUZZER, false, {once("bid"), idle()}, {}},
                          Case{0, E::FREEZE, false, {once("freeze"), idle()}, {once("freeze_hurt"), idle()}},
                          Case{1, E::FREEZE, true, {once("freeze"), idle()}, {}},
                          Case{1, E::STEAL, false, {once("steal"), idle()}, {once("energy_hit"), idle()}},
                          Case{0, E::STEAL, true, {once("steal"), idle()}, {}},
                          Case{0, E::NONE, false, {}, {}}}) {
        SCOPED_TRACE(::testing::Message() << "panel " << c.panel << ", expression " << static_cast<int>(c.expression)
                                          << (c.blocked ? ", blocked" : ""));
        // A new screen per case, so that animations from the case before cannot carry over.
        AuctionProbe* screen = auction();
        // Log lengths are taken first because the logs already hold the opening "casual"; the
        // comparison then covers what animateAvatar added.
        const std::size_t ownBefore = calls(*screen, c.panel).size();
        const std::size_t otherBefore = calls(*screen, 1 - c.panel).size();
        screen->animateAvatar(c.panel, c.expression, c.blocked);
        const std::vector<Call> own = calls(*screen, c.panel);
        const std::vector<Call> other = calls(*screen, 1 - c.panel);
        EXPECT_EQ(std::vector<Call>(own.begin() + static_cast<long>(ownBefore), own.end()), c.own);
        EXPECT_EQ(std::vector<Call>(other.begin() + static_cast<long>(otherBefore), other.end()), c.other);
    }
}

TEST_F(AuctionPresentationTest, WinningALotFlashesTheCardAndBurstsForOneSecond) {
    AuctionProbe* screen = auction();
    skipIntro();
    // The packets must come in this order: completeLot takes the winner from the lot's high
    // bidder, which the bid has to set first.
    receive(activated(kFirstLot));
    receive(bidPacket(0, kRival, kFirstLot, 10, 15));
    receive(completed(kFirstLot));
    EXPECT_EQ(burst(*screen), nullptr) << "the opponent's win has no lightning";
    EXPECT_FALSE(screen->lotCard.winnerFlash->isVisible());

    // The first lot was completed but not removed, so getFreeLotIdx finds the card taken and logs
    // it, and showLot then takes the card over.
    receive(activated(kFirstLot + 1));
    receive(bidPacket(0, kMe, kFirstLot + 1, 10, 15));
    receive(completed(kFirstLot + 1));
    auto* particles = dynamic_cast<engine::ParticleSystem*>(burst(*screen));
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParticleFile(), "particles/win_explosion.plist");
    EXPECT_EQ(particles->getTextureName(), "particles/win_explosion.png");
    EXPECT_EQ(particles->getPosition(), engine::Vec2(540, 1290));
    EXPECT_TRUE(screen->lotCard.winnerFlash->isVisible());
    EXPECT_EQ(screen->lotCard.winnerFlash->getOpacity(), 255);
    // The winning animation does not loop, so the queued "casual" is the last entry.
    EXPECT_EQ(calls(*screen, 0).back(), idle());
    engine.advance(0.9);
    EXPECT_NE(burst(*screen), nullptr);
    EXPECT_EQ(screen->lotCard.winnerFlash->getOpacity(), 255) << "held for 1 s";
    // 1.1 s after the win, just past the burst's one-second life.
    engine.advance(0.2);
    EXPECT_EQ(burst(*screen), nullptr) << "removed after 1 s";
    // 2.1 s after the win: one second held at full opacity, then one second fading.
    engine.advance(1);
    EXPECT_EQ(screen->lotCard.winnerFlash->getOpacity(), 0) << "faded out over the next second";
}

TEST_F(AuctionPresentationTest, TextChangeScalesTwiceAndInfoDisplayFadesInThenOut) {
    AuctionProbe* screen = auction();
    engine::Label* label = screen->dock.infoLine;
    // A ten-second move that animateTextChange has to cancel; if it kept running, the label would
    // have left stoppedAt by the later check.
    label->runAction(engine::moveBy(10, {100, 0}));
    GameScreen::animateTextChange(label, 0.2f, 1.5f, 0.4f, 0.5f);
    const engine::Vec2 stoppedAt = label->getPosition();
    float peak = 0;
    // Stepping single frames lets the test catch the highest scale; one long advance would show
    // just where the label ended up.
    for (int frame = 0; frame < 18; ++frame) {
        engine.stepFrames(1);
        peak = std::max(peak, label->getScale());
    }
    EXPECT_NEAR(peak, 1.5f, 0.05f) << "up to the first scale over 0.2 s";
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    EXPECT_EQ(label->getPosition(), stoppedAt) << "what the label was doing stops";

    // Starts hidden and transparent, so the checks prove that the call itself shows the label and
    // fades it in.
    label->setVisible(false);
    label->setOpacity(0);
    GameScreen::animateUserInfoDisplay(label, 0.2f, 1.0f);
    EXPECT_TRUE(label->isVisible());
    // Just after the 0.2 s fade in, with the one-second fade out barely begun, hence a bound of
    // 240 and not 255.
    engine.advance(0.21);
    EXPECT_GT(label->getOpacity(), 240);
    engine.advance(1.0);
    EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(AuctionPresentationTest, DeinitClearsBothFiguresTracks) {
    AuctionProbe* screen = auction();
    // An unblocked FREEZE sets both figures going, the actor with "freeze" and the other with
    // "freeze_hurt", so deinit has tracks to clear on both panels.
    screen->animateAvatar(0, animationExpressions::FREEZE, false);
    ASSERT_EQ(screen->panels[1].figure->getCurrentAnimation(0), "freeze_hurt");
    screen->deinit();
    for (const auto& panel : screen->panels) EXPECT_EQ(panel.figure->getCurrentAnimation(0), "");
}

// Saves pictures to be looked at; the test checks that they were written, not what they show.
TEST_F(AuctionPresentationTest, GalleryIntro) {
    auction(eightLots());
    // At 1.5 s both docks have arrived and the overview has yet to appear.
    engine.advance(1.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/auction_intro_docks.png", {0.5f}));
    // At 2.6 s the overview has faded in fully and its scroll has just begun.
    engine.advance(1.1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/auction_intro_overview.png", {0.5f}));
}

TEST_F(AuctionPresentationTest, GalleryWonLot) {
    AuctionProbe* screen = auction();
    skipIntro();
    receive(activated(kFirstLot));
    receive(bidPacket(0, kMe, kFirstLot, 10, 15));
    receive(completed(kFirstLot));
    // Early in the burst's one-second life, so the picture catches the particles and the flash
    // together.
    engine.advance(0.3);
    ASSERT_NE(burst(*screen), nullptr);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/auction_won_lot.png", {0.5f}));
}

}  // namespace
