/*
 * Builds each event as a JSON object without posting it. An event starts with the common fields
 * and the user id, gains its own fields, and ends with what the session context reports at that
 * moment. Fields are assigned by name, so a later one replaces an earlier one of the same name,
 * and context fields, coming last, would win. The first-time event takes only the sport and
 * version from the context; the others take the wallet too.
 */
#include "foundation/analytics_payloads.hpp"

#include <concepts>
#include <type_traits>

namespace {

// The service takes every number as a double; enumerations go as their unsigned value.
template <typename Value>
picojson::value number(Value value) {
    // The branch is chosen at compile time, so the assertion below is never applied to an
    // enumeration. PlayerTier{5} goes out as 5.
    if constexpr (std::is_enum_v<Value>) {
        return picojson::value(double(std::underlying_type_t<Value>(value)));
    } else {
        // Text and floating-point values are refused at compile time. Integers of up to 32 bits
        // fit a double exactly; 64-bit ones do so only up to 2 to the power 53.
        static_assert(std::integral<Value>);
        return picojson::value(double(value));
    }
}

// card_id0, card_id1, ... in the container's own order.
template <typename Values>
void addIndexed(picojson::object& event, const std::string& stem, const Values& values) {
    // Numbering starts at 0 for each call: 11 and 12 under "card_id" become card_id0 and card_id1.
    // An empty container adds no field.
    std::size_t index = 0;
    for (const auto& value : values) event[stem + std::to_string(index++)] = number(value);
}

enum class ContextFields { All, SportAndVersion };

void addContext(picojson::object& event, ContextFields fields) {
    // Pairs each wallet field with the reward it reports; the names differ for cash, which is the
    // STACKS amount. Another currency is reported by adding a row.
    static constexpr struct {
        const char* field;
        RewardType type;
    } kWalletFields[] = {
        {"current_cash", RewardType::STACKS},
        {"current_coins", RewardType::COINS},
        {"current_trophies", RewardType::TROPHIES},
    };
    // The readers are called unchecked, so the context must hold callable ones; an empty
    // std::function would throw.
    const Analytics::Context& session = Analytics::context();
    event["game_mode"] = number(session.activeSport());
    event["version"] = picojson::value(session.bundleVersion());
    // Returns before the wallet is read, so such events never call that reader.
    if (fields == ContextFields::SportAndVersion) return;
    // Read once, so that all the amounts come from the same state of the wallet.
    const Rewards wallet = session.wallet();
    for (const auto& [field, type] : kWalletFields) {
        auto held = wallet.find(type);
        // A reward the wallet lacks goes out as 0 instead of being left out: with 80 coins and 3
        // tickets, cash and trophies are 0, coins 80, and the tickets appear nowhere.
        event[field] = number(held == wallet.end() ? 0 : held->second);
    }
}

picojson::object start(const char* eventName) {
    return Analytics::prep(eventName, Analytics::context().userId());
}

// Takes the event by value, so builders move their finished object in and return the result
// directly.
picojson::object withFullContext(picojson::object event) {
    addContext(event, ContextFields::All);
    return event;
}

}  // namespace

namespace AnalyticsPayload {

picojson::object nav(NavScreen screen) {
    auto event = start("nav");
    event["screen_id"] = number(screen);
    return withFullContext(std::move(event));
}

picojson::object ftue(FTUE step) {
    auto event = start("ftue");
    event["step_id"] = number(step);
    // Sport and version only: this event carries no wallet amounts.
    addContext(event, ContextFields::SportAndVersion);
    return event;
}

picojson::object buyCardpack(CardPackType type, const IdSet& cardIds, const std::vector<PlayerTier>& tiers) {
    auto event = start("buy_cdpck");
    event["type"] = number(type);
    // Ids and tiers are numbered separately, so card_id1 and star_rating1 describe the same card
    // only if the caller lists the tiers in the set's own order.
    addIndexed(event, "card_id", cardIds);
    addIndexed(event, "star_rating", tiers);
    return withFullContext(std::move(event));
}

picojson::object mergeCards(std::int32_t dst, const IdSet& src) {
    auto event = start("merge_cards");
    event["dst"] = number(dst);
    addIndexed(event, "src", src);
    return withFullContext(std::move(event));
}

picojson::object teamChange(const std::string& oldTeamName, std::int32_t oldTeamTrophies,
                            const std::string& newTeamName, std::int32_t newTeamTrophies) {
    auto event = start("team_change");
    // Names are stored as they come; quotes in them are escaped when the object is written out as
    // JSON.
    event["old_team_name"] = picojson::value(oldTeamName);
    event["old_team_trophies"] = number(oldTeamTrophies);
    event["new_team_name"] = picojson::value(newTeamName);
    event["new_team_trophies"] = number(newTeamTrophies);
    return withFullContext(std::move(event));
}

picojson::object currencyFlow(CurrencyFlowType type, std::int32_t cash, std::int32_t coins, CurrencyFlowSource source,
                              std::int32_t cardId, std::int32_t cardXp, std::uint8_t cardLevel, CardTier cardTier) {
    auto event = start("currency_flow");
    event["type"] = number(type);
    // Amounts are signed and passed on unchanged, so a spend of 500 coins can go out as -500.
    event["cash"] = number(cash);
    event["coins"] = number(coins);
    event["source"] = number(source);
    event["card_id"] = number(cardId);
    event["card_xp"] = number(cardXp);
    event["card_level"] = number(cardLevel);
    event["card_tier"] = number(cardTier);
    return withFullContext(std::move(event));
}

picojson::object watchAd(std::int32_t amount) {
    auto event = start("watch_ad");
    event["amt"] = number(amount);
    return withFullContext(std::move(event));
}

picojson::object trainAssistReq() {
    return withFullContext(start("train_assist_req"));
}

picojson::object trainAssistResp(std::int32_t playerId) {
    auto event = start("train_assist_resp");
    event["player_id"] = number(playerId);
    return withFullContext(std::move(event));
}

picojson::object matchEnd(const GameResultRecord& result) {
    auto event = start("match_end");
    event["player_id_opp"] = number(result.player_id_opp);
    event["match_id"] = number(result.match_id);
    // Each list is numbered on its own and stops at its own end, so their lengths may differ: two
    // own cards and one opposing card give card_id0, card_id1 and card_opp_id0.
    addIndexed(event, "card_id", result.card_id);
    addIndexed(event, "card_lot_id", result.card_lot_id);
    addIndexed(event, "card_level", result.card_level);
    addIndexed(event, "card_opp_id", result.card_opp_id);
    addIndexed(event, "card_opp_lot_id", result.card_opp_lot_id);
    addIndexed(event, "card_opp_level", result.card_opp_level);
    addIndexed(event, "lot_id", result.lot_id);
    addIndexed(event, "lot_prices", result.lot_prices);
    addIndexed(event, "lot_opp_id", result.lot_opp_id);
    addIndexed(event, "lot_opp_prices", result.lot_opp_prices);
    return withFullContext(std::move(event));
}

}  // namespace AnalyticsPayload
