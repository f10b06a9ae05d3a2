/*
 * Opens the result sheet over a test home screen and checks what it shows. lot, gamer and game
 * build a summary from the inside out, openSheet pushes the sheet, and the fixture's static
 * helpers read labels, cells and tabs back by tag. Drawing is tested by handing summaries straight
 * to setResults or setResultsH2H; other tests go through packets, touches and routes. Scene
 * changes are followed by a stepped frame before the stack or the current screen is looked at.
 */
#include "social/post_event_results.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/sprite.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "social/leaderboard_test_support.hpp"
#include "ui/lot_icon.hpp"
#include "ui/menu_bar.hpp"

namespace {

constexpr int kTagFirstCell = PostEventResults::kTagFirstCell;
// The builders outside the fixture use this id. The static_assert in ResultSheetTest ties it to
// kOwnId; if they differed, the user's lots would no longer be sorted to the first page.
constexpr std::int32_t kUserId = 101;
constexpr std::int32_t kOpponentId = 202;

// The id becomes the name of the filled cell, which is how shownLots tells lots apart. A
// multiplier of 1 makes a plain athlete and another value a carded one; slot feeds the lineup
// order of the head-to-head form.
LotQuick lot(std::int32_t id, std::string last, float points, float multiplier, int tier = 1, std::int32_t slot = 0) {
    LotQuick l;
    l.lotId = id;
    l.firstName = "Al";
    l.lastName = std::move(last);
    l.tier = static_cast<PlayerTier>(tier);
    l.points = points;
    l.factor = multiplier;
    l.lotNumber = slot;
    return l;
}

// The default place of 255 has no result tab, so a test that expects one must pass a place.
UserGameSummary gamer(std::int32_t id, std::string name, std::vector<LotQuick> lots, std::uint8_t place = 255,
                      float points = 0) {
    UserGameSummary s;
    s.user.id = id;
    s.user.name = std::move(name);
    s.lots = std::move(lots);
    s.place = place;
    s.points = points;
    return s;
}

// The two forms decide differently whether to show points: the pages read scored through
// localFlag, the columns read eventTime, where a negative value means the event is over.
GameSummary game(GameStyle style, std::vector<UserGameSummary> players, bool scored = false, std::int64_t eventTime = 0) {
    GameSummary g;
    g.gameId = 31;
    g.style = style;
    g.event.kind = static_cast<std::uint8_t>(Sport::NBA);
    g.event.time = eventTime;
    g.localFlag = scored ? 1 : 0;
    // Keyed by user id, so the order of the list given here doesn't decide who comes first on the
    // sheet. Reading the id beside std::move is sound, since the cast moves nothing until the
    // assignment runs.
    for (UserGameSummary& p : players) g.users[p.user.id] = std::move(p);
    return g;
}

class ResultSheetTest : public BoardTest {
protected:
    static_assert(kOwnId == kUserId);
    // Leaves the sheet on top of home with its request for game 31 sent and no summary laid out
    // yet, so the spinner is still visible on return.
    PostEventResults* openSheet() {
        home = start(TestScreen::create("home"));
        auto* sheet = PostEventResults::create();
        sheet->setGame(31);
        Global::pushScene(sheet);
        engine.stepFrames(1);
        return sheet;
    }
    // One of the two forms must have been drawn before this is called, because the player's layout
    // is null until then and is used unchecked. A player index beyond the two throws.
    static engine::Node* cell(const PostEventResults& sheet, std::size_t player, int index) {
        return sheet.getPlayerLayouts().at(player)->getChildByTag(kTagFirstCell + index);
    }
    static std::string text(const engine::Node* parent, int tag) {
        auto* label = dynamic_cast<engine::Label*>(parent->getChildByTag(tag));
        // The marker keeps a missing label apart from one whose text is empty.
        return label ? label->getString() : "<none>";
    }
    static bool shown(const engine::Node* parent, int tag) {
        const engine::Node* node = parent->getChildByTag(tag);
        // A missing node counts as not shown. The node's own flag is read, so a piece within a
        // hidden cell can still report true.
        return node && node->isVisible();
    }
    // The lot ids of the visible cells, in cell order.
    static std::vector<std::string> shownLots(const PostEventResults& sheet, std::size_t player, int cells) {
        std::vector<std::string> ids;
        for (int i = 0; i < cells; ++i)
            if (engine::Node* c = cell(sheet, player, i); c && c->isVisible()) ids.push_back(c->getName());
        return ids;
    }
    // The pieces of the level tab are added without tags, so the tab is recognised by its "LVL"
    // text among the icon's children.
    static bool hasLevelTab(const engine::Node& cellNode) {
        const engine::Node* icon = cellNode.getChildByTag(PostEventResults::kTagIcon);
        if (!icon) return false;
        for (engine::Node* child : icon->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "LVL") return true;
        return false;
    }
    static std::string resultTab(const engine::Node& parent) {
        auto* tab = dynamic_cast<engine::Sprite*>(parent.getChildByTag(PostEventResults::kTagResultTab));
        // A missing tab and a hidden one both give the empty string, so the tests have one value
        // for no result.
        return tab && tab->isVisible() ? tab->getPictureName() : "";
    }

