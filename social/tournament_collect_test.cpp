#include "social/tournament_collect.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/button.hpp"
#include "engine/widgets/particle_system.hpp"
#include "social/tournament_screens_test_support.hpp"

namespace {

constexpr engine::Color3B kGrey{130, 130, 130};
constexpr engine::Color3B kRed{234, 44, 4};

class TournamentCollectTest : public TournamentScreenTest {
protected:
    TournamentCollectTest() {
        Global::routes.home.registerScreen([this](const HomeOpening& opening) -> NetworkedLayer* {
            homeOpening = opening;
            return StandInScreen::create("MainMenu");
        });
        Global::routes.packReveal.registerScreen(
            [this](std::vector<CardPack> packs, CardPackType type, CardPackPage page, UserRank rank) -> NetworkedLayer* {
                reveal = Reveal{std::move(packs), type, page, rank};
                return StandInScreen::create("CardPackScreen");
            });
    }

    TournamentCollect* openCollect(torvinet::packet reply) {
        auto* screen = start(TournamentCollect::create(kTournamentId));
        // The reply is fed once the screen has been started, as it would arrive in play.
        feed(std::move(reply));
        return screen;
    }
    // Wraps the prizes in a successful reply; a refusal has to be built as a packet and goes
    // through the other overload.
    TournamentCollect* openCollect(std::vector<CollectedPrize> prizes, std::int32_t rank = 4) {
        return openCollect(collectReply(ERR_SUCCESS, std::move(prizes), rank));
    }
    void tapDone(const TournamentCollect& screen) {
        // A failed ASSERT leaves this helper alone, not the test that called it, so callers still
        // check where the tap led.
        ASSERT_NE(screen.getDoneButton(), nullptr);
        tapOn(*screen.getDoneButton());
        engine.stepFrames(1);
    }

    static CollectedPrize received(const TournamentPrize& prize) { return {prize, {}, {}}; }
    static CollectedPrize receivedCard(std::int32_t protoId, std::uint8_t tier) {
        CollectedPrize collected = received(cardPrize(protoId, tier, 1));
        // The card id is made from the proto id, 9000 + 3301 = 12301, so a test can tell the card
        // received from one built out of the prize, while both show the same athlete.
        collected.card = Util::createTempCard(9000 + protoId, protoId, 4, 21, 300, 0, collected.prize.prize.card.athlete,
                                              "BOS");
        return collected;
    }
    // One pack is made for each rank given, and their number becomes the prize's amount: kind 5
    // with ranks 2 and 3 is a prize of two packs.
    static CollectedPrize receivedPacks(std::uint8_t kind, std::vector<std::int32_t> packRanks) {
        CollectedPrize collected = received(pack(kind, static_cast<std::int32_t>(packRanks.size())));
        for (std::int32_t rank : packRanks) {
            CardPack one;
            one.type = static_cast<CardPackType>(kind);
            one.rank = static_cast<UserRank>(rank);
            collected.packs.push_back(one);
        }
        return collected;
    }
    static Rewards totals(std::int32_t stacksTotal, std::int32_t coinsTotal) {
        return {{RewardType::STACKS, stacksTotal}, {RewardType::COINS, coinsTotal}};
    }
    template <class Node>
    static Node* childOf(const engine::Node& parent) {
        // Looks at direct children alone and gives the first match, or null. The star tests depend
        // on this: particles on the card are not found when the content layer is searched.
        for (engine::Node* child : parent.getChildren())
            if (auto* found = dynamic_cast<Node*>(child)) return found;
        return nullptr;
    }

