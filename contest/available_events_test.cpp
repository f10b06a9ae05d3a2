/*
 * Tests the mode chooser from its request to each way out of it. showChooser() sets the trophies
 * and the server's answer, opens the screen and waits for its pages; the tests then swipe, tap at
 * fixed points and check the next screen, the dialog or the stored settings. Eligibility is kept
 * in Setting and not in the screen, so it carries over from one chooser to the next within a test,
 * which one test relies on and the table of cases resets.
 */
#include "contest/available_events.hpp"

#include <gtest/gtest.h>

#include "contest/contest_test_support.hpp"
#include "contest/preselection.hpp"
#include "engine/ui/page_view.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/setting.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

// The style differs from the one the challenge page sets, and the extra value is not 0, so a test
// can tell which parts of the key were kept and which replaced.
const MatchmakeKey kHomeKey{501, GAME_STYLE_EXHIBITION, 7};
constexpr std::int64_t kSecondsToFreePlay = 5400;

Event day(std::int32_t id, std::string date, std::int64_t time) { return {id, std::move(date), 1, 7, time, 0}; }

// Three days, the second of them running, the user in tier 12.
Tournament running() {
    Tournament t;
    t.id = 9;
    // Times are in seconds and lie a day apart at the end: 7200 + 86400 = 93600. The first one is
    // negative because that day is past.
    t.events = {day(71, "2026-03-04", -3600), day(72, "2026-03-05", 7200), day(73, "2026-03-06", 93600)};
    t.currentEventId = 72;
    t.tiers = {{11, "BRONZE", 0, 0, 40}, {12, "SILVER", 0, 0, 25}};
    t.userTierId = 12;
    return t;
}

torvinet::packet tournamentReply(Tournament tournament, std::int64_t seconds = kSecondsToFreePlay) {
    torvinet::packet p;
    Serializer::availableTournamentResp(true, p, tournament, seconds);
    return p;
}

class ChooserTest : public ContestScreenTest {
protected:
    // The chooser, shown, once the server's answer has built its pages.
    AvailableEvents* showChooser(const Tournament& tournament, std::int32_t trophies) {
        // The wallet is replaced as a whole, and before the screen opens, because the page's state
        // is worked out from the trophies when the reply arrives.
        Global::rws = Rewards{{RewardType::TROPHIES, trophies}};
        server.setAnswer(ID_AVAILABLE_TOURNAMENT, {tournamentReply(tournament)});
        // Connects just the first time, so a test can open several choosers over one connection.
        if (server.connectedCount() == 0) {
            EXPECT_TRUE(connect());
        }
        auto* chooser = start(AvailableEvents::create(kHomeKey));
        // The page view exists only after the reply has been handled, so finding it proves that
        // the answer came.
        EXPECT_TRUE(pumpUntil([&] { return pageView(*chooser) != nullptr; }));
        return chooser;
    }
    // Searches depth first, starting with the node itself, and gives null when the tree holds no
    // page view.
    static engine::PageView* pageView(engine::Node& root) {
        if (auto* view = dynamic_cast<engine::PageView*>(&root)) return view;
        for (engine::Node* child : root.getChildren())
            if (auto* view = pageView(*child)) return view;
        return nullptr;
    }
    // Relies on the button being the first child of its page, as the screen builds it; at() throws
    // if the page is empty.
    static engine::Button* tournamentButton(engine::PageView& view) {
        return dynamic_cast<engine::Button*>(view.getPages().at(AvailableEvents::kTournamentPage)->getChildren().at(0));
    }
    // Going to a higher page drags the finger left, from 540 over 390 to 240; going back drags it
    // right, to 840. The second of running time lets the page settle before the index is read
    // again.
    void swipeTo(engine::PageView& view, int page) {
        while (view.getCurrentPageIndex() != page) {
            const float direction = view.getCurrentPageIndex() < page ? -1.f : 1.f;
            engine.touchBegan({540, 1000});
            engine.touchMoved({540 + direction * 150, 1000});
            engine.touchEnded({540 + direction * 300, 1000});
            engine.advance(1);
        }
    }
    // The point is the centre of the enter button, so it must follow any change to the button's
    // place.
    void tapEnter() { engine.tap({540, 180}); }
};

TEST_F(ChooserTest, AsksForTheTournamentWithFalseAndShowsItsTitleAndSpinnerUntilTheAnswer) {
    // With the answer held back, the screen stays in its waiting state while it is checked.
    server.setDropped(ID_AVAILABLE_TOURNAMENT, true);
    ASSERT_TRUE(connect());
    auto* chooser = start(AvailableEvents::create(kHomeKey));
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->acceptGlobalMessages());
    EXPECT_NE(findLabel(*chooser, "CHOOSE GAME MODE"), nullptr);
    const auto request = requestOf(ID_AVAILABLE_TOURNAMENT);
    ASSERT_TRUE(request);
    torvinet::packet copy = *request;
    // Starts as true, so the check below passes only if false was really read from the request.
    bool fromDetails = true;
    Serializer::availableTournamentReq(false, copy, fromDetails);
    EXPECT_FALSE(fromDetails);
    EXPECT_NE(log.text().find("Sending ID_AVAILABLE_TOURNAMENT"), std::string::npos);
    // The tag is written as a number because the screen's constant is private to its source file.
    ASSERT_NE(chooser->getChildByTag(2), nullptr);
    EXPECT_TRUE(chooser->getChildByTag(2)->isVisible());
    EXPECT_EQ(pageView(*chooser), nullptr) << "no pages before the answer";
}

