/*
 * Drives PlayerProfile through its replies and reads the result back out of the node tree. One
 * test runs it against a loopback server to see the requests themselves; the others hand packets
 * straight to the client with feed(). showDeck() brings a profile to its finished state, and the
 * small readers find headers, cards, rating and note by type, tag or name. Expected positions are
 * written with plain numbers such as 150 and 340, so a change to the screen's layout constants has
 * to be made here too.
 */
#include "collection/player_profile.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "collection/card_pack_test_support.hpp"
#include "collection/collection_routes.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/util_node.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/player_card.hpp"
#include "ui/screen_test_support.hpp"

namespace {

using card_pack_test::card;

class PlayerProfileTest : public ScreenTest {
protected:
    // The back button opens its target through Global::routes, so the routes have to be registered
    // before a test taps it.
    PlayerProfileTest() { registerCollectionRoutes(Global::routes); }

    static LineEntry entry(std::string team, std::int32_t trophies = 420) {
        LineEntry e;
        e.score = trophies;
        e.avatar = 4;
        e.userId = 44;
        e.name = "rival";
        e.secondName = std::move(team);
        return e;
    }
    static torvinet::packet userReply(LineEntry e) {
        torvinet::packet p;
        Serializer::userInfoResp(true, p, e);
        return p;
    }
    static torvinet::packet deckReply(std::vector<Card> cards) {
        torvinet::packet p;
        // The reply names user 999 while the profile is for 44, so a deck shown this way also
        // proves that the id in the reply is ignored.
        std::int32_t someoneElse = 999;
        Serializer::deckResp(true, p, someoneElse, cards);
        return p;
    }
    // Hands the packet over without a server, then steps a frame so that the change is carried
    // through before the test looks.
    void feed(torvinet::packet p) {
        Global::processPackets({std::move(p)});
        engine.stepFrames(1);
    }
    // The profile with its user and deck in.
    PlayerProfile* showDeck(std::vector<Card> cards, PlayerProfilePage page = PlayerProfilePage::GLOBAL_LEADERBOARD) {
        PlayerProfile* profile = start(PlayerProfile::create(44, page));
        feed(userReply(entry("Hoop Dreams")));
        feed(deckReply(std::move(cards)));
        return profile;
    }
    // A node of the identity block by name.
    static engine::Node* identity(const PlayerProfile& profile, const std::string& name) {
        return Util::getChildByNameRecursive(profile.getPopup(), name);
    }
    static std::string identityText(const PlayerProfile& profile, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(identity(profile, name));
        return label ? label->getString() : "<none>";
    }
    static std::vector<engine::Node*> gridItems(const PlayerProfile& profile) {
        return profile.getCardGrid()->getInnerContainer()->getChildren();
    }
    static std::vector<engine::Label*> headers(const PlayerProfile& profile) {
        std::vector<engine::Label*> found;
        for (engine::Node* item : gridItems(profile))
            if (auto* label = dynamic_cast<engine::Label*>(item)) found.push_back(label);
        return found;
    }
    static std::vector<PlayerCard*> cards(const PlayerProfile& profile) {
        std::vector<PlayerCard*> found;
        for (engine::Node* item : gridItems(profile))
            if (auto* c = dynamic_cast<PlayerCard*>(item)) found.push_back(c);
        return found;
    }
    static std::string rating(const PlayerProfile& profile) {
        auto* label = dynamic_cast<engine::Label*>(profile.getPopup()->getChildByTag(PlayerProfile::kTagRating));
        return label ? label->getString() : "<none>";
    }
    static bool emptyNoteShown(const PlayerProfile& profile) {
        // The note exists even while cards are shown, so it must be visible as well as present.
        engine::Node* note = profile.getChildByName("emptyDeck");
        return note && note->isVisible() && labelNamed(&profile, "emptyDeck") == "CARD DECK IS EMPTY";
    }
};

TEST_F(PlayerProfileTest, AsksForTheUserThenForTheDeckOfTheUserItWasOpenedFor) {
    LoopbackSession server{engine};
    ASSERT_TRUE(server.connect());
    PlayerProfile* profile = start(PlayerProfile::create(44, PlayerProfilePage::GLOBAL_CHAT));
    ASSERT_TRUE(server.pumpUntil([&] { return server.fromClient.size() >= 1; }));
    EXPECT_EQ(server.fromClient[0].id, ID_USER_INFO);
    std::int32_t asked = 0;
    Serializer::userInfoReq(false, server.fromClient[0], asked);
    EXPECT_EQ(asked, 44);
    EXPECT_EQ(profile->getChildByName("back"), nullptr) << "no back button before the user's reply";
    EXPECT_TRUE(profile->getChildByTag(PlayerProfile::kTagSpinner)->isVisible());

    // The reply names 45 while the profile was opened for 44, so the next request tells which of
    // the two ids the screen uses.
    LineEntry other = entry("");
    other.userId = 45;
    server.push(userReply(other));
    ASSERT_TRUE(server.pumpUntil([&] { return server.fromClient.size() >= 2; }));
    EXPECT_EQ(server.fromClient[1].id, ID_DECK);
    // Reset so that the 44 read from the first request cannot pass for the second.
    asked = 0;
    Serializer::deckReq(false, server.fromClient[1], asked);
    EXPECT_EQ(asked, 44) << "the deck of the profile's user, whatever user the reply named";
    EXPECT_NE(profile->getChildByName("back"), nullptr);
    EXPECT_EQ(identityText(*profile, "userName"), "rival") << "the reply is shown whoever it names";
    EXPECT_TRUE(profile->acceptGlobalMessages());
}

TEST_F(PlayerProfileTest, TheTeamShowsInGoldOrNoTeamInGreyAndTheRankFollowsTheTrophies) {
    const struct {
        const char* team;
        const char* shown;
        engine::Color3B colour;
    } cases[] = {{"Hoop Dreams", "Hoop Dreams", {255, 195, 5}}, {"", "NO TEAM", {130, 130, 130}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        PlayerProfile* profile = start(PlayerProfile::create(44, PlayerProfilePage::GLOBAL_LEADERBOARD));
        feed(userReply(entry(c.team)));
        auto* team = dynamic_cast<engine::Label*>(identity(*profile, "teamName"));
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->getString(), c.shown);
        EXPECT_EQ(team->getColor(), c.colour);
    }
    // The rank name's x is 360 plus the width of the trophy count plus 15, so 2000000 must push it
    // further right than 7.
    float rankX[2] = {};
    for (int i = 0; i < 2; ++i) {
        PlayerProfile* profile = start(PlayerProfile::create(44, PlayerProfilePage::GLOBAL_LEADERBOARD));
        feed(userReply(entry("", i == 0 ? 7 : 2000000)));
        engine::Node* trophies = identity(*profile, "trophies");
        engine::Node* rank = identity(*profile, "rankName");
        ASSERT_NE(rank, nullptr);
        EXPECT_FLOAT_EQ(rank->getPositionX(), 360 + trophies->getContentSize().width + 15);
        rankX[i] = rank->getPositionX();
    }
    EXPECT_GT(rankX[1], rankX[0]) << "a wider trophy count moves the rank name right";
}

TEST_F(PlayerProfileTest, GroupsRunFromTheHighestTierWithTheirHeadersAndRows) {
    // Five ruby cards (two rows) and one silver card; the silver header sits a ruby group lower.
    std::vector<Card> deck;
    for (std::uint32_t id = 1; id <= 5; ++id) deck.push_back(card(id, 30, 0, 5));
    deck.push_back(card(6, 7, 0, 2));
    PlayerProfile* profile = showDeck(deck);
    const std::vector<engine::Label*> found = headers(*profile);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->getString(), "RUBY CARDS");
    EXPECT_EQ(found[1]->getString(), "SILVER CARDS");
    // Two ruby rows and one silver row make 830 + 490 = 1320, just under the view's 1363, so top
    // becomes 1363 and the headers sit at 1288 and 458.
    const float height = 150 + 340 * 2 + 150 + 340;
    EXPECT_EQ(profile->getCardGrid()->getInnerContainerSize().height, PlayerProfile::kGridHeight)
        << "a short deck keeps the view's height";
    const float top = std::max(height, PlayerProfile::kGridHeight);
    EXPECT_EQ(found[0]->getPosition(), (engine::Vec2{540, top - 75}));
    EXPECT_FLOAT_EQ(found[0]->getPositionY() - found[1]->getPositionY(), 150 + 340 * 2);

