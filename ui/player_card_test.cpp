/*
 * Tests the player card widget on a running screen: its cool-down states and overlays, labels, XP
 * bar, taps, stored progress and athlete photo. Small helpers build a card record, the fixture
 * puts it on the screen, and the tests read the result back from the child nodes by tag, name,
 * type or picture. Those tags, names and picture files are therefore part of what is fixed here.
 * Tests about time first move the engine or its clock on, then read the same card again.
 */
#include "ui/player_card.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/tree_dump.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "ui/screen_test_support.hpp"

namespace {

using CardState = PlayerCard::CardState;

// Level 12 starts at 14000 XP and spans 4000, so the usual 15000 XP put the bar at 25 percent.
// Names and team also make up the file name that the photo tests rely on.
Card athleteCard(std::uint8_t level, std::int32_t xp) {
    Card card;
    card.cardId = 501;
    card.level = level;
    card.xp = xp;
    card.teamAbbreviation = "GSW";
    card.athlete.firstName = "Ann";
    card.athlete.lastName = "Lee";
    card.athlete.position = PlayerPosition::GUARD;
    card.athlete.tier = PlayerTier{3};
    return card;
}

// A non-zero training value turns the wait into a training: the card then counts down in TRAINING
// instead of COOLDOWN and ends in TRAINED instead of NONE.
Card coolingCard(std::int64_t coolDown, std::uint32_t training = 0) {
    Card card = athleteCard(12, 15000);
    card.coolDown = coolDown;
    card.training = training;
    return card;
}

// A dynamic_cast of null gives null, so a missing node yields the fallback text too. A TRAINED
// card, whose overlay has no child with tag 1, therefore reads "<not a label>" as its countdown.
std::string labelText(const engine::Node* node) {
    auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->getString() : "<not a label>";
}

std::string pictureOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getPictureName() : "<not a sprite>";
}

class PlayerCardTest : public ScreenTest {
protected:
    // The screen runs before a test adds its first card, so the cards get ticks, actions and
    // touches.
    PlayerCardTest() { screen = start(TestScreen::create("deck")); }

    // Cut to whole seconds, the unit in which the card takes its fetch time.
    static std::uint64_t now() { return static_cast<std::uint64_t>(std::floor(engine::Clock::wallSeconds())); }

    // A card shown on the running screen, fetched the given seconds ago.
    PlayerCard* show(const Card& card, std::uint64_t secondsAgo = 0, bool levelBar = true, bool state = true) {
        // The card takes an absolute fetch time, so the age is subtracted from the present second.
        // Tests that need the special fetch time 0 call create themselves.
        auto* widget = PlayerCard::create(card, now() - secondsAgo, levelBar, state);
        widget->setPosition(540, 960);
        screen->addChild(widget);
        return widget;
    }

    // COOLDOWN, TRAINING and TRAINED share tag 2, OFF_DAY has 4 and PLAYING has 5. Null means that
    // the overlay is not there.
    static engine::Node* overlay(PlayerCard& card, int tag) { return card.getChildByTag(tag); }
    // The countdown is the child with tag 1. The two fallback texts tell a card without an overlay
    // from an overlay without a countdown.
    static std::string countdownOf(PlayerCard& card) {
        engine::Node* shown = overlay(card, 2);
        return shown ? labelText(shown->getChildByTag(1)) : "<no overlay>";
    }
    static bool hasCheckmark(PlayerCard& card) {
        engine::Node* shown = overlay(card, 2);
        return shown && shown->getChildByTag(3);
    }
    // Found by type. Null is a valid result: a card of level 0, or one made with levelBar off, has
    // no bar.
    static engine::LoadingBar* barOf(PlayerCard& card) {
        for (auto* child : card.getChildren())
            if (auto* bar = dynamic_cast<engine::LoadingBar*>(child)) return bar;
        return nullptr;
    }
    // The frame with the stars: the sprite with the card's own size at the card's origin.
    static std::string starPanelOf(PlayerCard& card) {
        // A child that is no sprite gives "<not a sprite>", which fails the prefix test, so its
        // type needs no check of its own.
        for (auto* child : card.getChildren())
            if (pictureOf(child).starts_with("deck_playerbase_starpanel_")) return pictureOf(child);
        return "<none>";
    }

    TestScreen* screen = nullptr;
};

