/*
 * Plays one auction from matchmaking to the results screen, with the server's side scripted
 * message by message. deliver() pushes a message and waits until the client has logged it,
 * tapBid() touches the bid button and reads back what the server got, and the test checks labels,
 * bars and game state in between. The steps build on each other: coins, roster and lot statuses
 * carry over from one delivery to the next, so their order matters.
 */
#include "contest/game_screen.hpp"
#include "contest/game_screen_test_support.hpp"
#include "contest/matchmaking.hpp"
#include "contest/results.hpp"
#include "engine/render/scene_renderer.hpp"

namespace {

using namespace auction_test;

// Later lots are written as offsets from this one, up to kLot1 + 6 for the seventh.
constexpr std::int32_t kLot1 = kFirstLot;

// A seven-lot exhibition against the scripted server, from matchmaking to the results, played
// by touches on the screen.
class ExhibitionTest : public AuctionTest {
protected:
    // The matchmaking screen has to be up before the start message is pushed, as the auction
    // screen is reached from there. Returns null when the connection fails or the auction screen
    // does not appear, which the test must check.
    GameScreen* enter() {
        if (!connect()) return nullptr;
        start(Matchmaking::create({31, GAME_STYLE_EXHIBITION, 0}, UserRank::ROOKIE, {}, {}));
        Game game = exhibition();
        torvinet::packet gameStart;
        Serializer::startGame(true, gameStart, game);
        server.push(gameStart);
        GameScreen* auction = waitFor<GameScreen>();
        if (auction) skipIntro();
        return auction;
    }

    // Pushed by the server and handled by the screen.
    void deliver(torvinet::packet message) {
        // The count is taken before the push, so the wait ends on a message that came after it.
        // The extra frame lets the screen show the result before the test looks.
        const std::size_t before = received();
        server.push(std::move(message));
        pumpUntil([&] { return received() > before; });
        engine.stepFrames(1);
    }
    // Counts received messages of every kind, not just the one being delivered.
    std::size_t received() const {
        std::size_t count = 0;
        const std::string text = log.text();
        for (auto at = text.find("info Received "); at != std::string::npos; at = text.find("info Received ", at + 1))
            ++count;
        return count;
    }

    // Taps the bid button and reads back the bid the server received, if one came.
    std::optional<std::pair<std::int32_t, std::int32_t>> tapBid(GameScreen& screen) {
        const std::size_t before = server.requestCount(ID_BID);
        tapOn(*screen.findByName("bidButton"));
        // Compares the client's sent count with the server's earlier received count. These agree
        // between taps because a tap that sends a bid also waits for the server to read it, so
        // equality means that this tap sent nothing.
        if (sent("ID_BID") == before) return std::nullopt;
        pumpUntil([&] { return server.requestCount(ID_BID) > before; });
        std::optional<torvinet::packet> request = server.waitForRequest(ID_BID, {});
        if (!request) return std::nullopt;
        std::int32_t lot = 0, amount = 0;
        Serializer::bidReq(false, *request, lot, amount);
        return std::pair{lot, amount};
    }
    // The static_cast needs the name to belong to a button, since it checks nothing.
    static bool bidEnabled(GameScreen& screen) {
        return static_cast<engine::Button*>(screen.findByName("bidButton"))->isEnabled();
    }
    static std::string named(GameScreen& screen, const std::string& name) {
        return text(dynamic_cast<engine::Label*>(screen.findByName(name)));
    }
    static float percent(GameScreen& screen, const std::string& name) {
        return static_cast<engine::LoadingBar*>(screen.findByName(name))->getPercent();
    }
    // Counts 60 frames to the second and drops any fraction: 1.5 gives 90 frames.
    void pumpFor(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) pump();
    }
    using Bid = std::pair<std::int32_t, std::int32_t>;
};

