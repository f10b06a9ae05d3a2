#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"

namespace Util {

// A card for display only: unlock rank and training 0.
Card createTempCard(std::int32_t cardId, std::int32_t protoId, std::int32_t protoValue, std::uint8_t level,
                    std::int32_t xp, std::int64_t coolDown, const LotBase& athlete, const std::string& team);

inline constexpr int kPlaceholderAthleteCount = 8;

// Placeholder free agent number index (0 to 7) for an empty lineup slot, named from the
// active sport's list. Another index logs an error and gets empty names.
LotBase getRandomFALotBase(int index, Sport activeSport);

// Groups the deck by athlete position, or else by star group (0 for level 0), each group in
// deck order; keys ascend.
std::map<std::int32_t, std::vector<Card>> sortDeck(const std::vector<Card>& deck, bool byPosition);

// What a set of games (number of games by challenge level) can pay: coins if all are won,
// trophies with the given share won, and the number of games.
float getPossibleCoins(float share, const std::map<UserRank, std::uint16_t>& games);
float getPossibleTrophies(float share, const std::map<UserRank, std::uint16_t>& games);
int getPossibleGamesPlayed(const std::map<UserRank, std::uint16_t>& games);

// The application's page in the app store.
std::string storePageURL();
void redirectToStoreReviewPage();

}  // namespace Util
