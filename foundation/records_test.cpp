/*
 * Pins down the plain records and their few rules: default values, deep copies, weapon targets and
 * durations, and the two views of a matchup. The records have no comparison of their own, so the
 * tests compare field by field. Weapon types and responses are built from raw numbers to reach
 * values without a case as well.
 */
#include <gtest/gtest.h>

#include "foundation/game_result_record.hpp"
#include "foundation/records_games.hpp"

namespace {

// In the order of the fields: team, venue, opponent, then the two team ids. Team 2 plays away at
// team 20.
TimedMatchup sampleMatchup() { return {"7:30 PM", {"A", "@", "B", 2, 20}}; }

void expectSameMatchup(const TimedMatchup& actual, const TimedMatchup& expected) {
    EXPECT_EQ(actual.time, expected.time);
    EXPECT_EQ(actual.matchup.team, expected.matchup.team);
    EXPECT_EQ(actual.matchup.venue, expected.matchup.venue);
    EXPECT_EQ(actual.matchup.opponent, expected.matchup.opponent);
    EXPECT_EQ(actual.matchup.teamId, expected.matchup.teamId);
    EXPECT_EQ(actual.matchup.opponentTeamId, expected.matchup.opponentTeamId);
}

// The screens and the auction code start from these values, so a field that loses its initializer
// should fail here rather than hold garbage.
TEST(Records, DefaultsAreZeroEmptyAndNotPlaced) {
    const UserGameSummary summary;
    EXPECT_EQ(summary.place, 255);
    EXPECT_TRUE(summary.rewards.empty());
    EXPECT_TRUE(summary.lots.empty());
    EXPECT_EQ(summary.points, 0.0f);

    const Card card;
    EXPECT_EQ(card.protoId, 0);
    EXPECT_EQ(card.level, 0);
    EXPECT_EQ(card.coolDown, 0);
    EXPECT_EQ(card.athlete.tier, PlayerTier{0});
    EXPECT_TRUE(card.teamAbbreviation.empty());

    const Game game;
    EXPECT_EQ(game.style, GAME_STYLE_UNKNOWN);
    EXPECT_EQ(game.event.id, 0);
    EXPECT_TRUE(game.gamers.empty() && game.lots.empty() && game.roundResults.empty());

    const Gamer gamer;
    EXPECT_EQ(gamer.onDeck, PowerupType::NONE);
    EXPECT_EQ(gamer.user.team.id, 0);

    const LotDetails details;
    for (auto value : details.values) EXPECT_EQ(value, 0);
    EXPECT_EQ(GameSummary{}.localFlag, 0);
    EXPECT_TRUE(GameResultRecord{}.card_level.empty());

    const Powerup none;
    EXPECT_EQ(none.userId, 0);
    EXPECT_EQ(none.type, PowerupType::NONE);
    EXPECT_EQ(none.value, 0);
    const Powerup played(7, PowerupType::SHIELD, 99);
    EXPECT_EQ(played.userId, 7);
    EXPECT_EQ(played.type, PowerupType::SHIELD);
    EXPECT_EQ(played.value, 99);
}

// Changes the copy at three depths: a lot in the game, a lot inside a gamer and a card in a
// gamer's list. A record that came to hold its parts by shared pointer would let one of these
// changes through to the original.
TEST(Records, CopyingAGameSharesNothing) {
    Game original;
    Lot lot;
    lot.lotId = 5;
    lot.nextBidPrice = 10;
    original.lots[5] = lot;
    Gamer gamer;
    gamer.user.id = 1;
    gamer.cards.push_back(Card{});
    gamer.lots[5] = lot;
    original.gamers[1] = gamer;

    Game copy = original;
    copy.lots[5].nextBidPrice = 99;
    copy.gamers[1].lots[5].currentBid = 40;
    copy.gamers[1].cards[0].level = 30;

    // at() throws for a missing key, where [] would quietly add a default record and hide the
    // loss.
    EXPECT_EQ(original.lots.at(5).nextBidPrice, 10);
    EXPECT_EQ(original.gamers.at(1).lots.at(5).currentBid, 0);
    EXPECT_EQ(original.gamers.at(1).cards[0].level, 0);
}

TEST(Powerup, TargetTypeByWeapon) {
    // The numbers 1 to 10 have a target; 0, 11 and 255 check both edges and the far end of the
    // default case.
    const std::pair<int, PowerupTarget> cases[] = {
        {0, PowerupTarget::INVALID},  {1, PowerupTarget::OPPONENT}, {2, PowerupTarget::CHOSEN_LOT},
        {3, PowerupTarget::OPPONENT}, {4, PowerupTarget::OPPONENT}, {5, PowerupTarget::LOT},
        {6, PowerupTarget::SELF},     {7, PowerupTarget::SELF},     {8, PowerupTarget::SELF},
        {9, PowerupTarget::LOT},      {10, PowerupTarget::SELF},    {11, PowerupTarget::INVALID},
        {255, PowerupTarget::INVALID},
    };
    for (const auto& [type, target] : cases)
        EXPECT_EQ(Powerup(0, static_cast<PowerupType>(type), 0).getTargetType(), target) << type;
}

TEST(Powerup, DurationAndResponseChecks) {
    // Runs through every byte value, so a type added to the switch by mistake is noticed as well.
    for (int type = 0; type <= 255; ++type) {
        const bool lasts = type == 1 || type == 2 || type == 4 || type == 8 || type == 10;
        EXPECT_EQ(Powerup::hasDuration(static_cast<PowerupType>(type)), lasts) << type;
    }
    // 1 is the last code that counts as played and 2 the first that does not.
    const std::pair<int, bool> responses[] = {{0, true}, {1, true}, {2, false}, {3, false}, {255, false}};
    for (const auto& [code, played] : responses) {
        EXPECT_EQ(Powerup::succeeded(static_cast<PowerupResp>(code)), played) << code;
        EXPECT_EQ(Powerup::failed(static_cast<PowerupResp>(code)), !played) << code;
    }
}

TEST(TimedMatchup, SwapShowsTheOtherSideAndIsItsOwnInverse) {
    const TimedMatchup original = sampleMatchup();
    const TimedMatchup swapped = original.swap();
    expectSameMatchup(swapped, {"7:30 PM", {"B", "V", "A", 20, 2}});
    expectSameMatchup(swapped.swap(), original);

    // Swapping twice gives the original back just for "@" and "V". Here "?" turns into "@", and a
    // second swap would make it "V".
    TimedMatchup odd = original;
    odd.matchup.venue = "?";
    EXPECT_EQ(odd.swap().matchup.venue, "@");
}

TEST(TimedMatchup, LotMatchupFindsTheAthletesTeamFromEitherSide) {
    // Team 20 is the opponent in the first entry, so its view comes back swapped; team 2 is found
    // as it stands; team 5 is in neither entry and gets an empty matchup.
    const std::vector<TimedMatchup> day{sampleMatchup(), {"9:00 PM", {"C", "V", "D", 3, 30}}};
    LotBase athlete;

    athlete.teamId = 20;
    expectSameMatchup(TimedMatchup::lotMatchup(athlete, day), sampleMatchup().swap());
    athlete.teamId = 2;
    expectSameMatchup(TimedMatchup::lotMatchup(athlete, day), sampleMatchup());
    athlete.teamId = 5;
    expectSameMatchup(TimedMatchup::lotMatchup(athlete, day), TimedMatchup{});
    EXPECT_TRUE(TimedMatchup::lotMatchup(athlete, {}).time.empty());

    // Team 2 is the opponent in the first entry and the named team in the second. List order
    // decides, not the side, and the result is still turned so that its teamId is 2.
    const std::vector<TimedMatchup> twice{{"first", {"X", "@", "A", 4, 2}}, sampleMatchup()};
    athlete.teamId = 2;
    EXPECT_EQ(TimedMatchup::lotMatchup(athlete, twice).time, "first");
    EXPECT_EQ(TimedMatchup::lotMatchup(athlete, twice).matchup.teamId, 2);
}

}  // namespace