// The time left is the cool-down less the age of the record: 100 seconds fetched 40 seconds ago
// leave 60, shown as 01:00, while 3700 seconds need an hours part, 1:01:40. When nothing is left,
// as with 40 less 40, the card starts in the end state at once. The tick is scheduled just for the
// two states that count down.
TEST_F(PlayerCardTest, StartsInTheStateOfItsRecordAtFetchTime) {
    struct Case {
        std::int64_t coolDown;
        std::uint64_t fetchedAgo;
        std::uint32_t training;
        CardState state;
        const char* countdown;
        bool checkmark;
    };
    const Case cases[] = {
        {100, 40, 0, CardState::COOLDOWN, "01:00", false},
        {100, 40, 7, CardState::TRAINING, "01:00", false},
        {40, 40, 0, CardState::NONE, "<no overlay>", false},
        {40, 40, 7, CardState::TRAINED, "<not a label>", true},
        {3700, 0, 0, CardState::COOLDOWN, "1:01:40", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coolDown);
        auto* card = show(coolingCard(c.coolDown, c.training), c.fetchedAgo);
        EXPECT_EQ(card->getState(), c.state);
        EXPECT_EQ(countdownOf(*card), c.countdown);
        EXPECT_EQ(hasCheckmark(*card), c.checkmark);
        EXPECT_EQ(card->isScheduled("cooldown"), c.state == CardState::COOLDOWN || c.state == CardState::TRAINING);
    }
}

// Fetch time 0 means the present moment. Taken as a real time, it would put the end far in the
// past and the first reading would be 0 instead of 5.
TEST_F(PlayerCardTest, FetchTimeZeroCountsTheCoolDownFromNow) {
    auto* card = PlayerCard::create(coolingCard(5), 0, true, true);
    EXPECT_EQ(card->getCooldownRemaining(), 5);
    engine.clock().advance(2);
    EXPECT_EQ(card->getCooldownRemaining(), 3);
    engine.clock().advance(10);
    EXPECT_EQ(card->getCooldownRemaining(), 0) << "never negative";
}

// The card starts with 60 seconds left. After 59.5 seconds in all it must still show 00:01, and
// after 60.5 it must have changed state by itself and stopped its tick.
TEST_F(PlayerCardTest, CountdownTicksOnTheClockAndEndsInTheNextState) {
    struct Case {
        std::uint32_t training;
        CardState end;
    };
    for (const Case& c : {Case{0, CardState::NONE}, Case{7, CardState::TRAINED}}) {
        SCOPED_TRACE(c.training);
        auto* card = show(coolingCard(100, c.training), 40);
        engine.advance(1.0);
        EXPECT_EQ(countdownOf(*card), "00:59");
        engine.advance(58.5);
        EXPECT_EQ(countdownOf(*card), "00:01");
        engine.advance(1.0);
        EXPECT_EQ(card->getState(), c.end);
        EXPECT_EQ(hasCheckmark(*card), c.end == CardState::TRAINED);
        // TRAINED keeps an overlay under tag 2 for its check mark, while NONE has none. The star
        // panel follows: gold_1 goes with an overlay, gold_3 with a plain card.
        EXPECT_EQ(overlay(*card, 2) != nullptr, c.end == CardState::TRAINED);
        EXPECT_FALSE(card->isScheduled("cooldown"));
        EXPECT_EQ(starPanelOf(*card), c.end == CardState::NONE ? "deck_playerbase_starpanel_gold_3.png"
                                                                : "deck_playerbase_starpanel_gold_1.png");
    }
}

// Both ends of the signed range are paired with the largest fetch time, so a plain sum or
// difference would wrap around. Whatever the card makes of them, the time left must not be
// negative.
TEST_F(PlayerCardTest, CoolDownFromTheServerCannotOverflow) {
    for (std::int64_t coolDown : {INT64_MAX, INT64_MIN}) {
        auto* card = PlayerCard::create(coolingCard(coolDown), UINT64_MAX, true, true);
        EXPECT_GE(card->getCooldownRemaining(), 0);
    }
    // Fetched at 1, the cool-down would end at INT64_MAX + 1. The expected value is that of an end
    // held at INT64_MAX, one second earlier.
    EXPECT_EQ(PlayerCard::create(coolingCard(INT64_MAX), 1, true, true)->getCooldownRemaining(),
              INT64_MAX - static_cast<std::int64_t>(now()));
}