    // Set by openSheet, or by a test that starts its own home screen. It holds no reference, so a
    // test that looks at the screen after it has ended must keep one itself.
    TestScreen* home = nullptr;
};

// Card order: the carded ones by stars, then the others by tier; scored: by points x multiplier.
GameSummary auctionGame(bool scored) {
    // The lots are chosen so that the two orders differ: lot 3 has the highest multiplier but the
    // lowest value, and lot 4 beats lot 1 by tier but not by points. Places 0 and 1 stand for
    // victory and defeat.
    return game(GAME_STYLE_EXHIBITION,
                {gamer(kUserId, "me",
                       {lot(1, "Plain", 20, 1.0f, 3), lot(2, "OneStar", 12, 1.5f), lot(3, "TwoStars", 2, 2.0f),
                        lot(4, "TopTier", 5, 1.0f, 5)},
                       0, 45.5f),
                 gamer(kOpponentId, "rival", {lot(5, "Solo", 3, 1.0f)}, 1, 3)},
                scored);
}

TEST_F(ResultSheetTest, AnUnscoredAuctionGameListsBothPagesInCardOrderWithoutPoints) {
    PostEventResults* sheet = openSheet();
    EXPECT_TRUE(shown(sheet, PostEventResults::kTagSpinner));
    sheet->setResults(auctionGame(false));
    EXPECT_FALSE(shown(sheet, PostEventResults::kTagSpinner));
    ASSERT_EQ(sheet->getPageView()->getPageCount(), 2u);

    EXPECT_EQ(text(sheet->getPlayerLayouts()[0], PostEventResults::kTagSideLabel), "YOU");
    EXPECT_EQ(text(sheet->getPlayerLayouts()[1], PostEventResults::kTagSideLabel), "rival");
    // Multiplier 2.0 comes before 1.5, then among the plain lots tier 5 before tier 3.
    EXPECT_EQ(shownLots(*sheet, 0, 8), (std::vector<std::string>{"3", "2", "4", "1"}));
    EXPECT_EQ(shownLots(*sheet, 1, 8), (std::vector<std::string>{"5"}));
    for (std::size_t page = 0; page < 2; ++page) {
        EXPECT_EQ(resultTab(*sheet->getPlayerLayouts()[page]), "");
        // The summary does carry totals, 45.5 and 3, so a hidden label here comes from the
        // unscored flag and not from missing data.
        EXPECT_FALSE(shown(sheet->getPlayerLayouts()[page], PostEventResults::kTagTotal));
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Node* c = cell(*sheet, 0, i);
        for (int tag : {PostEventResults::kTagPoints, PostEventResults::kTagArrow, PostEventResults::kTagBoosted})
            EXPECT_FALSE(shown(c, tag));
        // Cells 0 and 1 hold lots 3 and 2, the two whose multiplier isn't 1.
        EXPECT_EQ(hasLevelTab(*c), i < 2) << "the carded athletes carry their level";
    }
    EXPECT_EQ(text(cell(*sheet, 0, 0), PostEventResults::kTagName), "A. TWOSTARS");
}

TEST_F(ResultSheetTest, AScoredAuctionGameRanksByBoostedValueWithTotalsAndResultTabs) {
    PostEventResults* sheet = openSheet();
    sheet->setResults(auctionGame(true));
    // Values 20, 18, 4, 5.
    EXPECT_EQ(shownLots(*sheet, 0, 8), (std::vector<std::string>{"1", "2", "4", "3"}));
    // Here both players have their own tab, one on each page, unlike the head-to-head form.
    EXPECT_EQ(resultTab(*sheet->getPlayerLayouts()[0]), "rs_results_base_victory.png");
    EXPECT_EQ(resultTab(*sheet->getPlayerLayouts()[1]), "rs_results_base_defeat.png");
    EXPECT_EQ(text(sheet->getPlayerLayouts()[0], PostEventResults::kTagTotal), "45.5 FP");
    EXPECT_EQ(text(sheet->getPlayerLayouts()[1], PostEventResults::kTagTotal), "3.0 FP");

    engine::Node* plain = cell(*sheet, 0, 0);
    EXPECT_EQ(text(plain, PostEventResults::kTagPoints), "20");
    EXPECT_FALSE(shown(plain, PostEventResults::kTagArrow));
    EXPECT_FALSE(shown(plain, PostEventResults::kTagBoosted));

    engine::Node* carded = cell(*sheet, 0, 1);
    EXPECT_EQ(text(carded, PostEventResults::kTagPoints), "12");
    // 12 points at a multiplier of 1.5 make 18; the unboosted 12 stays beside it without a unit.
    EXPECT_EQ(text(carded, PostEventResults::kTagBoosted), "18 FP");
    ASSERT_TRUE(shown(carded, PostEventResults::kTagArrow));
    ASSERT_TRUE(shown(carded, PostEventResults::kTagBoosted));
    const engine::Rect points = carded->getChildByTag(PostEventResults::kTagPoints)->getBoundingBox();
    const engine::Rect arrow = carded->getChildByTag(PostEventResults::kTagArrow)->getBoundingBox();
    const engine::Rect boosted = carded->getChildByTag(PostEventResults::kTagBoosted)->getBoundingBox();
    // 192 is where the page cell's points begin, relative to the cell. The other two positions are
    // worked out from the measured boxes, since the widths depend on the text and its font.
    EXPECT_FLOAT_EQ(points.getMinX(), 192);
    EXPECT_FLOAT_EQ(arrow.getMinX(), points.getMaxX() + 10);
    EXPECT_FLOAT_EQ(boosted.getMinX(), arrow.getMaxX() + 10);
}

TEST_F(ResultSheetTest, TheTwoPageFormFillsAtMostEightCellsAndHidesTheRest) {
    PostEventResults* sheet = openSheet();
    struct Case {
        int lots;
        std::size_t shown;
    };
    // Three lots check that the five cells left over are hidden, ten that the list is cut at
    // eight, and none that the page is empty. The same sheet is drawn again in each pass, so cells
    // from an earlier layout must not remain.
    for (const Case c : {Case{3, 3}, Case{10, 8}, Case{0, 0}}) {
        SCOPED_TRACE(c.lots);
        std::vector<LotQuick> lots;
        for (int i = 0; i < c.lots; ++i) lots.push_back(lot(100 + i, "L" + std::to_string(i), 1, 1.0f));
        sheet->setResults(game(GAME_STYLE_FRIENDLY, {gamer(kOwnId, "me", lots), gamer(kOpponentId, "rival", {})}));
        EXPECT_EQ(shownLots(*sheet, 0, 8).size(), c.shown);
        EXPECT_TRUE(shownLots(*sheet, 1, 8).empty());
    }
}

TEST_F(ResultSheetTest, OnlyFirstAndSecondPlaceHaveAResultTab) {
    PostEventResults* sheet = openSheet();
    // Place 2 is the first one without a tab, and 255 is the highest the type can hold.
    for (std::uint8_t place : {std::uint8_t{2}, std::uint8_t{255}}) {
        sheet->setResults(game(GAME_STYLE_EXHIBITION, {gamer(kOwnId, "me", {}, place)}, true));
        // The plus sign turns the place into an int; streamed as uint8_t it would print as a
        // character.
        EXPECT_EQ(resultTab(*sheet->getPlayerLayouts()[0]), "") << +place;
        // The time of -5 marks the event as over. Otherwise the tab would stay hidden for that
        // reason and the place would go untested.
        sheet->setResultsH2H(game(GAME_STYLE_HEAD_TO_HEAD, {gamer(kOwnId, "me", {}, place)}, false, -5));
        EXPECT_EQ(resultTab(*sheet->getSheet()), "") << +place;
    }
}

// Seven lots by lineup slot, given out of order; slot 2 holds a level-5 card worth 12 points.
GameSummary headToHead(std::int64_t eventTime, std::uint8_t place = 0) {
    std::vector<LotQuick> lots;
    for (int slot : {7, 3, 1, 6, 2, 5, 4}) lots.push_back(lot(slot, "S" + std::to_string(slot), 7.5f, 1.0f, 1, slot));
    // Index 4 of the shuffled list is slot 2, so the lineup order puts this card in row 1.
    // Boosted, its 12 points make 18.
    lots[4].points = 12;
    lots[4].factor = 1.5f;
    // lots[2] is slot 1, a plain athlete, and becomes the rival's whole lineup. The scored flag
    // stays false to show that the columns go by the event time alone.
    return game(GAME_STYLE_TOURNAMENT, {gamer(kUserId, "me", lots, place), gamer(kOpponentId, "rival", {lots[2]}, 1)},
                false, eventTime);
}

TEST_F(ResultSheetTest, AHeadToHeadGameBeforeItsEndShowsNamesIconsAndLevelsOnly) {
    PostEventResults* sheet = openSheet();
    // A time of 0 is the edge case: the event is over only below zero.
    sheet->setResultsH2H(headToHead(0));
    // The columns hang directly on the sheet, and startLayout has reset the page view.
    EXPECT_EQ(sheet->getPageView(), nullptr);
    EXPECT_EQ(text(sheet->getPlayerLayouts()[0], PostEventResults::kTagSideLabel), "YOUR TEAM");
    EXPECT_EQ(text(sheet->getPlayerLayouts()[1], PostEventResults::kTagSideLabel), "rival's TEAM");
    EXPECT_EQ(shownLots(*sheet, 0, 5), (std::vector<std::string>{"1", "2", "3", "4", "5"})) << "seven lots show five";
    EXPECT_EQ(shownLots(*sheet, 1, 5), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(hasLevelTab(*cell(*sheet, 0, 1)));
    EXPECT_FALSE(hasLevelTab(*cell(*sheet, 0, 0)));
    for (int r = 0; r < 5; ++r)
        for (int tag : {PostEventResults::kTagPoints, PostEventResults::kTagArrow, PostEventResults::kTagBoosted})
            EXPECT_FALSE(shown(cell(*sheet, 0, r), tag));
    // The user's place is 0, which would give the victory tab if the event were over.
    EXPECT_EQ(resultTab(*sheet->getSheet()), "");
}

TEST_F(ResultSheetTest, AHeadToHeadGameAfterItsEndShowsPointsBoostsAndTheUsersTab) {
    PostEventResults* sheet = openSheet();
    sheet->setResultsH2H(headToHead(-60));
    engine::Node* plain = cell(*sheet, 0, 0);
    // Points keep one decimal in this form, while the scored pages round them to whole numbers.
    EXPECT_EQ(text(plain, PostEventResults::kTagPoints), "7.5 FP");
    EXPECT_FALSE(shown(plain, PostEventResults::kTagArrow));
    EXPECT_FALSE(shown(plain, PostEventResults::kTagBoosted));
    engine::Node* carded = cell(*sheet, 0, 1);
    EXPECT_EQ(text(carded, PostEventResults::kTagPoints), "12.0");
    EXPECT_TRUE(shown(carded, PostEventResults::kTagArrow));
    EXPECT_EQ(text(carded, PostEventResults::kTagBoosted), "18 FP");
    EXPECT_EQ(resultTab(*sheet->getSheet()), "rs_results_base_victory.png");

    // The right-hand column runs from its right edge inwards, the hidden pieces keeping their room.
    engine::Node* right = cell(*sheet, 1, 0);
    const engine::Rect boosted = right->getChildByTag(PostEventResults::kTagBoosted)->getBoundingBox();
    const engine::Rect arrow = right->getChildByTag(PostEventResults::kTagArrow)->getBoundingBox();
    const engine::Rect points = right->getChildByTag(PostEventResults::kTagPoints)->getBoundingBox();
    // -164 is measured from the cell's own origin at the right. The boosted value sits outermost,
    // then the arrow, then the points, each 10 further in.
    EXPECT_FLOAT_EQ(boosted.getMaxX(), -164);
    EXPECT_FLOAT_EQ(arrow.getMaxX(), boosted.getMinX() - 10);
    EXPECT_FLOAT_EQ(points.getMaxX(), arrow.getMinX() - 10);
    // The screen is 1080 wide, and the right cells stand as far from its edge as the left ones do
    // from theirs.
    EXPECT_EQ(right->getPosition().x, 1080 - 56);
}

TEST_F(ResultSheetTest, ExtraPlayersWildNumbersAndCutRepliesDrawWithinTheSheet) {
    PostEventResults* sheet = openSheet();
    // User 303 is given first but has the highest id, so after the signed-in user the second place
    // goes to 202 and 303 is dropped.
    GameSummary crowded = game(GAME_STYLE_EXHIBITION,
                               {gamer(303, "third", {}), gamer(kUserId, "me", {lot(1, "Wild", NAN, 1e30f)}),
                                gamer(kOpponentId, "rival", {lot(2, "Low", -1e30f, -1e30f)})},
                               true);
    sheet->setResults(crowded);
    EXPECT_EQ(text(sheet->getPlayerLayouts()[1], PostEventResults::kTagSideLabel), "rival") << "then by user id";
    EXPECT_EQ(shownLots(*sheet, 0, 8), (std::vector<std::string>{"1"}));
    // A multiplier of 1e30 isn't 1, so the lot counts as carded and the boosted label must show,
    // whatever its text.
    EXPECT_TRUE(shown(cell(*sheet, 0, 0), PostEventResults::kTagBoosted));
    sheet->setResultsH2H(crowded);
    EXPECT_EQ(text(sheet->getPlayerLayouts()[1], PostEventResults::kTagSideLabel), "rival's TEAM");

    torvinet::packet reply;
    GameSummary summary = headToHead(-1);
    // true writes the summary into the packet, giving a complete reply that the loop then
    // shortens.
    Serializer::gameSummaryResp(true, reply, summary);
    for (std::size_t size : {std::size_t{0}, reply.bytes.size() / 2}) {
        // A fresh copy in each pass, because resize cuts the bytes for good. Sizes 0 and half
        // cover a reply without content and one that ends partway.
        torvinet::packet cut = reply;
        cut.bytes.resize(size);
        feed(cut);
        EXPECT_FALSE(shown(sheet, PostEventResults::kTagSpinner));
    }
}

TEST_F(ResultSheetTest, ASwipeTurnsFromTheUsersPageToTheOpponents) {
    PostEventResults* sheet = openSheet();
    sheet->setResults(auctionGame(false));
    EXPECT_EQ(sheet->getPageView()->getCurrentPageIndex(), 0);
    // The finger goes 600 to the left, over half of the 1080 wide page.
    engine.touchBegan({900, 400});
    engine.touchMoved({600, 400});
    engine.touchMoved({300, 400});
    engine.touchEnded({300, 400});
    // The page turns over time after the finger lifts, so the index is read once half a second has
    // passed.
    engine.advance(0.5);
    EXPECT_EQ(sheet->getPageView()->getCurrentPageIndex(), 1);
}

TEST_F(ResultSheetTest, CloseReturnsToTheScreenBeneath) {
    PostEventResults* sheet = openSheet();
    EXPECT_FALSE(sheet->acceptGlobalMessages());
    sheet->setResults(auctionGame(false));
    engine::Node* page = sheet->getPlayerLayouts()[0];
    engine::Button* close = nullptr;
    // The close button has no tag and is found by its type; it is the one Button that setResults
    // puts on a page.
    for (engine::Node* child : page->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child)) close = button;
    ASSERT_NE(close, nullptr);
    tapOn(*close);
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), home);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    // Closing must leave the home screen running, whereas leaving by a bottom tab ends it.
    EXPECT_EQ(home->deinitCalls, 0);
}

