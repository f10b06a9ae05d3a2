/*
 * Derives a card's level, stars and points from a lot's multiplier, and sorts lots in one of three
 * orders. Level and boosted points start from the multiplier rounded to tenths, while ranking uses
 * the raw product, so rows may be ordered by a finer figure than the rounded one. The ranking
 * order falls back on the card order for ties. The sorts are stable, so lots that tie on every key
 * keep their incoming order.
 */
#include "foundation/rules_finished_lots.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>

#include "foundation/saturating.hpp"

namespace {

// Rounding comes first because a product such as 1.1 * 10 need not be exact in float and
// truncation could lose a tenth.
int tenthsOf(float multiplier) { return truncateSaturated<int>(std::roundf(multiplier * 10.0f)); }

// An exact comparison: 1.01 counts as a card although its level rounds to 0, and so does NaN.
bool hasCard(const LotQuick& lot) { return lot.factor != 1.0f; }

// NaN from the server would make the order no strict weak ordering: it ranks lowest.
float comparableValue(const LotQuick& lot) {
    const float value = rankingValue(lot);
    return std::isnan(value) ? -std::numeric_limits<float>::infinity() : value;
}

bool cardBefore(const LotQuick& a, const LotQuick& b) {
    if (hasCard(a) != hasCard(b)) return hasCard(a);
    // Higher first: negated into an ascending tuple with the names.
    if (hasCard(a)) {
        return std::make_tuple(-finishedCardStars(a), -static_cast<int>(a.tier), -finishedCardLevel(a),
                               std::string_view(a.lastName), std::string_view(a.firstName)) <
               std::make_tuple(-finishedCardStars(b), -static_cast<int>(b.tier), -finishedCardLevel(b),
                               std::string_view(b.lastName), std::string_view(b.firstName));
    }
    // Without a card, stars and level play no part. The views let the tuples compare names without
    // copying the strings.
    return std::make_tuple(-static_cast<int>(a.tier), std::string_view(a.lastName), std::string_view(a.firstName)) <
           std::make_tuple(-static_cast<int>(b.tier), std::string_view(b.lastName), std::string_view(b.firstName));
}

bool rankedBefore(const LotQuick& a, const LotQuick& b) {
    const float valueA = comparableValue(a), valueB = comparableValue(b);
    // Two NaN lots are both minus infinity here, so they tie and go on to the card order.
    if (valueA != valueB) return valueA > valueB;
    return cardBefore(a, b);
}

bool lineupBefore(const LotQuick& a, const LotQuick& b) { return a.lotNumber < b.lotNumber; }

}  // namespace

int finishedCardLevel(const LotQuick& lot) { return saturatingSubtract(tenthsOf(lot.factor), 10); }

int finishedCardStars(const LotQuick& lot) {
    // Level 0 needs its own branch, since (0 - 1) / 5 + 1 would be 1. Level 5 gives 1, level 6
    // gives 2.
    const int level = finishedCardLevel(lot);
    // Wide: a hostile multiplier can put the level at the bottom of int's range.
    return level == 0 ? 0 : static_cast<int>((static_cast<long long>(level) - 1) / 5 + 1);
}

float boostedPoints(const LotQuick& lot) {
    // 12 points at 1.6 give 12 * 16 = 192, then 19.2, then 19.
    const float boosted = lot.points * static_cast<float>(tenthsOf(lot.factor));
    return static_cast<float>(truncateSaturated<int>(std::round(static_cast<double>(boosted) / 10.0)));
}

float rankingValue(const LotQuick& lot) { return lot.points * lot.factor; }

void sortFinishedLots(std::vector<LotQuick>& lots, FinishedLotOrder order) {
    switch (order) {
    case FinishedLotOrder::CARD: std::stable_sort(lots.begin(), lots.end(), cardBefore); return;
    case FinishedLotOrder::RANKING: std::stable_sort(lots.begin(), lots.end(), rankedBefore); return;
    case FinishedLotOrder::LINEUP: std::stable_sort(lots.begin(), lots.end(), lineupBefore); return;
    }
}

void sortFinishedLots(std::vector<LotQuick>& lots, GameStyle style) {
    // Styles other than these two, tournaments included, go by slot.
    const bool live = style == GAME_STYLE_EXHIBITION || style == GAME_STYLE_FRIENDLY;
    sortFinishedLots(lots, live ? FinishedLotOrder::RANKING : FinishedLotOrder::LINEUP);
}