// The card begins with 60 seconds left, an overlay and a running tick. A new record must undo all
// of this, showSpeedUp included, or a widget given another card would still show traces of the old
// one.
TEST_F(PlayerCardTest, NewRecordWithoutCoolDownClearsTheOverlayAndTheTick) {
    auto* card = show(coolingCard(100), 40);
    card->showSpeedUp = true;
    card->setCard(coolingCard(0), 0);
    EXPECT_EQ(card->getState(), CardState::NONE);
    EXPECT_EQ(overlay(*card, 2), nullptr);
    EXPECT_FALSE(hasCheckmark(*card));
    EXPECT_FALSE(card->isScheduled("cooldown"));
    EXPECT_FALSE(card->showSpeedUp);
}

// In the dumped text "#2" is a node's tag, and (155,220) is the middle of the 310 by 440 card. A
// cool-down with showSpeedUp differs from one without it in the picture alone.
TEST_F(PlayerCardTest, EachStateShowsItsOverlay) {
    struct Case {
        CardState state;
        int tag;
        bool speedUp;
        const char* overlay;
    };
    const Case cases[] = {
        {CardState::COOLDOWN, 2, false,
         "Sprite #2 (155,220) [cooldown.png]\n"
         "  Label #1 (155,170) [01:00]\n"},
        {CardState::COOLDOWN, 2, true,
         "Sprite #2 (155,220) [cooldown_speedup.png]\n"
         "  Label #1 (155,170) [01:00]\n"},
        {CardState::TRAINING, 2, false,
         "Sprite #2 (155,220) [training_overlay.png]\n"
         "  Label #1 (155,170) [01:00]\n"},
        {CardState::TRAINED, 2, false,
         "Sprite #2 (155,220) [training_overlay.png]\n"
         "  Sprite #3 (155,170) [train_checkmark.png]\n"},
        {CardState::OFF_DAY, 4, false,
         "Sprite #4 (155,220) [not_playing.png]\n"
         "  Label (155,255) [OFF DAY]\n"},
        {CardState::PLAYING, 5, false,
         "Sprite #5 (155,220) [not_playing.png]\n"
         "  Label (155,255) [PLAYING]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        auto* card = show(coolingCard(100), 40);
        // Creation has already put the card in COOLDOWN, so it goes back to NONE first. The flag
        // has to be set before the state is applied, because the overlay's picture is chosen at
        // that moment.
        card->setState(CardState::NONE);
        card->showSpeedUp = c.speedUp;
        card->setState(c.state);
        EXPECT_EQ(card->getState(), c.state);
        ASSERT_NE(overlay(*card, c.tag), nullptr);
        EXPECT_EQ(engine::test::dumpTree(overlay(*card, c.tag)), c.overlay);
        EXPECT_EQ(starPanelOf(*card), "deck_playerbase_starpanel_gold_1.png");
        EXPECT_EQ(card->getChildren().back(), overlay(*card, c.tag)) << "overlays lie above the card";
        // Only COOLDOWN and TRAINING have a child with tag 1. For the other states the cast gives
        // null and there is no outline to check.
        if (auto* countdown = dynamic_cast<engine::Label*>(overlay(*card, c.tag)->getChildByTag(1))) {
            EXPECT_EQ(countdown->getOutlineColor(), engine::kColor4Black);
            EXPECT_EQ(countdown->getOutlineWidth(), 2);
        }
    }
}

// The dump fixes the order of the children as well as their places: the athlete's picture with z
// -1 comes first, and the labels of level and position hang under the gradient, not under the
// card.
TEST_F(PlayerCardTest, PlainCardLayout) {
    auto* card = show(athleteCard(12, 15000));
    EXPECT_EQ(card->getState(), CardState::NONE);
    EXPECT_EQ(engine::test::dumpTree(card),
              "Button (540,960)\n"
              "  Sprite (155,220) z=-1 [nbaplayers/card_default_player.jpg]\n"
              "  Sprite \"gradient\" (300,420) [deck_playerbase_gradient.png]\n"
              "    Label (155,160) [LVL]\n"
              "    Label (155,30) [12]\n"
              "    Label (155,-25) [G]\n"
              "  Sprite (0,0) [deck_playerbase_starpanel_gold_3.png]\n"
              "  LoadingBar (155,30) [deck_playerbase_xp_bar.png 25%]\n"
              "  Label \"first name\" (40,95) [Ann]\n"
              "  Label \"last name\" (40,20) [Lee]\n");
    EXPECT_EQ(card->getContentSize(), engine::Size(310, 440)) << "the star panel's";
    // The gradient hangs by its top right corner, so its position (300,420) is where that corner
    // lies, 10 points in from the card's right edge and 20 below its top.
    EXPECT_EQ(card->getChildByName("gradient")->getAnchorPoint(), engine::Vec2(1, 1));
}

// The two overlays have different tags, 5 and 4. A card that cleared just the tag of its new state
// would leave the PLAYING overlay in place.
TEST_F(PlayerCardTest, OffDayAfterPlayingLeavesOnlyTheOffDayOverlay) {
    auto* card = show(athleteCard(12, 15000));
    card->setState(CardState::PLAYING);
    card->setState(CardState::OFF_DAY);
    EXPECT_EQ(overlay(*card, 5), nullptr);
    ASSERT_NE(overlay(*card, 4), nullptr);
    EXPECT_EQ(labelText(overlay(*card, 4)->getChildren().at(0)), "OFF DAY");
}

// The last constructor argument switches the overlays off. The state is still kept and can be
// read, but there is neither a countdown nor a tick, and the star panel stays that of a plain
// card.
TEST_F(PlayerCardTest, WithoutStateOverlaysAStateIsOnlyRecorded) {
    auto* card = show(coolingCard(100), 40, true, false);
    EXPECT_EQ(card->getState(), CardState::COOLDOWN);
    EXPECT_EQ(overlay(*card, 2), nullptr);

    card->setState(CardState::TRAINING);
    EXPECT_EQ(card->getState(), CardState::TRAINING);
    EXPECT_EQ(overlay(*card, 2), nullptr);
    EXPECT_FALSE(card->isScheduled("cooldown"));
    EXPECT_EQ(starPanelOf(*card), "deck_playerbase_starpanel_gold_3.png");

    // The profile's way: overlays off after the fact, the state re-applied.
    auto* shown = show(coolingCard(100), 40);
    // Setting the flag alone is not enough; setState has to follow. It must do its full work even
    // when the state is the same as before, since an early return would leave the overlay and the
    // tick.
    shown->stateOn = false;
    shown->setState(shown->getState());
    EXPECT_EQ(overlay(*shown, 2), nullptr);
    EXPECT_FALSE(shown->isScheduled("cooldown"));
}

// A free agent shows FA in place of the level number. Level 0 drops "LVL" and the number, but not
// FA. The texts are compared in child order.
TEST_F(PlayerCardTest, LevelAndPositionLabels) {
    struct Case {
        std::uint8_t level;
        std::uint8_t flags;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {12, 0, {"LVL", "12", "G"}},
        {12, LotBase::kFlagFreeAgent, {"LVL", "FA", "G"}},
        {0, LotBase::kFlagFreeAgent, {"FA", "G"}},
        {0, 0, {"G"}},
    };
    for (const Case& c : cases) {
        // Cast to int because a uint8_t is printed as a character.
        SCOPED_TRACE(int(c.level));
        Card record = athleteCard(c.level, 0);
        record.athlete.flags = c.flags;
        auto* card = show(record);
        std::vector<std::string> texts;
        for (auto* label : card->getChildByName("gradient")->getChildren()) texts.push_back(labelText(label));
        EXPECT_EQ(texts, c.texts);
    }
}

// A bar can be missing or merely hidden. Level 0 or levelBar off creates none, while a bar at 0
// percent or at the top level exists but is not visible. Level 31 lies past the table and counts
// as the top level.
TEST_F(PlayerCardTest, XPBarShowsTheShareOfTheLevel) {
    struct Case {
        std::uint8_t level;
        std::int32_t xp;
        bool levelBar;
        bool exists;
        float percent;
        bool visible;
    };
    const Case cases[] = {
        {12, 15000, true, true, 25, true},
        {12, 15000, false, false, 0, false},
        {0, 0, true, false, 0, false},
        {1, 0, true, true, 0, false},
        {30, 265000, true, true, 100, false},
        {31, 999999, true, true, 100, false},
        {5, 400, true, true, 33, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        auto* card = show(athleteCard(c.level, c.xp), 0, c.levelBar);
        engine::LoadingBar* bar = barOf(*card);
        ASSERT_EQ(bar != nullptr, c.exists);
        // Cases without a bar end here, as the checks below use the pointer.
        if (!bar) continue;
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent);
        EXPECT_EQ(bar->isVisible(), c.visible);
        EXPECT_EQ(bar->getChildByTag(0) != nullptr, c.percent >= 100) << "a full bar is marked complete";
    }
}

// The text counts from the start of the level: 15000 less 14000 gives 1000 of 4000. Level 200 lies
// beyond the table and must get the fixed text without a lookup.
TEST_F(PlayerCardTest, ProgressTextOfALevel) {
    struct Case {
        std::uint8_t level;
        int xp;
        const char* text;
    };
    const Case cases[] = {
        {12, 15000, "1000/4000"}, {1, 0, "0/40"},           {29, 240000, "5000/30000"},
        {30, 265000, "MAX LEVEL!"}, {200, 0, "MAX LEVEL!"}, {0, 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerCard::getProgress(c.level, c.xp), c.text) << int(c.level);
}

// The bar goes from 25 to 62, since the 37.9 percent are cut to 37. Halfway it has to be strictly
// between the two, which shows that it moves in steps. The waits add up to 1.1 seconds, a little
// more than the animation takes.
TEST_F(PlayerCardTest, GainRaisesTheBarByItsWholePercentOverASecond) {
    auto* card = show(athleteCard(12, 15000));
    engine::LoadingBar* bar = barOf(*card);
    ASSERT_NE(bar, nullptr);
    // 37.9 % of the 4000 XP of level 12: 148 steps of a quarter percent.
    card->addXP(1516);
    engine.advance(0.5);
    EXPECT_GT(bar->getPercent(), 25);
    EXPECT_LT(bar->getPercent(), 62);
    engine.advance(0.6);
    EXPECT_FLOAT_EQ(bar->getPercent(), 62);
    EXPECT_EQ(bar->getChildByTag(0), nullptr);

    // Under one percent makes no step.
    card->addXP(39);
    engine.advance(1.1);
    EXPECT_FLOAT_EQ(bar->getPercent(), 62);
}

// At 17000 XP the bar starts at 75 percent and 1000 XP are exactly the missing 25. INT_MAX asks
// for 400 steps, worth 100 percent on top of the 75, and the bar must still read 100.
TEST_F(PlayerCardTest, GainThatFillsTheBarMarksItComplete) {
    for (int gain : {1000, INT_MAX}) {
        SCOPED_TRACE(gain);
        auto* card = show(athleteCard(12, 17000));
        engine::LoadingBar* bar = barOf(*card);
        card->addXP(gain);
        engine.advance(1.1);
        EXPECT_FLOAT_EQ(bar->getPercent(), 100);
        ASSERT_NE(bar->getChildByTag(0), nullptr);
        EXPECT_EQ(pictureOf(bar->getChildByTag(0)), "deck_playerbase_xp_bar_complete.png");
    }
}

// A bar hidden at 0 percent appears as soon as addXP is called, before any step; 20 of the 40 XP
// of level 1 then bring it to 50. A card made without a bar does not get one later, because
// showLevelBar only switches a bar that exists.
TEST_F(PlayerCardTest, GainOnAHiddenOrMissingBar) {
    auto* hidden = show(athleteCard(1, 0));
    ASSERT_FALSE(barOf(*hidden)->isVisible());
    hidden->addXP(20);
    EXPECT_TRUE(barOf(*hidden)->isVisible());
    engine.advance(1.1);
    EXPECT_FLOAT_EQ(barOf(*hidden)->getPercent(), 50);

    auto* without = show(athleteCard(12, 15000), 0, false);
    without->addXP(1516);
    without->showLevelBar(true);
    engine.advance(1.1);
    EXPECT_EQ(barOf(*without), nullptr);
}

// The limit applies to each axis by itself: (10,-10) is still a tap although the distance is about
// 14, but 11 on a single axis is not.
TEST_F(PlayerCardTest, ATapIsATouchDuringWhichTheCardMovedAtMostTenPoints) {
    struct Case {
        engine::Vec2 drag;
        bool tapped;
    };
    const Case cases[] = {
        {{0, 0}, true}, {{10, -10}, true}, {{11, 0}, false}, {{0, -11}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag.x + c.drag.y);
        auto* card = show(athleteCard(12, 15000));
        card->setPosition(300, 300);
        int taps = 0;
        card->tapCallback = [&] { ++taps; };
        engine.touchBegan({300, 300});
        // A scrolling list carries the card along under the finger.
        card->setPosition(300 + c.drag.x, 300 + c.drag.y);
        engine.touchEnded({300 + c.drag.x, 300 + c.drag.y});
        EXPECT_EQ(taps, c.tapped ? 1 : 0);
        // The callback holds a reference to this round's counter, so the card must be gone before
        // the next round touches the same spot.
        card->removeFromParent();
    }
}

// A touch on the card must also reach what lies beneath it, such as a list that is being scrolled.
TEST_F(PlayerCardTest, CardDoesNotSwallowTouches) {
    auto* card = show(athleteCard(12, 15000));
    EXPECT_FALSE(card->isSwallowTouches());
}

// The value is the XP in decimal followed by one byte holding the level, so level 12 ends in \x0c
// and level 30 in \x1e. The id is written as a signed 32-bit number, which turns 4294967295 into
// "cdid_-1".
TEST_F(PlayerCardTest, StoresItsProgressUnderItsCardId) {
    struct Case {
        std::uint32_t cardId;
        std::uint8_t level;
        std::int32_t xp;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {501, 12, 15000, "cdid_501", std::string("15000") + '\x0c'},
        {7, 0, 0, "cdid_7", std::string("0") + '\0'},
        {4294967295u, 30, 265000, "cdid_-1", std::string("265000") + '\x1e'},
    };
    for (const Case& c : cases) {
        Card record = athleteCard(c.level, c.xp);
        record.cardId = c.cardId;
        // Creating the card is what writes the entry, so the returned widget is not needed.
        PlayerCard::create(record, 0, true, true);
        EXPECT_EQ(Setting::ud().getString(c.key, "<absent>"), c.value) << c.key;
    }
}

// With 0 trophies the user has reached ROOKIE but not LEGEND. Both cards are unavailable, hence
// the grey names and the hidden gradient, but only the one above the user's rank gets the flat
// star panel.
TEST_F(PlayerCardTest, UnavailableCardIsGreyedAndLockedAboveTheUsersRank) {
    struct Case {
        UserRank unlockRank;
        const char* starPanel;
    };
    Global::rws = Rewards{{RewardType::TROPHIES, 0}};
    for (const Case& c : {Case{UserRank::ROOKIE, "deck_playerbase_starpanel_gold_3.png"},
                          Case{UserRank::LEGEND, "deck_playerbase_starpanel_flat_0.png"}}) {
        Card record = athleteCard(12, 15000);
        record.athlete.flags = LotBase::kFlagUnavailable;
        record.unlockRank = c.unlockRank;
        auto* card = show(record);
        EXPECT_EQ(card->getChildByName("first name")->getColor(), engine::kColorGray);
        EXPECT_EQ(card->getChildByName("last name")->getColor(), engine::kColorGray);
        EXPECT_FALSE(card->getChildByName("gradient")->isVisible());
        EXPECT_EQ(starPanelOf(*card), c.starPanel);
    }
}

class PlayerCardPhotoTest : public PlayerCardTest {
protected:
    // Copies the default picture to the name under which the athlete's photo is looked up, then
    // adds the temporary folder to the search paths. The same image will do, since the tests
    // compare file names. The base fixture puts the old search paths back.
    PlayerCardPhotoTest() {
        const auto generated = engine::FileUtils::instance().fullPathForFilename("nbaplayers/card_default_player.jpg");
        std::filesystem::create_directories(photos / "nbaplayers");
        std::filesystem::copy_file(generated, photos / "nbaplayers/ann_lee_gsw.jpg");
        engine::FileUtils::instance().addSearchPath(photos.path().string());
    }

    // As a member it exists before the constructor's body runs, which already fills it.
    engine::testing::TempDir photos;
};

TEST_F(PlayerCardPhotoTest, AthletesPhotoFadesInOverTheDefaultPicture) {
    struct Case {
        const char* team;
        bool found;
    };
    // The team abbreviation is cleaned like the names, so it cannot lead out of the folder.
    for (const Case& c : {Case{"GSW", true}, Case{"/../GSW", true}, Case{"BOS", false}}) {
        SCOPED_TRACE(c.team);
        Card record = athleteCard(12, 15000);
        record.teamAbbreviation = c.team;
        auto* card = show(record);
        // One frame and 0.35 seconds must be enough for the photo to load and its fade to end.
        engine.stepFrames(1);
        engine.advance(0.35);
        std::vector<std::string> pictures;
        for (auto* child : card->getChildren())
            if (child->getLocalZOrder() == -1) pictures.push_back(pictureOf(child));
        if (c.found) {
            // A single picture is left at z -1: the default one must be gone once the photo has
            // replaced it.
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_TRUE(pictures[0].ends_with("nbaplayers/ann_lee_gsw.jpg")) << pictures[0];
        } else {
            EXPECT_EQ(pictures, std::vector<std::string>{"nbaplayers/card_default_player.jpg"});
        }
        for (auto* child : card->getChildren()) {
            if (child->getLocalZOrder() == -1) {
                EXPECT_EQ(child->getOpacity(), 255);
            }
        }
    }
}

}  // namespace
