/*
 * Checks that lotOverviewOrder sorts by falling tier, then by last and first name, and accepts a
 * game without lots.
 */
#include "contest/lot_overview.hpp"

#include <gtest/gtest.h>

namespace {

Lot lot(std::int32_t id, std::uint8_t tier, std::string last, std::string first) {
    Lot made;
    made.lotId = id;
    made.tier = PlayerTier{tier};
    made.lastName = std::move(last);
    made.firstName = std::move(first);
    return made;
}

TEST(LotOverviewOrder, TierDownThenLastNameThenFirstNameInByteOrder) {
    Game game;
    // Ids in an order unrelated to the wanted one, so the map's order cannot pass for it.
    for (const Lot& entry : {lot(1, 2, "Young", "Al"), lot(2, 5, "Baker", "Zoe"), lot(3, 5, "Baker", "Ann"),
                             lot(4, 5, "Adams", "Tim"), lot(5, 3, "smith", "Ed"), lot(6, 3, "Smith", "Ed"),
                             lot(7, 3, "Smithers", "Ed"), lot(8, 3, "Smit", "Ed")})
        game.lots[entry.lotId] = entry;
    std::vector<std::int32_t> ids;
    for (const Lot* entry : lotOverviewOrder(game)) ids.push_back(entry->lotId);
    // Tier 5 gives 4, 3, 2: Adams before Baker, then Ann before Zoe. Tier 3 gives 8, 6, 7, 5:
    // Smit, Smith, Smithers, then smith. Young, alone in tier 2, comes last.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{4, 3, 2, 8, 6, 7, 5, 1}))
        << "capitals sort before small letters; a prefix comes first";
}

TEST(LotOverviewOrder, NoLotsNoCards) { EXPECT_TRUE(lotOverviewOrder(Game{}).empty()); }

}  // namespace
