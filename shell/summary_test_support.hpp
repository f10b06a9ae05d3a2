/*
 * Builds finished-looking games and replays the server's summary messages for tests of the home
 * screen's summary pages. A test calls openPage first, then pageReply with the games to list, and
 * reads the result from home->summaryContent through pagingButton, contentTexts or shows. The
 * helpers share the home screen that HomeScreenTest provides.
 */
#pragma once

#include "engine/render/scene_renderer.hpp"
#include "engine/widgets/sprite.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "shell/main_menu.hpp"
#include "shell/main_menu_test_support.hpp"

// Each athlete gets the same lot id and first name, so tests tell them apart by last name, points
// or factor.
inline LotQuick athlete(const char* last, float points, float factor) {
    LotQuick lot;
    lot.lotId = 1;
    lot.firstName = "Sam";
    lot.lastName = last;
    lot.points = points;
    lot.factor = factor;
    return lot;
}

// A game between the test's own user and one rival. Only the own side gets points and a challenge
// level; the rival keeps the defaults.
inline GameSummary game(std::int32_t id, GameStyle style, std::vector<LotQuick> mine, std::vector<LotQuick> theirs) {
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
    // Keyed by user id, so the two ids must differ or the second entry would overwrite the first.
    g.users[me.user.id] = me;
    g.users[rival.user.id] = rival;
    return g;
}

class SummaryTest : public HomeScreenTest {
protected:
    void openPage(int tag) {
        // The home data comes first, so the tapped button belongs to a filled home screen.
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
        // The id picks the message that is written; only these two fill the packet.
        if (id == ID_LINEUPS) Serializer::lineupsResp(true, p, eventSummary, index, flag);
        if (id == ID_INPROGRESS) Serializer::inProgressResp(true, p, eventSummary, index, flag);
        deliver(p);
    }
    engine::Button* pagingButton(const std::string& picture) const {
        for (engine::Node* child : home->summaryContent->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child);
                button && button->getPictureName(engine::ButtonPicture::Normal) == picture)
                return button;
        // Null tells a test that the page offers no such button.
        return nullptr;
    }
    // Depth first, with a node's own text before its children's, so the order follows the tree
    // rather than positions on screen.
    std::vector<std::string> contentTexts(engine::Node* node) const {
        std::vector<std::string> texts;
        if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
        for (engine::Node* child : node->getChildren())
            for (std::string& text : contentTexts(child)) texts.push_back(std::move(text));
        return texts;
    }
    // Matches a label's whole text: "88" is not found in a label reading "88.5".
    bool shows(const std::string& text) const {
        const auto texts = contentTexts(home->summaryContent);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};