    const std::vector<PlayerCard*> shown = cards(*profile);
    ASSERT_EQ(shown.size(), 6u);
    // Four cards fill the first row, the fifth wraps to x 150 one row lower, and the silver card
    // starts its own group 830 down, at y 1363 - 830 - 280 = 253.
    const engine::Vec2 expected[] = {{150, top - 280},       {410, top - 280}, {670, top - 280}, {930, top - 280},
                                     {150, top - 280 - 340}, {150, top - 830 - 280}};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shown[k]->getPosition(), expected[k]);
        EXPECT_FLOAT_EQ(shown[k]->getScale(), 0.45f);
        EXPECT_FALSE(shown[k]->isTouchEnabled());
        EXPECT_EQ(shown[k]->getState(), PlayerCard::CardState::NONE);
    }
    EXPECT_FALSE(emptyNoteShown(*profile));
    EXPECT_FALSE(profile->getChildByTag(PlayerProfile::kTagSpinner)->isVisible());
}

TEST_F(PlayerProfileTest, ALongDeckGrowsTheGridFromItsTop) {
    std::vector<Card> deck;
    // Ids 1 to 20 give levels 2 to 21: four cards up to level 5, five in each of the next three
    // tiers and one at level 21.
    for (std::uint32_t id = 1; id <= 20; ++id) deck.push_back(card(id, static_cast<std::uint8_t>(1 + id % 30), 0, 3));
    PlayerProfile* profile = showDeck(deck);
    float expected = 0;
    // Takes the first level of each tier and counts the cards in the same band of five: 490 + 3 *
    // 830 + 490 = 3470. No card reaches level 26, so the ruby tier adds nothing, not even a
    // header.
    for (std::uint8_t level : {26, 21, 16, 11, 6, 1}) {
        std::size_t inTier = 0;
        for (const Card& c : deck) inTier += (c.level - 1) / 5 == (level - 1) / 5;
        if (inTier) expected += 150 + 340 * static_cast<float>((inTier + 3) / 4);
    }
    ASSERT_GT(expected, PlayerProfile::kGridHeight);
    EXPECT_EQ(profile->getCardGrid()->getInnerContainerSize().height, expected);
    EXPECT_EQ(headers(*profile).front()->getPositionY(), expected - 75);
}

