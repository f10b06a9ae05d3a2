#include "engine/services/key_value_store.hpp"
#include "foundation/analytics.hpp"
#include "foundation/analytics_payloads.hpp"

namespace {

constexpr const char* kFirstTimeKey = "isFTU";
constexpr FTUE kLastFirstTimeStep = 12;

// Most screens' navigation is not worth a request each time.
bool isPostedScreen(NavScreen screen) {
    return screen == 1 || screen == 14 || screen == 15;
}

// The first sign-in of a device that needs no tutorial, and the first game's results.
bool endsFirstTime(FTUE step) {
    return step == 0 || step == 11;
}

}  // namespace

void Analytics::navigate(NavScreen screen) {
    auto event = AnalyticsPayload::nav(screen);
    if (isPostedScreen(screen)) send(event);
}

void Analytics::ftue(FTUE step) {
    if (step <= kLastFirstTimeStep) {
        auto& store = engine::KeyValueStore::instance();
        if (!store.getBool(kFirstTimeKey, true)) return;
        if (endsFirstTime(step)) store.setBool(kFirstTimeKey, false);
    }
    send(AnalyticsPayload::ftue(step));
}

void Analytics::buy_cardpack(CardPackType type, const IdSet& cardIds, const std::vector<PlayerTier>& tiers) {
    send(AnalyticsPayload::buyCardpack(type, cardIds, tiers));
}

void Analytics::merge_cards(std::int32_t dst, const IdSet& src) {
    send(AnalyticsPayload::mergeCards(dst, src));
}

void Analytics::team_change(const std::string& oldTeamName, std::int32_t oldTeamTrophies,
                            const std::string& newTeamName, std::int32_t newTeamTrophies) {
    send(AnalyticsPayload::teamChange(oldTeamName, oldTeamTrophies, newTeamName, newTeamTrophies));
}

// The service's project never took the events below; they are built and dropped so that
// posting one again is a change of a single line.

void Analytics::currency_flow(CurrencyFlowType type, std::int32_t cash, std::int32_t coins, CurrencyFlowSource source,
                              std::int32_t cardId, std::int32_t cardXp, std::uint8_t cardLevel, CardTier cardTier) {
    AnalyticsPayload::currencyFlow(type, cash, coins, source, cardId, cardXp, cardLevel, cardTier);
}

void Analytics::watch_ad(std::int32_t amount) {
    AnalyticsPayload::watchAd(amount);
}

void Analytics::train_assist_req() {
    AnalyticsPayload::trainAssistReq();
}

void Analytics::train_assist_resp(std::int32_t playerId) {
    AnalyticsPayload::trainAssistResp(playerId);
}

void Analytics::match_end(const GameResultRecord& result) {
    AnalyticsPayload::matchEnd(result);
}
