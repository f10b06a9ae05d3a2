#pragma once

#include <cstdint>
#include <vector>

// What the results screen hands to the match-end analytics event; member names are the
// event's own field names.
struct GameResultRecord {
    std::int32_t player_id_opp = 0;
    std::int32_t match_id = 0;
    std::vector<std::int32_t> card_id;
    std::vector<std::int32_t> card_lot_id;
    std::vector<std::uint8_t> card_level;
    std::vector<std::int32_t> card_opp_id;
    std::vector<std::int32_t> card_opp_lot_id;
    std::vector<std::uint8_t> card_opp_level;
    std::vector<std::int32_t> lot_id;
    std::vector<std::int32_t> lot_prices;
    std::vector<std::int32_t> lot_opp_id;
    std::vector<std::int32_t> lot_opp_prices;
};
