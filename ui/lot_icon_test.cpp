/*
 * Checks the icon's layout and the pictures its ring and head show after each kind of update.
 * Every test starts from a cleared sprite frame cache with one sport's sheets loaded, so a head
 * frame that a test needs is added by loadHead. Rings are compared by picture name, and a capture
 * of the log shows when a tier was refused.
 */
#include "ui/lot_icon.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/sprite_frame_cache.hpp"
#include "engine/widgets/sprite.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "foundation/tex.hpp"

namespace {

class LotIconTest : public engine::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The frame cache is shared between tests, so a head left by an earlier one could make a
        // missing frame look loaded.
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        // Must come before create(), because init() needs the placeholder head frame and fails
        // without it.
        Tex::preloadSpritesheets(Sport::NBA);
        icon = LotIcon::create();
        ASSERT_NE(icon, nullptr);
    }
    void TearDown() override {
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        WidgetTest::TearDown();
    }

    // A head frame as the athletes' sheet would hold it.
    static void loadHead(const std::string& name) {
        auto placeholder = engine::SpriteFrameCache::instance().getSpriteFrameByName("playertile_player.png");
        // Copies the placeholder, so renaming the new frame leaves the cached original as it was.
        auto frame = std::make_shared<engine::SpriteFrame>(*placeholder);
        frame->name = name;
        engine::SpriteFrameCache::instance().addSpriteFrame(frame, name);
    }
    static LotBase athlete(std::string first, std::string last) {
        LotBase lot;
        lot.firstName = std::move(first);
        lot.lastName = std::move(last);
        return lot;
    }

    LotIcon* icon = nullptr;
};

TEST_F(LotIconTest, HeadLiesCentredOverTheUnownedRing) {
    EXPECT_EQ(icon->getContentSize(), engine::Size(265, 265));
    EXPECT_EQ(icon->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The order of the children is the draw order: ring below, head above.
    ASSERT_EQ(icon->getChildrenCount(), 2u);
    EXPECT_EQ(icon->getChildren()[0], icon->getRing());
    EXPECT_EQ(icon->getChildren()[1], icon->getHead());
    EXPECT_EQ(icon->getRing()->getPictureName(), "playertile.png");
    EXPECT_EQ(icon->getHead()->getPictureName(), "playertile_player.png");
    // Half of 265 on both axes.
    for (engine::Sprite* sprite : {icon->getRing(), icon->getHead()})
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(132.5f, 132.5f));
}

TEST_F(LotIconTest, OwnedCardsShowTheRingOfTheirTier) {
    struct Case {
        CardTier tier;
        bool owned;
        const char* ring;
        bool logged;
    };
    // FLAT and 7 have no owned ring, so they fall back and log. Unowned FLAT logs nothing, because
    // setTier returns before it looks up the tier.
    const Case cases[] = {
        {CardTier::BRONZE, true, "playertile_owner_bronze.png", false},
        {CardTier::GOLD, true, "playertile_owner_gold.png", false},
        {CardTier::RUBY, true, "playertile_owner_ruby.png", false},
        {CardTier::RUBY, false, "playertile.png", false},
        {CardTier::FLAT, false, "playertile.png", false},
        {CardTier::FLAT, true, "playertile.png", true},
        {static_cast<CardTier>(7), true, "playertile.png", true},
    };
    for (const Case& c : cases) {
        // Starts each case from the silver ring, which no case expects, so a call that changed
        // nothing would fail. It runs before the capture begins, so the log holds only the call
        // under test.
        icon->setTier(PlayerTier{3}, CardTier::SILVER, true);
        LogCapture log;
        icon->setTier(PlayerTier{3}, c.tier, c.owned);
        const std::string tier = std::to_string(static_cast<int>(c.tier));
        EXPECT_EQ(icon->getRing()->getPictureName(), c.ring) << "tier " << tier << " owned " << c.owned;
        EXPECT_EQ(log.text(), c.logged ? "error Bad card tier of " + tier + " passed to setTier\n" : "")
            << "tier " << tier << " owned " << c.owned;
    }
}

TEST_F(LotIconTest, HeadShowsTheAthleteOnlyWhenTheFrameIsLoaded) {
    loadHead("ann_oneil_head.png");
    icon->setImg(Sport::NBA, athlete("Ann", "O'Neil"));
    EXPECT_EQ(icon->getHead()->getPictureName(), "ann_oneil_head.png") << "names are cleaned into the frame name";

    // No frame was loaded for this name, so the head from the step before must remain.
    icon->setImg(Sport::NBA, athlete("Bo", "Unknown"));
    EXPECT_EQ(icon->getHead()->getPictureName(), "ann_oneil_head.png") << "a missing frame keeps the last head";
}

TEST_F(LotIconTest, SetLotShowsTheHeadInTheUnownedRing) {
    loadHead("cy_young_head.png");
    // An owned ring goes on first, so the test sees setLot take it off again.
    icon->setTier(PlayerTier{1}, CardTier::EMERALD, true);
    icon->setLot(Sport::NBA, athlete("Cy", "Young"));
    EXPECT_EQ(icon->getHead()->getPictureName(), "cy_young_head.png");
    EXPECT_EQ(icon->getRing()->getPictureName(), "playertile.png");
}

}  // namespace