TEST_F(ResultSheetTest, LeavingByABottomTabEndsTheScreenBeneathToo) {
    PostEventResults* sheet = openSheet();
    // Held here to count its deinit once the director lets it go.
    const engine::RefPtr<TestScreen> beneath(home);
    MenuBar* bar = nullptr;
    // The menu bar is added without a tag too, so it is looked for by type among the sheet's own
    // children.
    for (engine::Node* child : sheet->getChildren())
        if (auto* found = dynamic_cast<MenuBar*>(child)) bar = found;
    ASSERT_NE(bar, nullptr);
    // The tabs are children of the bar's first child and carry their page's number as tag.
    tapOn(*bar->getChildren().at(0)->getChildByTag(static_cast<int>(MenuBarPage::DECK)));
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "DeckPlayerScreen");
    // One scene remains because the sheet was popped and the deck screen took the place of home.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_EQ(beneath->deinitCalls, 1);
}

TEST_F(ResultSheetTest, TheSheetAsksTheServerForItsGameAndDrawsTheFormOfItsStyle) {
    struct Case {
        GameSummary summary;
        bool twoPages;
    };
    // One style for each form; the time of -1 makes the second game a finished one.
    const Case cases[] = {{auctionGame(false), true}, {headToHead(-1), false}};
    std::size_t asked = 0;
    for (const Case& c : cases) {
        torvinet::packet reply;
        GameSummary summary = c.summary;
        Serializer::gameSummaryResp(true, reply, summary);
        // The answer is in place before the sheet opens, because the request goes out while it is
        // being opened.
        server.setAnswer(ID_GAME_SUMMARY, {reply});
        home = start(TestScreen::create("home"));
        // Opens the sheet through its route instead of openSheet, so that passing on the game id
        // is tested too.
        Global::routes.resultSheet.push(31);
        engine.stepFrames(1);
        auto* sheet = dynamic_cast<PostEventResults*>(Global::getNetworkedLayer());
        ASSERT_NE(sheet, nullptr);
        // The spinner is hidden as soon as a layout starts, which makes it the sign that the reply
        // has arrived.
        ASSERT_TRUE(session.pumpUntil([&] { return !shown(sheet, PostEventResults::kTagSpinner); }));
        EXPECT_EQ(sheet->getPageView() != nullptr, c.twoPages);
        // The auction game has four lots, and the head-to-head game fills its five rows from
        // seven.
        EXPECT_EQ(shownLots(*sheet, 0, 5).size(), 4u + (c.twoPages ? 0 : 1));
        // asked runs on across both passes, so the second expects two requests in total and back()
        // takes the latest.
        torvinet::packet request = requestsOf(ID_GAME_SUMMARY, ++asked).back();
        std::int32_t gameId = 0;
        Serializer::gameSummaryReq(false, request, gameId);
        EXPECT_EQ(gameId, 31);
        // The sheet is closed before the next pass starts a new home screen.
        Global::popScene();
        engine.stepFrames(1);
    }
}

}  // namespace