    struct Reveal {
        std::vector<CardPack> packs;
        CardPackType type;
        CardPackPage page;
        UserRank rank;
    };
    // Both stay empty until a route is opened, so has_value tells whether the screen was left that
    // way.
    std::optional<HomeOpening> homeOpening;
    std::optional<Reveal> reveal;
};

TEST_F(TournamentCollectTest, CollectsAtOnceAndWaitsWithTheSpinner) {
    auto* screen = start(TournamentCollect::create(kTournamentId));
    EXPECT_TRUE(screen->acceptGlobalMessages());
    EXPECT_TRUE(screen->getChildByTag(TournamentCollect::kTagSpinner)->isVisible());
    // Until the reply comes there is no way off the screen: neither DONE nor a back button.
    EXPECT_EQ(screen->getDoneButton(), nullptr);
    EXPECT_EQ(buttonShowing(*screen, "back_button.png"), nullptr);
    ASSERT_TRUE(awaitRequests(ID_COLLECT_TOURNAMENT_PRIZE));
    torvinet::packet asked = requestsOf(ID_COLLECT_TOURNAMENT_PRIZE).front();
    std::int32_t id = 0;
    // The false flag reads the id back out of the request the screen sent.
    Serializer::collectTournamentPrizeReq(false, asked, id);
    EXPECT_EQ(id, kTournamentId);
}

TEST_F(TournamentCollectTest, TheFinalRankReadsNAWithoutOne) {
    // Rank 0 is the server's way to say there is none; 12 shows that other ranks are printed as
    // they are.
    for (auto [rank, text] : {std::pair{0, "N/A"}, std::pair{12, "12"}}) {
        SCOPED_TRACE(rank);
        auto* screen = openCollect({received(stacks(10))}, rank);
        EXPECT_EQ(screen->getRankLabel()->getString(), text);
        EXPECT_FALSE(screen->getChildByTag(TournamentCollect::kTagSpinner)->isVisible());
    }
}

TEST_F(TournamentCollectTest, ATierFiveCardShowsWithThreeStarsAndTheSecondDoneBlinksStacksAndCoinsAtHome) {
    auto* screen = openCollect({receivedCard(3301, 5), received(stacks(1500)), received(coins(250))});
    const std::vector<Cell> cells = cellsOf(*screen->getPrizeBlock());
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].x, 440);
    EXPECT_EQ(cells[0].picture, "card 3301");
    EXPECT_EQ(cells[0].text, "x1");
    PlayerCard* inCell = childOf<PlayerCard>(*cellNodesOf(*screen->getPrizeBlock()).front());
    ASSERT_NE(inCell, nullptr);
    EXPECT_EQ(inCell->getCard().cardId, 12301u) << "the card received, not one made up from the prize";
    EXPECT_FLOAT_EQ(inCell->getScale(), 0.23f);
    EXPECT_EQ(inCell->getPositionY(), 195);

    tapDone(*screen);
    // The first DONE of a card prize must not go home, or the card would never be revealed.
    EXPECT_FALSE(homeOpening.has_value());
    engine::Layer* content = screen->getContent();
    std::vector<std::string> pictures;
    for (engine::Node* child : content->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) pictures.push_back(sprite->getPictureName());
    // The results picture and the prize block are gone from the layer; the overlay is the one
    // sprite left.
    EXPECT_EQ(pictures, std::vector<std::string>{"dialog_BG_overlay.png"});
    PlayerCard* shown = childOf<PlayerCard>(*content);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getCard().cardId, 12301u);
    EXPECT_EQ(shown->getPosition(), (engine::Vec2{540, 960}));
    // Found directly on the layer, where tier 5 puts its stars; those of tier 4 are looked for
    // inside the card.
    auto* stars = childOf<engine::ParticleSystem>(*content);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getDumpDetail().find("3star_animation") != std::string::npos, true) << stars->getDumpDetail();
    EXPECT_EQ(stars->getPosition(), (engine::Vec2{540, 960}));
    EXPECT_EQ(textsOn(*content), std::vector<std::string>{"DONE"});
    EXPECT_EQ(screen->getDoneButton()->getColor(), kRed);

    // getDoneButton now gives the button of the reveal, which replaced the one tapped before.
    tapDone(*screen);
    ASSERT_TRUE(homeOpening.has_value());
    EXPECT_EQ(currentScreenName(), "MainMenu");
    // The currencies were totalled before the reveal and have to survive it: 1500 stacks and 250
    // coins from the same reply as the card.
    EXPECT_EQ(homeOpening->collected, totals(1500, 250));
}

TEST_F(TournamentCollectTest, ATierFourCardCarriesTwoStarsAndOtherTiersNone) {
    auto* four = openCollect({receivedCard(3301, 4)});
    tapDone(*four);
    PlayerCard* card = childOf<PlayerCard>(*four->getContent());
    ASSERT_NE(card, nullptr);
    auto* stars = childOf<engine::ParticleSystem>(*card);
    ASSERT_NE(stars, nullptr);
    EXPECT_NE(stars->getDumpDetail().find("2star_animation"), std::string::npos) << stars->getDumpDetail();
    // Together with the find above this fixes the owner of the stars: on the card and not on the
    // layer.
    EXPECT_EQ(childOf<engine::ParticleSystem>(*four->getContent()), nullptr);

    auto* three = openCollect({receivedCard(3302, 3)});
    tapDone(*three);
    EXPECT_EQ(childOf<engine::ParticleSystem>(*three->getContent()), nullptr);
    // Tier 3 is searched in both places, since the two starred tiers use different parents.
    EXPECT_EQ(childOf<engine::ParticleSystem>(*childOf<PlayerCard>(*three->getContent())), nullptr);
}