TEST_F(PlayerProfileTest, FiveCardsOfOneTierTakeTwoRows) {
    // Nine ruby cards (three rows) make the grid taller than its view, so the gold group's share
    // shows in the inner height.
    std::vector<Card> deck;
    for (std::uint32_t id = 1; id <= 9; ++id) deck.push_back(card(id, 28, 0, 4));
    for (std::uint32_t id = 10; id <= 14; ++id) deck.push_back(card(id, 12, 0, 3));
    PlayerProfile* profile = showDeck(deck);
    ASSERT_EQ(headers(*profile).size(), 2u);
    EXPECT_EQ(headers(*profile)[1]->getString(), "GOLD CARDS");
    // Nine ruby cards take 1170 and five gold ones 830, 2000 in all, well past the view's 1363.
    EXPECT_EQ(profile->getCardGrid()->getInnerContainerSize().height, (150 + 340 * 3) + 830);
    const std::vector<PlayerCard*> shown = cards(*profile);
    ASSERT_EQ(shown.size(), 14u);
    EXPECT_FLOAT_EQ(shown[9]->getPositionY() - shown[13]->getPositionY(), 340);
    EXPECT_FLOAT_EQ(shown[13]->getPositionX(), 150);
}

TEST_F(PlayerProfileTest, TheRatingAveragesTheCardsShownAndCardsOutsideTheTiersAreLeftOut) {
    // The truncated case is (400 + 55) / 2 = 227.5, cut to 227. In the last case levels 0 and 31
    // drop out of both the sum and the count, which leaves 50 * 2 + 5 * 3 = 115 for the one card
    // shown.
    const struct {
        const char* name;
        std::vector<Card> deck;
        const char* rating;
        std::size_t shown;
    } cases[] = {
        {"empty", {}, "0", 0},
        {"one", {card(1, 30, 0, 5)}, "400", 1},
        {"truncated average", {card(1, 30, 0, 5), card(2, 1, 0, 1)}, "227", 2},
        {"level 0 only", {card(1, 0, 0, 5)}, "0", 0},
        {"level 0 and beyond 30", {card(1, 0, 0, 5), card(2, 31, 0, 5), card(3, 3, 0, 2)}, "115", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile* profile = showDeck(c.deck);
        EXPECT_EQ(rating(*profile), c.rating);
        EXPECT_EQ(cards(*profile).size(), c.shown);
        EXPECT_EQ(emptyNoteShown(*profile), c.shown == 0);
    }
}

// A deck of two is replaced by one card of tier 1 at level 8, rated 50 + 40 = 90, and then by an
// empty deck; nothing of the earlier ones may remain.
TEST_F(PlayerProfileTest, FurtherRepliesRedrawInsteadOfAddingUp) {
    PlayerProfile* profile = showDeck({card(1, 30, 0, 5), card(2, 30, 0, 5)});
    feed(deckReply({card(3, 8, 0, 1)}));
    EXPECT_EQ(cards(*profile).size(), 1u);
    EXPECT_EQ(headers(*profile).size(), 1u);
    EXPECT_EQ(rating(*profile), "90");
    feed(deckReply({}));
    EXPECT_TRUE(emptyNoteShown(*profile));
    feed(userReply(entry("Other Team")));
    // Counts the popup's children that hold a user name somewhere inside. The grid is passed over,
    // so that names within cards cannot add to the count.
    std::size_t names = 0;
    for (engine::Node* child : profile->getPopup()->getChildren())
        if (child != profile->getCardGrid()) names += Util::getChildByNameRecursive(child, "userName") != nullptr;
    EXPECT_EQ(names, 1u) << "a second user reply redraws the identity block";
    EXPECT_EQ(identityText(*profile, "teamName"), "Other Team");
    // Three deck replies have come in by now and each makes the note anew, so a single note shows
    // that the old ones were removed.
    std::size_t notes = 0;
    for (engine::Node* child : profile->getChildren()) notes += child->getName() == "emptyDeck";
    EXPECT_EQ(notes, 1u);
}

TEST_F(PlayerProfileTest, BackReturnsWhereItWasOpenedFrom) {
    // Stays empty unless the chat route is opened, which tells a chat that never opened from one
    // opened on the wrong page.
    std::optional<ChatPage> chatPage;
    Global::routes.chat.registerScreen([&](ChatPage page) -> NetworkedLayer* {
        chatPage = page;
        return StandInScreen::create("GlobalChat");
    });
    const struct {
        PlayerProfilePage page;
        const char* back;
        std::optional<ChatPage> chat;
    } cases[] = {
        {PlayerProfilePage::GLOBAL_LEADERBOARD, "GlobalLeaderboardScreen", std::nullopt},
        {PlayerProfilePage::GLOBAL_CHAT, "GlobalChat", ChatPage::GLOBAL},
        {PlayerProfilePage::TEAM_CHAT, "GlobalChat", ChatPage::TEAM},
        {PlayerProfilePage::TEAM_OVERVIEW, "TeamOverview", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        // Without the reset, the TEAM page caught in the third case would still be there in the
        // fourth, which expects none.
        chatPage.reset();
        // The message list runs on across the cases, so the check is made against the count before
        // this one.
        const std::size_t sentBefore = sentMessages().size();
        auto* profile = start(PlayerProfile::create(44, c.page));
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->getUserId(), 44);
        EXPECT_EQ(profile->getReturnPage(), c.page);
        EXPECT_EQ(sentMessages().size(), sentBefore + 1);
        EXPECT_EQ(sentMessages().back(), "ID_USER_INFO");
        // Must come before the tap, because the back button is null until the user's reply and is
        // dereferenced without a check.
        feed(userReply(entry("")));
        EXPECT_EQ(sentMessages().back(), "ID_DECK");
        tapOn(*profile->getChildByName("back"));
        engine.stepFrames(1);
        EXPECT_EQ(currentScreenName(), c.back);
        EXPECT_EQ(chatPage, c.chat);
    }
}

// Nothing in the picture is compared here; the one check is the result of saveScreenshot().
TEST_F(PlayerProfileTest, GalleryPicture) {
    std::vector<Card> deck;
    for (std::uint32_t id = 1; id <= 5; ++id) deck.push_back(card(id, 28, 0, 1 + id % 5));
    for (std::uint32_t id = 6; id <= 7; ++id) deck.push_back(card(id, 8, 0, 2));
    showDeck(deck);
    engine.advance(0.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/player_profile.png", {0.5f}));
}

}  // namespace