// Runs the reply through each state of the tournament page. The picture and playability are
// checked apart, since a page awaiting results has the normal picture and still cannot be played.
TEST_F(ChooserTest, TheTournamentPageFollowsTheTournamentAndTheTrophies) {
    struct Case {
        const char* what;
        Tournament tournament;
        std::int32_t trophies;
        std::string status;
        bool disabledPicture;
        int openingPage;
        std::int32_t currentEventId;
        bool storedEligible;
    };
    Tournament none;
    Tournament noEvents = running();
    noEvents.events.clear();
    Tournament allOver = running();
    // The current event gets exactly 0 and the others -60, so the case also shows that 0 counts as
    // over.
    for (Event& e : allOver.events) e.time = e.id == 72 ? 0 : -60;
    Tournament notStarted = running();
    notStarted.currentEventId = 0;
    Tournament unknownCurrent = running();
    unknownCurrent.currentEventId = 99;
    Tournament otherTier = running();
    // No tier has the id 13. The page can still be played, but its status text is empty.
    otherTier.userTierId = 13;
    const Case cases[] = {
        {"no tournament", none, 500, "NEXT TOURNAMENT TBA", true, 0, 0, false},
        {"no events", noEvents, 500, "AWAITING FINAL RESULTS", false, 0, 0, false},
        {"every event time at most 0", allOver, 500, "AWAITING FINAL RESULTS", false, 0, 72, false},
        {"current event 0", notStarted, 500, "STARTS WEDNESDAY, MARCH 4", true, 0, 0, false},
        {"current event among none", unknownCurrent, 500, "STARTS WEDNESDAY, MARCH 4", true, 0, 0, false},
        {"39 trophies, never eligible", running(), 39, "EARN 40 TROPHIES TO PLAY", true, 0, 72, false},
        {"40 trophies, second of three", running(), 40, "Day 2 of 3", false, 1, 72, true},
        {"no tier matching", otherTier, 40, "", false, 1, 72, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Eligibility stays stored once earned, so without this reset the case with 40 trophies
        // would change the result of any case after it.
        Setting::set(Setting::kTournamentEligible, false);
        // The screen reads the clock somewhere between the two readings, so the stored time must
        // lie between each of them plus 5400.
        const std::int64_t before = static_cast<std::int64_t>(cur_time() / 1000);
        AvailableEvents* chooser = showChooser(c.tournament, c.trophies);
        const std::int64_t after = static_cast<std::int64_t>(cur_time() / 1000);
        engine::PageView* view = pageView(*chooser);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->getPageCount(), 2u);
        EXPECT_FALSE(chooser->getChildByTag(2)->isVisible()) << "spinner hidden";
        EXPECT_EQ(chooser->getStatusText(), c.status);
        engine::Button* button = tournamentButton(*view);
        ASSERT_NE(findLabel(*button, c.status), nullptr);
        // The button's dump text begins with its picture's file name, so a match at position 0
        // means the disabled picture is shown.
        EXPECT_EQ(button->getDumpDetail().find("play_tournament_disabled.png") == 0, c.disabledPicture)
            << button->getDumpDetail();
        EXPECT_EQ(view->getCurrentPageIndex(), c.openingPage);
        EXPECT_EQ(chooser->isPlayable(), c.openingPage == AvailableEvents::kTournamentPage);
        EXPECT_EQ(chooser->getCurrentEventId(), c.currentEventId);
        EXPECT_GE(Setting::getNextFreePlay(), before + kSecondsToFreePlay);
        EXPECT_LE(Setting::getNextFreePlay(), after + kSecondsToFreePlay);
        EXPECT_EQ(Setting::get(Setting::kTournamentEligible), c.storedEligible);
    }
}

// The first chooser, with 40 trophies, stores the eligibility; the second has one trophy too few
// and must still open on a playable tournament.
TEST_F(ChooserTest, OnceEligibleAUserBelowTheThresholdStillSeesTheDay) {
    showChooser(running(), 40);
    ASSERT_TRUE(Setting::get(Setting::kTournamentEligible));
    AvailableEvents* later = showChooser(running(), 39);
    EXPECT_EQ(later->getStatusText(), "Day 2 of 3");
    EXPECT_TRUE(later->isPlayable());
    EXPECT_EQ(pageView(*later)->getCurrentPageIndex(), AvailableEvents::kTournamentPage);
}

