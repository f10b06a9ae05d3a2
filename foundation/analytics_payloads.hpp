#pragma once

#include "foundation/analytics.hpp"

// Each event as the service would receive it, read from the installed context, before
// Analytics decides whether to post it.
namespace AnalyticsPayload {

picojson::object nav(NavScreen screen);
picojson::object ftue(FTUE step);
picojson::object buyCardpack(CardPackType type, const IdSet& cardIds, const std::vector<PlayerTier>& tiers);
picojson::object mergeCards(std::int32_t dst, const IdSet& src);
picojson::object teamChange(const std::string& oldTeamName, std::int32_t oldTeamTrophies,
                            const std::string& newTeamName, std::int32_t newTeamTrophies);
picojson::object currencyFlow(CurrencyFlowType type, std::int32_t cash, std::int32_t coins, CurrencyFlowSource source,
                              std::int32_t cardId, std::int32_t cardXp, std::uint8_t cardLevel, CardTier cardTier);
picojson::object watchAd(std::int32_t amount);
picojson::object trainAssistReq();
picojson::object trainAssistResp(std::int32_t playerId);
picojson::object matchEnd(const GameResultRecord& result);

}  // namespace AnalyticsPayload