TEST_F(TournamentCollectTest, APackPrizeOpensTheRevealOfItsPacksOnTheHomePage) {
    // The rank handed to the reveal is worked out from this trophy count at the tap, so it has to
    // be set beforehand.
    Global::rws = {{RewardType::TROPHIES, 450}};
    auto* screen = openCollect({received(stacks(10)), receivedPacks(5, {2, 3}), received(coins(30))});
    // The pack came second in the reply, and the card of the earlier test first, yet both stand at
    // 440.
    EXPECT_EQ(cellsOf(*screen->getPrizeBlock())[1].x, 440);
    tapDone(*screen);
    ASSERT_TRUE(reveal.has_value());
    EXPECT_EQ(currentScreenName(), "CardPackScreen");
    ASSERT_EQ(reveal->packs.size(), 2u);
    EXPECT_EQ(reveal->packs[0].rank, static_cast<UserRank>(2));
    EXPECT_EQ(reveal->packs[1].rank, static_cast<UserRank>(3));
    // The kind of the prize, 5, becomes the pack type of the reveal by a plain cast.
    EXPECT_EQ(reveal->type, CardPackType::EPIC);
    EXPECT_EQ(reveal->page, CardPackPage::HOME);
    EXPECT_EQ(reveal->rank, getTrophyProgressVal(450));
}

TEST_F(TournamentCollectTest, EveryPackReceivedGoesToTheRevealAndTheLastCardIsShown) {
    auto* screen = openCollect({receivedPacks(0, {1}), receivedPacks(1, {4, 5}), received(coins(30))});
    EXPECT_EQ(screen->getPacks().size(), 3u);
    tapDone(*screen);
    ASSERT_TRUE(reveal.has_value());
    ASSERT_EQ(reveal->packs.size(), 3u);
    // One pack from the first prize and two from the second, in order, put the pack of rank 5 at
    // index 2.
    EXPECT_EQ(reveal->packs[2].rank, static_cast<UserRank>(5));
    // Kinds 0 and 1 were received; the later prize names the type for all three packs.
    EXPECT_EQ(reveal->type, CardPackType::UNCOMMON);

    auto* cards = openCollect({receivedCard(3301, 2), receivedCard(3302, 2)});
    // Two cards in one reply leave the second in the member.
    EXPECT_EQ(cards->getCard().protoId, 3302);
}

TEST_F(TournamentCollectTest, EachWayWithoutACardOrPackEndsAtHome) {
    struct Case {
        const char* name;
        torvinet::packet reply;
        Rewards collected;
        bool showsNoRewards;
    };
    std::vector<Case> cases;
    cases.push_back({"currencies only", collectReply(ERR_SUCCESS, {received(stacks(7)), received(coins(8))}, 3),
                     totals(7, 8), false});
    cases.push_back({"no prizes", collectReply(ERR_SUCCESS, {}, 0), totals(0, 0), true});
    // A refusal hands home an empty map, where a reply without prizes hands over zeros for both
    // currencies. The expected values keep the two apart.
    cases.push_back({"a refusal", collectReply(ERR_DENIED, {}, 0), {}, false});
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    cases.push_back({"amounts past the range",
                     collectReply(ERR_SUCCESS, {received(stacks(kMax)), received(stacks(kMax)), received(coins(-3))}, 1),
                     totals(kMax, -3), false});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of the case before would otherwise satisfy the check after the tap.
        homeOpening.reset();
        auto* screen = openCollect(std::move(c.reply));
        EXPECT_FALSE(screen->getChildByTag(TournamentCollect::kTagSpinner)->isVisible());
        // The refusal draws neither block nor rank, so these checks run for the case without
        // prizes alone.
        if (c.showsNoRewards) {
            ASSERT_NE(screen->getPrizeBlock(), nullptr);
            auto* none = childOf<engine::Label>(*screen->getPrizeBlock());
            ASSERT_NE(none, nullptr);
            EXPECT_EQ(none->getString(), "No rewards earned");
            EXPECT_EQ(none->getColor(), kGrey);
            EXPECT_EQ(none->getPosition(), (engine::Vec2{screen->getPrizeBlock()->getContentSize().width / 2, 200}));
            EXPECT_EQ(screen->getRankLabel()->getString(), "N/A");
        }
        tapDone(*screen);
        ASSERT_TRUE(homeOpening.has_value());
        EXPECT_EQ(currentScreenName(), "MainMenu");
        EXPECT_EQ(homeOpening->collected, c.collected);
    }
    // Checked after the loop because the log gathers text over the cases; the refusal is the one
    // that writes this line.
    EXPECT_NE(log.text().find("Error! Code ERR_DENIED"), std::string::npos);
}

}  // namespace