TEST_F(ChooserTest, EnterOnTheChallengePageOpensTheLineupWithStyleFiveWhateverTheKey) {
    engine::PageView* view = pageView(*showChooser(running(), 40));
    // With 40 trophies the view opens on the tournament page, so the test has to swipe back first.
    swipeTo(*view, AvailableEvents::kChallengePage);
    tapEnter();
    auto* lineup = waitFor<Preselection>();
    ASSERT_NE(lineup, nullptr);
    EXPECT_EQ(lineup->getKey().eventId, kHomeKey.eventId);
    EXPECT_EQ(lineup->getKey().style, GAME_STYLE_HEAD_TO_HEAD);
    EXPECT_EQ(lineup->getKey().extra, kHomeKey.extra);
}

TEST_F(ChooserTest, EnterOnAPlayableTournamentOpensItsDetailsForTheCurrentEvent) {
    // Recording is switched on before the tap, so the key handed to the tournament route is
    // caught.
    recordTournamentKeys();
    showChooser(running(), 40);
    tapEnter();
    ASSERT_TRUE(pumpUntil([&] { return currentScreenName() == "TournamentDetails"; }));
    ASSERT_EQ(tournamentKeys.size(), 1u);
    // The id is that of the running event and not 501 from the home key, and the extra value is 0
    // and not 7.
    EXPECT_EQ(tournamentKeys[0].eventId, 72);
    EXPECT_EQ(tournamentKeys[0].style, GAME_STYLE_TOURNAMENT);
    EXPECT_EQ(tournamentKeys[0].extra, 0);
}

TEST_F(ChooserTest, EnterOnATournamentThatCannotBePlayedShowsItsStatus) {
    AvailableEvents* chooser = showChooser(running(), 39);
    // A tournament that cannot be played does not open on its own page, so the test swipes there.
    swipeTo(*pageView(*chooser), AvailableEvents::kTournamentPage);
    tapEnter();
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), chooser);
    // The dialog has the largest order and so is the last child.
    auto* dialog = dynamic_cast<CustDialogBox*>(
        chooser->getChildren().at(chooser->getChildren().size() - 1));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getMode(), CustDialogBox::kModeOneButton);
    EXPECT_NE(findLabel(*dialog, "EARN 40 TROPHIES TO PLAY"), nullptr);
    EXPECT_NE(findLabel(*dialog, "OK"), nullptr);
}

TEST_F(ChooserTest, BackGoesHome) {
    showChooser(running(), 40);
    // The point lies on the back button.
    engine.tap({120, 1690});
    engine.stepFrames(2);
    EXPECT_EQ(currentScreenName(), "MainMenu");
}

// Adding the present time to the largest 64-bit number would overflow, so the stored time must
// stop at that maximum. The test opens the screen itself because showChooser() sends the usual
// delay.
TEST_F(ChooserTest, AFreePlayFarInTheFutureDoesNotOverflow) {
    server.setAnswer(ID_AVAILABLE_TOURNAMENT,
                     {tournamentReply(running(), std::numeric_limits<std::int64_t>::max())});
    ASSERT_TRUE(connect());
    auto* chooser = start(AvailableEvents::create(kHomeKey));
    ASSERT_TRUE(pumpUntil([&] { return pageView(*chooser) != nullptr; }));
    EXPECT_EQ(Setting::getNextFreePlay(), std::numeric_limits<long>::max());
}

TEST_F(ChooserTest, ChallengeInvitesAreOfferedHere) {
    std::vector<std::string> offered;
    // Replaces the route that would show the dialog with one that notes the first line. Prompts
    // that do not ask to be shown are skipped.
    Global::routes.inviteDialog = [&](NetworkedLayer&, const InvitePrompt& prompt) {
        if (prompt.show) offered.push_back(prompt.line1);
    };
    AvailableEvents* chooser = showChooser(running(), 40);
    server.push(challengeInvite("RIVAL", kHomeKey));
    ASSERT_TRUE(pumpUntil([&] { return !offered.empty(); }));
    EXPECT_EQ(offered, (std::vector<std::string>{"RIVAL HAS CHALLENGED YOU"}));
    // Gives the client a second in which a refusal could go out, so that the count of 0 means
    // something.
    engine.advance(1);
    EXPECT_EQ(server.requestCount(ID_MATCHMAKE_INVITE), 0u) << "not declined";
    EXPECT_EQ(Global::getNetworkedLayer(), chooser);
}

TEST_F(ChooserTest, PicturesOfBothPages) {
    AvailableEvents* chooser = showChooser(running(), 40);
    engine.advance(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/chooser_tournament.png", {0.5f}));
    // swipeTo() ends with the page settled, so the second picture needs no further wait.
    swipeTo(*pageView(*chooser), AvailableEvents::kChallengePage);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/chooser_challenge.png", {0.5f}));
}

}  // namespace