TEST_F(ExhibitionTest, SevenLotsDraftedByTouchesEndInTheResults) {
    GameScreen* screen = enter();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isFloorShown());

    EXPECT_FALSE(tapBid(*screen)) << "no lot yet";

    deliver(activated(kLot1));
    EXPECT_EQ(tapBid(*screen), (Bid{kLot1, 10}));
    // The last two numbers are the bid and the next price. The user now leads with 10, so the
    // button is off although the next price of 15 is affordable.
    deliver(bidPacket(0, kMe, kLot1, 10, 15));
    EXPECT_FALSE(bidEnabled(*screen)) << "no rebid by the high bidder";
    EXPECT_FALSE(tapBid(*screen));
    EXPECT_FALSE(screen->findByName("infoLine")->isVisible());

    // The rival leads with 15 and the next price is 20, so the following tap must offer 20.
    deliver(bidPacket(0, kRival, kLot1, 15, 20));
    EXPECT_TRUE(bidEnabled(*screen)) << "outbid";
    EXPECT_EQ(tapBid(*screen), (Bid{kLot1, 20}));
    // A first argument of 1 is a refusal: the rival stays high bidder and the same 20 can be bid
    // again.
    deliver(bidPacket(1, kMe, kLot1, 20, 0));
    EXPECT_EQ(screen->getGame().lots.at(kLot1).highBidder, kRival) << "refused";
    EXPECT_TRUE(bidEnabled(*screen));
    EXPECT_EQ(tapBid(*screen), (Bid{kLot1, 20}));
    deliver(bidPacket(0, kMe, kLot1, 20, 25));
    // The winning bid is only committed so far: the bar already reads 80 while the coin label
    // still says 100.
    EXPECT_FLOAT_EQ(percent(*screen, "committedBar"), 80);
    EXPECT_EQ(named(*screen, "coinLabel"), "100");

    // In this message the second list puts lots up and the last completes them. The first takes
    // lots away, and it is empty here, which is why the first lot ends as completed and not as
    // removed.
    deliver(lotChangesPacket({{}, {kLot1 + 1}, {}, {kLot1}}));
    EXPECT_EQ(named(*screen, "coinLabel"), "80") << "charged at completion";
    EXPECT_FLOAT_EQ(percent(*screen, "committedBar"), 80);
    EXPECT_EQ(screen->getGame().lots.at(kLot1 + 1).status, Lot::kStatusOnAuction);
    EXPECT_EQ(screen->rosterOf(kMe).back(), kLot1);
    EXPECT_NE(findLabel(*screen, "AVERY"), nullptr);

    // With 80 coins left, a next price of 81 is the nearest one out of reach.
    deliver(bidPacket(0, kRival, kLot1 + 1, 10, 81));
    EXPECT_FALSE(bidEnabled(*screen));
    EXPECT_FALSE(tapBid(*screen));
    EXPECT_EQ(named(*screen, "infoLine"), "NOT ENOUGH COINS!") << "one coin short";
    deliver(lotChangesPacket({{kLot1 + 1}, {kLot1 + 2}, {}, {kLot1 + 1}}));
    EXPECT_EQ(screen->getGame().gamers.at(kRival).coins, kStartCoins - 10);

    // Nobody bid on this lot, so it completes as undrafted and costs no coins.
    deliver(completed(kLot1 + 2));
    EXPECT_TRUE(screen->findByName("undrafted")->isVisible());
    deliver(lotChangesPacket({{kLot1 + 2}, {kLot1 + 3}, {}, {}}));
    EXPECT_EQ(tapBid(*screen), (Bid{kLot1 + 3, 10}));
    deliver(bidPacket(0, kMe, kLot1 + 3, 10, 15));
    deliver(lotChangesPacket({{kLot1 + 3}, {kLot1 + 4}, {}, {kLot1 + 3}}));
    // The second lot won takes the last open slot. With 70 coins left, the full roster and not the
    // price stops the next bid.
    EXPECT_EQ(screen->getGame().gamers.at(kMe).openSlots, 0);
    EXPECT_FALSE(tapBid(*screen));
    EXPECT_EQ(named(*screen, "infoLine"), "ROSTER IS FULL!");

    // The message gives 5000 ms, but the countdown goes after about 2 s on screen: it still shows
    // after 90 frames and is gone after 36 more.
    deliver(timePacket(kLot1 + 4, 5000));
    const std::string shown = named(*screen, "countdown");
    EXPECT_TRUE(shown == "5.0 s" || shown == "4.9 s") << shown << ": the first frames after the message";
    pumpFor(1.5);
    EXPECT_TRUE(screen->findByName("countdown")->isVisible());
    pumpFor(0.6);
    EXPECT_FALSE(screen->findByName("countdown")->isVisible()) << "2 s of screen time";

    deliver(lotChangesPacket({{kLot1 + 4}, {kLot1 + 5}, {}, {kLot1 + 4}}));
    deliver(lotChangesPacket({{kLot1 + 5}, {kLot1 + 6}, {}, {kLot1 + 5}}));
    // The bar is full once the seventh lot is up, before that lot completes.
    EXPECT_FLOAT_EQ(percent(*screen, "progressBar"), 100);
    deliver(completed(kLot1 + 6));
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/auction_completed.png", {0.5f}));

    deliver(gameOverPacket());
    pumpFor(1.6);
    EXPECT_TRUE(screen->findByName("draftComplete")->isVisible());
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/auction_draft_complete.png", {0.5f}));
    pumpUntil([] { return currentScreenName() == "Results"; });
    ASSERT_EQ(currentScreenName(), "Results");
    auto* results = dynamic_cast<Results*>(Global::getNetworkedLayer());
    ASSERT_NE(results, nullptr);
    const Game& kept = results->game;
    // The user paid 20 for the first lot and 10 for the fourth, the rival 10 for the second.
    EXPECT_EQ(kept.gamers.at(kMe).coins, kStartCoins - 20 - 10);
    EXPECT_EQ(kept.gamers.at(kRival).coins, kStartCoins - 10);
    EXPECT_EQ(kept.lots.at(kLot1).highBidder, kMe);
    EXPECT_EQ(kept.lots.at(kLot1 + 1).highBidder, kRival);
    EXPECT_EQ(kept.lots.at(kLot1 + 6).status, Lot::kStatusCompleted);
    EXPECT_EQ(kept.lots.at(kLot1).status, Lot::kStatusCompleted) << "completed in the batch that put up the next";
    for (std::int32_t lot = kLot1 + 1; lot < kLot1 + 6; ++lot)
        EXPECT_EQ(kept.lots.at(lot).status, Lot::kStatusRemoved) << lot;
}

}  // namespace
