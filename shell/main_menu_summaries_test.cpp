#include <gtest/gtest.h>

#include <limits>

#include "engine/render/scene_renderer.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/util_text.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "shell/main_menu_test_support.hpp"
#include "social/post_event_results.hpp"

namespace {

LotQuick athlete(const char* last, float points, float factor) {
    LotQuick lot;
    lot.lotId = 1;
    lot.firstName = "Sam";
    lot.lastName = last;
    lot.points = points;
    lot.factor = factor;
    return lot;
}

GameSummary game(std::int32_t id, GameStyle style, std::vector<LotQuick> mine, std::vector<LotQuick> theirs) {
    GameSummary g;
    g.gameId = id;
    g.style = style;
    g.time = -7200;
    g.event.kind = 1;
    UserGameSummary me;
    me.user.id = HomeScreenTest::kMe;
    me.user.name = "me";
    me.lots = std::move(mine);
    me.points = 88.5f;
    me.challengeLevel = UserRank::PRO;
    UserGameSummary rival;
    rival.user.id = 7;
    rival.user.name = "rival";
    rival.lots = std::move(theirs);
    g.users[me.user.id] = me;
    g.users[rival.user.id] = rival;
    return g;
}

class SummaryTest : public HomeScreenTest {
protected:
    void openPage(int tag) {
        deliverHome(HomeData{});
        tapOn(*lineupButton(tag));
        engine.advance(0.35);
    }
    void pageReply(std::uint8_t id, std::vector<GameSummary> games, std::int32_t index) {
        EventSummary eventSummary;
        eventSummary.event.name = "2017-03-04";
        eventSummary.games = std::move(games);
        bool flag = false;
        torvinet::packet p;
        if (id == ID_LINEUPS) Serializer::lineupsResp(true, p, eventSummary, index, flag);
        if (id == ID_INPROGRESS) Serializer::inProgressResp(true, p, eventSummary, index, flag);
        deliver(p);
    }
    engine::Button* pagingButton(const std::string& picture) const {
        for (engine::Node* child : home->summaryContent->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child);
                button && button->getPictureName(engine::ButtonPicture::Normal) == picture)
                return button;
        return nullptr;
    }
    std::vector<std::string> contentTexts(engine::Node* node) const {
        std::vector<std::string> texts;
        if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
        for (engine::Node* child : node->getChildren())
            for (std::string& text : contentTexts(child)) texts.push_back(std::move(text));
        return texts;
    }
    bool shows(const std::string& text) const {
        const auto texts = contentTexts(home->summaryContent);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(SummaryTest, UpcomingPanelSlidesInAsksForItsPageAndPagesThroughTheGames) {
    openPage(MainMenu::kTagUpcoming);
    EXPECT_EQ(home->summaryLayer->getPosition(), engine::Vec2(0, 0));
    torvinet::packet details = awaitSent(ID_HOME_SUMMARY_DETAILS);
    SummaryPage page{};
    std::int32_t key = 0;
    Serializer::homeSummaryDetailsReq(false, details, page, key);
    EXPECT_EQ(page, SummaryPage::UPCOMING);
    EXPECT_EQ(key, 11);
    EXPECT_FALSE(lineupButton(MainMenu::kTagResults)->isEnabled()) << "lineup buttons wait while the panel is open";

    pageReply(ID_LINEUPS, {game(60, GAME_STYLE_HEAD_TO_HEAD, {athlete("Ray", 10, 1.3f)}, {})}, 0);
    EXPECT_TRUE(shows("GAME 1 OF 3"));
    EXPECT_TRUE(shows("PRO"));
    EXPECT_FALSE(pagingButton("lineups_back.png")->isEnabled());
    EXPECT_TRUE(pagingButton("lineups_fwd.png")->isEnabled());
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/main_menu_summary.png"));

    tapOn(*pagingButton("lineups_fwd.png"));
    torvinet::packet forward = awaitSent(ID_LINEUPS);
    std::int32_t count = 0;
    std::int32_t index = 0;
    Serializer::lineupsReq(false, forward, count, index);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(index, 1);

    pageReply(ID_LINEUPS, {game(62, GAME_STYLE_FRIENDLY, {}, {})}, 2);
    EXPECT_TRUE(shows("GAME 3 OF 3"));
    EXPECT_TRUE(shows("FRIENDLY GAME"));
    EXPECT_FALSE(shows("PRO")) << "a friendly game has no rank name";
    EXPECT_TRUE(pagingButton("lineups_back.png")->isEnabled());
    EXPECT_FALSE(pagingButton("lineups_fwd.png")->isEnabled());
}

TEST_F(SummaryTest, AGameRowPushesItsResultSheetUnlessThePanelMoved) {
    openPage(MainMenu::kTagUpcoming);
    pageReply(ID_LINEUPS, {game(61, GAME_STYLE_HEAD_TO_HEAD, {}, {})}, 0);
    engine::Node* base = home->summaryContent->getChildByTag(61);
    ASSERT_NE(base, nullptr);
    engine::Node* row = base->getChildByTag(61);
    ASSERT_NE(row, nullptr);

    const engine::Vec2 at = row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2});
    engine.touchBegan(at);
    home->summaryContent->setPositionY(50);
    engine.touchEnded({at.x, at.y + 50});
    EXPECT_EQ(Global::getNetworkedLayer(), home) << "moved between began and ended";

