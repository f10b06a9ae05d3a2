/*
 * Plays the waiting screen against a test server and reads the result from its child node
 * "waitingPanel". The fixture sets the user, connects and starts the screen; replies then reach it
 * by one of two ways. receive() puts a packet straight into the client's dispatch, so its effect
 * can be checked at once, while server.push() goes over the connection and needs pumpUntil or
 * waitFor before a check.
 */
#include "contest/matchmaking.hpp"

#include "contest/contest_test_support.hpp"
#include "contest/game_screen.hpp"
#include "engine/render/scene_renderer.hpp"
#include "protocol/serializer_messages_contests.hpp"

namespace {

constexpr std::int32_t kMe = 10;
constexpr std::int32_t kRival = 77;
const MatchmakeKey kExhibitionKey{31, GAME_STYLE_EXHIBITION, 0};
const MatchmakeKey kFriendlyKey{31, GAME_STYLE_FRIENDLY, 4};

// Only the user id is filled in, as the tests tell a seat of their own from a rival's by nothing
// else.
WaitingUser seat(std::int32_t userId) {
    WaitingUser user;
    user.user.id = userId;
    return user;
}

// The leading true makes the serializer write the fields into the packet; screens call the same
// kind of function with false to read them back.
torvinet::packet matchmakeReply(ErrorCode code, GameGroup group) {
    torvinet::packet reply;
    Serializer::matchmakeResp(true, reply, code, group);
    return reply;
}

// The gamers are keyed by user id, and the 500 coins under kMe are what the auction must later
// report as its start coins.
torvinet::packet gameStart() {
    Game game;
    game.gameId = 5;
    game.style = GAME_STYLE_EXHIBITION;
    Gamer me;
    me.user.id = kMe;
    me.coins = 500;
    game.gamers[kMe] = me;
    torvinet::packet start;
    Serializer::startGame(true, start, game);
    return start;
}

class MatchmakingTest : public ContestScreenTest {
protected:
    // The user must be known before a screen is made: whether a seat counts as an opponent depends
    // on this id.
    MatchmakingTest() {
        User me;
        me.id = kMe;
        me.name = "me";
        Global::setUser(me);
    }

    Matchmaking* waiting(const MatchmakeKey& key) {
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this one
        // returns the screen.
        EXPECT_TRUE(connect());
        return start(Matchmaking::create(key, UserRank::PRO, IdSet{3, 4}, IdSet{-1}));
    }

    void receive(torvinet::packet packet) {
        Global::processPackets({std::move(packet)});
        // The extra frame lets a change of scene or panel take effect before the test looks at it.
        engine.stepFrames(1);
    }

    // Also works before the first reply: the panel node exists by then and merely holds no text.
    static std::vector<std::string> panelTexts(Matchmaking& screen) {
        std::vector<std::string> texts;
        collectTexts(*screen.getChildByName("waitingPanel"), texts);
        return texts;
    }
    static int silhouettes(Matchmaking& screen) {
        // Counts direct children only; each comparison adds 0 or 1.
        int count = 0;
        for (engine::Node* child : screen.getChildByName("waitingPanel")->getChildren())
            count += child->getName() == "silhouette";
        return count;
    }
};

TEST_F(MatchmakingTest, AsksWithTheKeyTheLineupAndTheLevel) {
    Matchmaking* screen = waiting(kFriendlyKey);
    ASSERT_NE(screen, nullptr);
    const auto sent = matchmakeRequest();
    // Stops here without a request, since the lines below dereference it.
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->key.eventId, 31);
    EXPECT_EQ(sent->key.style, GAME_STYLE_FRIENDLY);
    EXPECT_EQ(sent->key.extra, 4);
    EXPECT_EQ(sent->level, UserRank::PRO);
    EXPECT_EQ(sent->cardIds, (IdSet{3, 4}));
    EXPECT_EQ(sent->freeAgentIds, (IdSet{-1}));
    EXPECT_TRUE(panelTexts(*screen).empty()) << "nothing but the spinner until the first reply";
}

