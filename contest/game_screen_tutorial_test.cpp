/*
 * Plays the tutorial against a simulated clock and a test server, checking the state it builds,
 * the timing of its lessons and the requests it sends. Tests open a screen through the fixture,
 * move time with wait, act through bid, play and tapNext, then read the game back through me and
 * lot. The playThrough helpers chain these steps, and they depend on the screen's delays, so
 * changing a delay there means changing the waits here. The gallery test walks the same path to
 * save pictures.
 */
#include "contest/game_screen_tutorial.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "contest/contest_test_support.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"

namespace {

// "20YY-M-D" with month and day of one or two digits and no leading zero.
bool isUnpaddedDate(const std::string& text) {
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Without any dash, first + 1 wraps to zero and the second search also fails, so the check
    // below rejects the text. For 2026-3-5 the dashes are at 4 and 6, which leaves 3 as the month
    // and 5 as the day.
    const std::size_t first = text.find('-'), second = text.find('-', first + 1);
    if (first != 4 || second == std::string::npos) return false;
    const std::string_view all(text), year = all.substr(0, 4), month = all.substr(5, second - 5),
                           day = all.substr(second + 1);
    // The digits test comes first because it rejects an empty part, which part[0] must not be
    // asked about.
    const auto unpadded = [&](std::string_view part) { return digits(part) && part.size() <= 2 && part[0] != '0'; };
    return digits(year) && year.substr(0, 2) == "20" && unpadded(month) && unpadded(day);
}

// Differs from both ids the bot can take, 1 and 2.
constexpr std::int32_t kMe = 10;
// The final request must keep this event id but replace the tutorial style with the exhibition
// one.
const MatchmakeKey kContestKey{31, GAME_STYLE_TUTORIAL, 0};

// A cool-down goes to card 63 alone, so a test can show that one cooling card among four is enough
// to change where NEXT leads.
std::vector<Card> lineup(std::int64_t coolDown = 0) {
    std::vector<Card> cards;
    for (std::int32_t id : {61, 62, 63, 64}) {
        Card card;
        card.cardId = static_cast<std::uint32_t>(id);
        card.protoId = id;
        card.athlete.lotId = 900 + id;
        card.athlete.lastName = "Lineup" + std::to_string(id);
        card.coolDown = id == 63 ? coolDown : 0;
        cards.push_back(card);
    }
    return cards;
}

// Searches depth first, starting with the root itself, and returns the first match, so it cannot
// reveal duplicates.
engine::Node* findNamed(engine::Node& root, const std::string& name) {
    if (root.getName() == name) return &root;
    for (engine::Node* child : root.getChildren())
        if (engine::Node* found = findNamed(*child, name)) return found;
    return nullptr;
}

// A node's own flag can be set while a parent is hidden, so the whole chain up to the root is
// checked.
bool shownOnScreen(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

class TutorialTest : public ContestScreenTest {
protected:
    // The user has to exist before a screen is created, because building the game reads it. The
    // sport is set for every test, since one of them switches it.
    TutorialTest() {
        User me;
        me.id = kMe;
        me.name = "zed";
        me.avatar = 3;
        Global::setUser(me);
        Global::activeSport = Sport::NBA;
        Tex::preloadSpritesheets(Sport::NBA);
    }

    // Connects once per test, however often it is called; a later call replaces the screen and
    // points the helpers at the new one.
    GameScreenTutorial* open(std::vector<Card> cards = lineup()) {
        if (!connected) connected = connect();
        EXPECT_TRUE(connected);
        screen = start(GameScreenTutorial::create(cards, kContestKey));
        return screen;
    }

    // The clock in half seconds, the server polled on the way.
    void wait(float seconds) {
        // The small margin keeps a rounding remainder from adding another step. A wait of 1.2
        // advances by 0.5, 0.5 and about 0.2.
        for (float left = seconds; left > 0.001f; left -= 0.5f) {
            engine.advance(std::min(0.5f, left));
            pump();
        }
    }

    engine::Node* node(const std::string& name) const { return findNamed(*screen, name); }
    void tapNext(const std::string& panel) {
        engine::Node* shown = node(panel);
        // A failed assertion leaves this helper but not the calling test, which carries on and can
        // report further failures.
        ASSERT_NE(shown, nullptr) << panel;
        tapOn(*shown->getChildByName("next"));
        engine.stepFrames(1);
    }
    void bid() {
        tapOn(*node("bidButton"));
        engine.stepFrames(1);
    }
    // The card button of the type in the weapon dock, or null.
    engine::Button* card(PowerupType type) const {
        // Buttons sit two levels below the dock and carry their weapon type as the tag. They are
        // looked up afresh on each call because playing a card changes which ones are there.
        engine::Node* dock = node("bottomDock");
        for (engine::Node* area : dock->getChildren())
            for (engine::Node* child : area->getChildren())
                if (auto* button = dynamic_cast<engine::Button*>(child);
                    button && button->getTag() == static_cast<int>(type))
                    return button;
        return nullptr;
    }
    // A tap on the card, then the half second its slot takes to show the card that replaces it.
    void play(PowerupType type) {
        engine::Button* button = card(type);
        ASSERT_NE(button, nullptr) << static_cast<int>(type);
        tapOn(*button);
        // This half second counts towards the screen's timers, so tests that follow must subtract
        // it from the next delay.
        wait(0.5);
    }
    const Gamer& me() const { return screen->getGame().gamers.at(kMe); }
    const Lot& lot() const { return screen->getGame().lots.at(screen->getLotId()); }
    std::size_t requestsSoFar() {
        // Lets messages still on their way arrive, so that a count of zero means something.
        pump();
        return server.requests().size();
    }

    // Bids, bot and weapon lessons, up to the moment the warning lesson has begun.
    void playThroughWeapons() {
        // The waits follow the script: panel at 4 s, the user bids 80, the bot answers with 110
        // after 3 s, the user bids 140, and the weapon lesson starts 2 s later.
        wait(4);
        tapNext("playerBidPanel");
        bid();
        wait(3);
        bid();
        wait(2);
        for (PowerupType type : {PowerupType::FREEZEOUT, PowerupType::FIFTY_BUCKS, PowerupType::SHIELD}) play(type);
    }
    // From the warning lesson's start to the final panel, bidding once after the bot's last bid when asked.
    void playThroughWarning(bool bidAgain) {
        // The last play has already used half a second, so these six seconds end half a second
        // after the bot's bid of 170. The user's bid therefore lands inside the final five
        // seconds.
        wait(2 + 1 + 3);
        if (bidAgain) bid();
        // Five seconds close the lot and two more bring up the final panel, with the same half
        // second to spare.
        wait(5 + 2);
    }

    GameScreenTutorial* screen = nullptr;
    bool connected = false;
};

TEST_F(TutorialTest, TheGameHoldsTheUserTheBotAndOneLot) {
    struct Case {
        const char* what;
        std::int32_t myId;
        Sport sport;
        std::int32_t botId;
        const char* lotName;
    };
    const Case cases[] = {
        {"basketball", kMe, Sport::NBA, 1, "Whitaker"},
        {"baseball", kMe, Sport::MLB, 1, "Navarro"},
        {"the user's id is the bot's", 1, Sport::NBA, 2, "Whitaker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies the current user and changes the id alone, so the avatar of 3 must carry over
        // while the fixture's name gives way to USER.
        User user = *Global::me();
        user.id = c.myId;
        Global::setUser(user);
        Global::activeSport = c.sport;
        Global::activePeriod = 2026;
        const Game game = GameScreenTutorial::getGame(lineup());
        EXPECT_EQ(game.style, GAME_STYLE_TUTORIAL);
        EXPECT_EQ(game.event.id, 1);
        EXPECT_EQ(game.event.kind, static_cast<std::uint8_t>(c.sport));
        EXPECT_EQ(game.event.period, 2026);
        EXPECT_TRUE(isUnpaddedDate(game.event.name)) << game.event.name;
        ASSERT_EQ(game.gamers.size(), 2u);
        const Gamer& mine = game.gamers.at(c.myId);
        EXPECT_EQ(mine.user.name, "USER");
        EXPECT_EQ(mine.user.avatar, 3);
        EXPECT_EQ(mine.user.flag, 0);
        EXPECT_EQ(mine.coins, 400);
        EXPECT_EQ(mine.energy, 5);
        EXPECT_EQ(mine.openSlots, 4);
        EXPECT_EQ(mine.deck, (std::set{PowerupType::FREEZEOUT, PowerupType::FIFTY_BUCKS, PowerupType::SHIELD}));
        EXPECT_EQ(mine.hand, (std::set{PowerupType::FREEZEOUT, PowerupType::FIFTY_BUCKS}));
        EXPECT_EQ(mine.onDeck, PowerupType::SHIELD);
        EXPECT_EQ(mine.cards.size(), 4u);
        const Gamer& bot = game.gamers.at(c.botId);
        EXPECT_EQ(bot.user.name, "BOT");
        EXPECT_EQ(bot.user.avatar, 6);
        EXPECT_EQ(bot.user.flag, 1);
        EXPECT_EQ(bot.coins, 400);
        // The bot holds no weapons, so all weapon play comes from the user.
        EXPECT_TRUE(bot.deck.empty());
        ASSERT_EQ(bot.cards.size(), 4u);
        for (std::size_t i = 0; i < bot.cards.size(); ++i) {
            const auto id = static_cast<std::int32_t>(i) + 1;
            EXPECT_EQ(bot.cards[i].cardId, static_cast<std::uint32_t>(id));
            EXPECT_EQ(bot.cards[i].protoId, id);
            EXPECT_EQ(bot.cards[i].athlete.lotId, id);
            EXPECT_EQ(bot.cards[i].athlete.tier, PlayerTier{4});
            EXPECT_EQ(bot.cards[i].level, 1);
        }
        ASSERT_EQ(game.lots.size(), 1u);
        const Lot& only = game.lots.at(1);
        EXPECT_EQ(only.lastName, c.lotName);
        EXPECT_EQ(only.tier, PlayerTier{5});
        EXPECT_EQ(only.nextBidPrice, 80);
        EXPECT_EQ(only.matchup.venue, "@");
    }
}

TEST_F(TutorialTest, PlayedThroughNothingIsSentUntilTheFinalNext) {
    open();
    // The setting is already off once the screen is open, without waiting for the tutorial to be
    // finished.
    EXPECT_FALSE(Setting::get(Setting::kShowAuctionTutorial));
    EXPECT_EQ(screen->getBotId(), 1);
    EXPECT_EQ(lot().status, Lot::kStatusOnAuction);
    EXPECT_FALSE(shownOnScreen(node("progressBar"))) << "the lots billboard stays hidden";
    EXPECT_FALSE(shownOnScreen(card(PowerupType::FREEZEOUT))) << "weapons wait for their lesson";
    EXPECT_FALSE(shownOnScreen(node("energyLevels")));

    // Delays are pinned from both sides: nothing half a second early, then the effect on time.
    wait(3.5);
    EXPECT_EQ(node("playerBidPanel"), nullptr);
    wait(0.5);
    ASSERT_NE(node("playerBidPanel"), nullptr) << "the player-bid panel at 4 s";
    tapNext("playerBidPanel");
    EXPECT_EQ(node("playerBidPanel"), nullptr);
    EXPECT_TRUE(node("bidHint")->isVisible());
    EXPECT_TRUE(node("bidArrow")->isVisible());

    bid();
    EXPECT_EQ(lot().currentBid, 80);
    EXPECT_EQ(lot().highBidder, kMe);
    // The price has moved one step of 30 past the bid just made.
    EXPECT_EQ(screen->getPrice(), 110);
    // The hint is removed for good, but the arrow is only hidden, because it returns after the
    // bot's bid.
    EXPECT_EQ(node("bidHint"), nullptr);
    EXPECT_FALSE(node("bidArrow")->isVisible());
    wait(2.5);
    EXPECT_EQ(lot().highBidder, kMe) << "the bot waits 3 s";
    wait(0.5);
    EXPECT_EQ(lot().highBidder, 1);
    EXPECT_EQ(lot().currentBid, 110);
    EXPECT_TRUE(node("bidArrow")->isVisible());

    bid();
    EXPECT_EQ(lot().currentBid, 140);
    EXPECT_EQ(lot().nextBidPrice, 170);
    // Three bids have been made, 80, 110 and 140, but only the user's two are counted.
    EXPECT_EQ(screen->getBidCount(), 2);
    wait(1.5);
    EXPECT_EQ(screen->getLesson(), GameScreenTutorial::BIDDING);
    wait(0.5);
    EXPECT_EQ(screen->getLesson(), GameScreenTutorial::WEAPONS) << "the weapon lesson 2 s after the second bid";
    EXPECT_TRUE(node("deckHint")->isVisible());
    EXPECT_TRUE(shownOnScreen(card(PowerupType::FREEZEOUT)));
    EXPECT_TRUE(shownOnScreen(node("energyLevels")));

    play(PowerupType::FREEZEOUT);
    EXPECT_EQ(node("deckHint"), nullptr);
    EXPECT_NE(node("weaponInfo"), nullptr);
    EXPECT_EQ(me().onDeck, PowerupType::FREEZEOUT) << "the played card goes on deck";
    // The waiting SHIELD has moved into the hand in place of the card played.
    EXPECT_EQ(me().hand, (std::set{PowerupType::FIFTY_BUCKS, PowerupType::SHIELD}));
    EXPECT_EQ(screen->getGame().powerups.size(), 1u);
    play(PowerupType::FIFTY_BUCKS);
    EXPECT_EQ(me().coins, 450);
    // Playing the second card brings FREEZEOUT back from on deck, so it is in the dock again and
    // must be disabled there.
    ASSERT_NE(card(PowerupType::FREEZEOUT), nullptr);
    EXPECT_FALSE(card(PowerupType::FREEZEOUT)->isEnabled()) << "a taught weapon shows disabled";
    EXPECT_TRUE(card(PowerupType::SHIELD)->isEnabled());
    play(PowerupType::SHIELD);
    EXPECT_TRUE(screen->getWeaponsToTeach().empty());
    // Three cards were played but two effects run: FIFTY_BUCKS pays its 50 coins at once and
    // leaves nothing active.
    EXPECT_EQ(screen->getGame().powerups.size(), 2u);
    EXPECT_EQ(screen->getLesson(), GameScreenTutorial::WEAPONS);
    // Half a second has passed inside play, so 1.5 s more makes the two seconds since SHIELD.
    wait(1.5);
    EXPECT_EQ(screen->getLesson(), GameScreenTutorial::WARNING) << "the warning 2 s after the last weapon";
    ASSERT_NE(node("bidAlert"), nullptr);
    EXPECT_FALSE(node("bidAlert")->isVisible());
    wait(1);
    EXPECT_TRUE(node("bidAlert")->isVisible());
    EXPECT_TRUE(screen->getGame().powerups.empty()) << "freeze-out and shield end after 2.5 s";
    EXPECT_EQ(node("weaponInfo"), nullptr);
    wait(3);
    EXPECT_FALSE(node("bidAlert")->isVisible());
    EXPECT_EQ(lot().highBidder, 1);
    // One step of 30 above the user's 140.
    EXPECT_EQ(lot().currentBid, 170);
    wait(4.5);
    EXPECT_EQ(lot().status, Lot::kStatusOnAuction);
    wait(0.5);
    EXPECT_EQ(lot().status, Lot::kStatusCompleted);
    EXPECT_EQ(screen->getGame().gamers.at(1).coins, 400 - 170) << "the bot wins the lot";
    // Four starting cards and the lot just won.
    EXPECT_EQ(screen->rosterOf(1).size(), 5u);
    wait(2);
    EXPECT_EQ(screen->getLesson(), GameScreenTutorial::FINISHED);
    ASSERT_NE(node("finalPanel"), nullptr);
    EXPECT_NE(findLabel(*node("finalPanel"), "YOU ARE READY!"), nullptr);
    EXPECT_NE(findLabel(*node("finalPanel"), "DRAFT A CONTEST LINEUP!"), nullptr);
    EXPECT_EQ(node("bidAlert"), nullptr);
    EXPECT_EQ(requestsSoFar(), 0u) << "nothing reaches the server during the tutorial";

    tapNext("finalPanel");
    // Only now may a request appear, and it carries the lineup the tutorial was opened with.
    std::optional<MatchmakeRequest> request = matchmakeRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->key.eventId, kContestKey.eventId);
    EXPECT_EQ(request->key.style, GAME_STYLE_EXHIBITION);
    EXPECT_EQ(request->level, UserRank::ROOKIE);
    EXPECT_EQ(request->cardIds, (IdSet{61, 62, 63, 64}));
    EXPECT_TRUE(request->freeAgentIds.empty());
    EXPECT_EQ(currentScreenName(), "Matchmaking");
}

TEST_F(TutorialTest, ABidInTheLastFiveSecondsWinsTheLot) {
    open();
    playThroughWeapons();
    playThroughWarning(true);
    EXPECT_EQ(lot().status, Lot::kStatusCompleted);
    EXPECT_EQ(lot().highBidder, kMe);
    EXPECT_EQ(lot().currentBid, 200);
    // Only the winning price is paid: 400 plus the 50 from the weapon, less 200, leaves 250. The
    // user's earlier bids of 80 and 140 cost nothing.
    EXPECT_EQ(me().coins, 450 - 200);
    EXPECT_EQ(screen->rosterOf(kMe).size(), 5u);
    EXPECT_EQ(screen->rosterOf(1).size(), 4u);
    EXPECT_NE(node("finalPanel"), nullptr);
}

TEST_F(TutorialTest, ALineupCardCoolingSendsTheUserBackToTheLineup) {
    struct Case {
        std::int64_t coolDown;
        std::uint8_t request;
        const char* screen;
    };
    for (const Case& c : {Case{1, ID_PRESELECT, "Preselection"}, Case{0, ID_MATCHMAKE, "Matchmaking"}}) {
        SCOPED_TRACE(c.screen);
        open(lineup(c.coolDown));
        // The server's record carries over between the two rounds, so the second is measured
        // against what the first left behind.
        const std::size_t before = requestsSoFar();
        playThroughWeapons();
        playThroughWarning(false);
        EXPECT_EQ(requestsSoFar(), before);
        tapNext("finalPanel");
        EXPECT_TRUE(pumpUntil([&] { return server.requestCount(c.request) == 1; })) << "NEXT's request";
        EXPECT_EQ(currentScreenName(), c.screen);
    }
}

TEST_F(TutorialTest, EnergyRisesByOneEveryFourSecondsUpToTen) {
    open();
    // Each pair is a further wait and the energy expected after it. The checks fall at 3.5, 4, 8,
    // 16, 20 and 28 seconds, the last showing that the limit of ten holds.
    const std::pair<float, int> steps[] = {{3.5f, 5}, {0.5f, 6}, {4, 7}, {8, 9}, {4, 10}, {8, 10}};
    for (auto [seconds, energy] : steps) {
        wait(seconds);
        EXPECT_EQ(me().energy, energy);
    }
}

TEST_F(TutorialTest, TheWarningStartsOnceWhateverTheOrderOfTheWeapons) {
    using enum PowerupType;
    // The third order repeats a weapon before the set is complete and two more afterwards; neither
    // kind of repeat may count as new or start the warning again.
    const std::vector<std::vector<PowerupType>> orders{
        {FREEZEOUT, FIFTY_BUCKS, SHIELD},
        {SHIELD, FIFTY_BUCKS, FREEZEOUT},
        {FIFTY_BUCKS, FIFTY_BUCKS, SHIELD, FREEZEOUT, SHIELD, FREEZEOUT},
    };
    for (const auto& order : orders) {
        open();
        std::size_t taught = 0;
        for (PowerupType type : order) {
            // Calls the lesson directly, skipping bids, energy and hand, so that only the set of
            // weapons still to teach decides the result.
            screen->showWeaponsTutorials(type);
            taught = 3 - screen->getWeaponsToTeach().size();
            EXPECT_EQ(node("bidAlert") != nullptr, taught == 3);
        }
        std::size_t alerts = 0;
        // Counts the screen's direct children, because a search by name would stop at the first
        // alert and miss a second.
        for (engine::Node* child : screen->getChildren()) alerts += child->getName() == "bidAlert";
        EXPECT_EQ(alerts, 1u);
        wait(2);
        EXPECT_EQ(screen->getLesson(), GameScreenTutorial::WARNING);
    }
}

TEST_F(TutorialTest, AWeaponTheUserCannotPayForIsIgnored) {
    open();
    Powerup freeze(kMe, PowerupType::FREEZEOUT, 1);
    screen->reqPlayCard(freeze);
    // FREEZEOUT takes four of the starting five energy, which leaves too little for the next card.
    EXPECT_EQ(me().energy, 1);
    Powerup payday(kMe, PowerupType::FIFTY_BUCKS, kMe);
    screen->reqPlayCard(payday);
    EXPECT_EQ(me().energy, 1);
    EXPECT_EQ(me().coins, 400);
    EXPECT_EQ(me().hand, (std::set{PowerupType::FIFTY_BUCKS, PowerupType::SHIELD}));
    // The refused card changes nothing: it stays in the hand and among the weapons still to teach,
    // so it can be played later.
    EXPECT_EQ(screen->getWeaponsToTeach(), (std::set{PowerupType::FIFTY_BUCKS, PowerupType::SHIELD}));
}

TEST_F(TutorialTest, NothingScheduledRunsOnceTheScreenIsReplaced) {
    open();
    wait(4);
    tapNext("playerBidPanel");
    bid();
    // Replaces the screen while the bot's answer is still due in three seconds. The fixture's
    // pointer still names the old screen, so nothing below uses it.
    start(GameScreenTutorial::create(lineup(), kContestKey));
    // Long enough for the old screen's pending bid to come due, while the new one gets no further
    // than its first panel without a tap.
    wait(12);
    EXPECT_EQ(requestsSoFar(), 0u);
    EXPECT_EQ(log.text().find("error"), std::string::npos) << log.text();
}

class TutorialGalleryTest : public TutorialTest {
protected:
    static bool save(const std::string& name) {
        // The directory macro must expand to a string literal, because it is joined to the slash
        // at compile time.
        return engine::saveScreenshot(std::string(VANTRY_GALLERY_DIR "/") + name, {0.5f});
    }
};

TEST_F(TutorialGalleryTest, EachLessonPanel) {
    open();
    wait(4);
    EXPECT_TRUE(save("tutorial_1_player_bid.png"));
    tapNext("playerBidPanel");
    EXPECT_TRUE(save("tutorial_2_bid_button.png"));
    bid();
    wait(3);
    bid();
    wait(2);
    EXPECT_TRUE(save("tutorial_3_weapon_deck.png"));
    play(PowerupType::FREEZEOUT);
    EXPECT_TRUE(save("tutorial_4_weapon_info.png"));
    play(PowerupType::FIFTY_BUCKS);
    play(PowerupType::SHIELD);
    // With the half second from the last play this is 3.5 s after SHIELD, within the three seconds
    // the alert is visible.
    wait(3);
    EXPECT_TRUE(save("tutorial_5_bid_alert.png"));
    // Nobody answers the bot's 170, so the picture shows the lot going to the bot, half a second
    // after it closes.
    wait(3 + 5);
    EXPECT_TRUE(save("tutorial_6_lot_won.png"));
    wait(2);
    EXPECT_TRUE(save("tutorial_7_ready.png"));
}

}  // namespace