    home->summaryContent->setPositionY(0);
    tapOn(*row);
    auto* sheet = dynamic_cast<PostEventResults*>(Global::getNetworkedLayer());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getGameId(), 61);
}

TEST_F(SummaryTest, InProgressMarksEachMatchupAndAnEmptyPageSaysSo) {
    HomeData data;
    deliverHome(data);
    tapOn(*lineupButton(MainMenu::kTagInProgress));
    engine.advance(0.35);
    pageReply(ID_INPROGRESS,
              {game(70, GAME_STYLE_HEAD_TO_HEAD, {athlete("A", 10, 1), athlete("B", 5, 1), athlete("C", 4, 1)},
                    {athlete("D", 7, 1), athlete("E", 5, 1)})},
              0);
    std::vector<engine::Color3B> marks;
    for (engine::Node* row : home->summaryContent->getChildByTag(70)->getChildren())
        for (engine::Node* child : row->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->getPictureName() == "results_base_neutral.png")
                marks.push_back(sprite->getColor());
    EXPECT_EQ(marks, (std::vector<engine::Color3B>{{0, 255, 0}, {130, 130, 130}, {0, 255, 0}}))
        << "higher, equal, against no athlete";

    pageReply(ID_INPROGRESS, {}, 0);
    EXPECT_TRUE(shows("RESULTS REVEALED NEXT DAY BY 6AM EST"));
}

TEST_F(SummaryTest, ClosingEmptiesThePanelAndALateReplyIsDropped) {
    openPage(MainMenu::kTagResults);
    engine::Node* close = nullptr;
    for (engine::Node* child : home->summaryLayer->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child);
            button && button->getPictureName(engine::ButtonPicture::Normal) == "rs_results_base_CLOSEBUTTON.png")
            close = button;
    ASSERT_NE(close, nullptr);
    tapOn(*close);
    engine.advance(0.35);
    EXPECT_EQ(home->summaryLayer->getChildrenCount(), 0u);
    EXPECT_TRUE(lineupButton(MainMenu::kTagResults)->isEnabled());

    pageReply(ID_LINEUPS, {game(60, GAME_STYLE_HEAD_TO_HEAD, {}, {})}, 0);
    EXPECT_EQ(home->summaryLayer->getChildrenCount(), 0u);
    EXPECT_EQ(home->summaryContent, nullptr);
}

// Every rank at the largest count the wire carries pays more coins than an int holds.
TEST_F(SummaryTest, PotentialPayoutSaturatesForAnyGameCounts) {
    openPage(MainMenu::kTagUpcoming);
    pageReply(ID_LINEUPS, {game(60, GAME_STYLE_HEAD_TO_HEAD, {}, {})}, 0);
    ASSERT_NE(home->possiblePayoutLabel, nullptr);
    struct Case {
        std::uint16_t count;
        std::string shown;
    };
    for (const Case& c : {Case{65535, Util::getFormattedAmtStr(std::numeric_limits<int>::max())},
                          Case{1, Util::getFormattedAmtStr(42160)}}) {
        SCOPED_TRACE(c.count);
        LevelGames games;
        for (int rank = 0; rank <= static_cast<int>(UserRank::GOAT); ++rank) games[static_cast<UserRank>(rank)] = c.count;
        torvinet::packet p;
        std::int32_t eventId = 101;
        Serializer::userEventGamesResp(true, p, eventId, games);
        deliver(p);
        EXPECT_EQ(home->possiblePayoutLabel->getString(), c.shown);
    }
}

}  // namespace