TEST_F(MatchmakingTest, TheStyleChoosesTheTextAndWhereCancelLeads) {
    struct Case {
        MatchmakeKey key;
        std::string text;
        std::string after;
    };
    // Connects once for both cases; waiting() would connect again for each.
    ASSERT_TRUE(connect());
    // The server's count runs on over the cases, so the expected number grows with them: 1 after
    // the first cancel, 2 after the second.
    std::size_t leaves = 0;
    for (const Case& c : {Case{kFriendlyKey, "WAITING FOR CHALLENGER TO JOIN", "GlobalChat"},
                          Case{kExhibitionKey, "FINDING YOU A CHALLENGER", "MainMenu"}}) {
        SCOPED_TRACE(c.text);
        Matchmaking* screen = start(Matchmaking::create(c.key, UserRank::ROOKIE, {}, {}));
        receive(matchmakeReply(ERR_SUCCESS, {seat(kMe)}));
        EXPECT_EQ(panelTexts(*screen), (std::vector<std::string>{c.text, "CANCEL"}));
        tapOn(*screen->getChildByName("waitingPanel")->getChildByName("cancel"));
        engine.stepFrames(1);
        EXPECT_EQ(currentScreenName(), c.after);
        ++leaves;
        // The wait's own result is not used; the expectation after it is what reports a missing
        // request.
        pumpUntil([&] { return server.requestCount(ID_MATCHMAKE_LEAVE) == leaves; });
        EXPECT_EQ(server.requestCount(ID_MATCHMAKE_LEAVE), leaves);
    }
}

TEST_F(MatchmakingTest, OneSilhouettePerOtherSeatOfTheFirstTwo) {
    struct Case {
        GameGroup group;
        int shown;
    };
    Matchmaking* screen = waiting(kExhibitionKey);
    // Only the first two seats count, less the user's own: {me, me, rival} shows 0 because the
    // rival is third, and three strangers show 2, not 3. One screen takes all the replies, so
    // silhouettes left over from an earlier one would spoil the count.
    for (const Case& c : {Case{{seat(kMe), seat(kMe)}, 0}, Case{{seat(kMe), seat(kRival)}, 1}, Case{{seat(kRival)}, 1},
                          Case{{}, 0}, Case{{seat(kRival), seat(88), seat(99)}, 2},
                          Case{{seat(kMe), seat(kMe), seat(kRival)}, 0}}) {
        receive(matchmakeReply(ERR_SUCCESS, c.group));
        EXPECT_EQ(silhouettes(*screen), c.shown) << c.group.size() << " seats";
        EXPECT_EQ(panelTexts(*screen).size(), 2u) << "each reply replaces the panel";
    }
}

TEST_F(MatchmakingTest, TheGameStartOpensTheAuctionEvenBeforeAnyReply) {
    waiting(kExhibitionKey);
    // No matchmaking reply comes first, so the start alone has to be enough to leave the wait.
    server.push(gameStart());
    auto* auction = waitFor<GameScreen>();
    ASSERT_NE(auction, nullptr);
    EXPECT_EQ(auction->getGame().gameId, 5);
    EXPECT_EQ(auction->getStartCoins(), 500);
}

TEST_F(MatchmakingTest, ARefusalGoesHomeAndIsLogged) {
    waiting(kExhibitionKey);
    // The group holds a valid seat, so it is the code alone that makes this a refusal.
    server.push(matchmakeReply(ERR_UNAVAILABLE, {seat(kMe)}));
    pumpUntil([] { return currentScreenName() == "MainMenu"; });
    EXPECT_EQ(currentScreenName(), "MainMenu");
    EXPECT_NE(log.text().find("error Error entering matchmaking!"), std::string::npos);
}

TEST_F(MatchmakingTest, OtherMessagesAndInvitesLeaveItWaiting) {
    Matchmaking* screen = waiting(kExhibitionKey);
    receive(matchmakeReply(ERR_SUCCESS, {seat(kMe)}));
    server.push(challengeInvite("RIVAL", kExhibitionKey));
    const auto answer = requestOf(ID_MATCHMAKE_INVITE);
    ASSERT_TRUE(answer);
    EXPECT_EQ(inviteCode(*answer), ERR_DENIED);
    // A game's end means nothing to a screen still waiting for one; it must neither leave nor
    // rebuild into something else.
    torvinet::packet over;
    Serializer::gameOver(true, over);
    receive(over);
    EXPECT_EQ(Global::getNetworkedLayer(), screen);
    EXPECT_EQ(panelTexts(*screen).size(), 2u);
}

TEST_F(MatchmakingTest, PictureOfTheWait) {
    Matchmaking* screen = waiting(kExhibitionKey);
    receive(matchmakeReply(ERR_SUCCESS, {seat(kMe), seat(kRival)}));
    // Checked before the picture is taken, so that no image is saved of a wrong state.
    ASSERT_EQ(silhouettes(*screen), 1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/matchmaking.png", {0.5f}));
}

}  // namespace
