#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <picojson.h>

#include "engine/services/http_client.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/game_result_record.hpp"
#include "foundation/records_ids.hpp"
#include "foundation/rewards.hpp"

// Plain numbers, so that screens pass the values as they are written in their flows.
// Only home (1), shop (14) and global chat (15) are posted.
using NavScreen = std::uint8_t;
// Steps 0 to 12 are posted only while the device is still in its first-time experience.
using FTUE = std::uint8_t;
// 0 earn, 1 buy, 2 spend.
using CurrencyFlowType = std::uint8_t;
using CurrencyFlowSource = std::uint8_t;

// Gameplay events for the outside tracking service: one fire-and-forget POST per event.
// Main thread only.
class Analytics {
public:
    // What events read of the session at the moment each one is built. The session installs
    // it once at start-up; until then, and for readers left empty, events carry user id 0, an
    // empty wallet, NBA and empty texts.
    struct Context {
        std::function<std::int32_t()> userId;
        std::function<Rewards()> wallet;
        std::function<Sport()> activeSport;
        std::function<std::string()> deviceModel;
        std::function<std::string()> bundleVersion;
    };
    static void setContext(Context context);
    static const Context& context();

    // Every later request goes to url instead of the service's endpoint; "" goes back to it.
    static void setEndpointOverride(std::string url);
    static std::string endpoint();

    // A new event holding the fields every event carries.
    static picojson::object prep(const std::string& eventName, int userId);
    static void send(const picojson::object& event);
    // The JSON text that send posts for the event.
    static std::string body(const picojson::object& event);
    // Outcomes are of no interest: nothing is retried or shown.
    static void response_callback(engine::HttpClient& client, const engine::HttpResponse& response);

    static void navigate(NavScreen screen);
    static void ftue(FTUE step);
    static void buy_cardpack(CardPackType type, const IdSet& cardIds, const std::vector<PlayerTier>& tiers);
    static void merge_cards(std::int32_t dst, const IdSet& src);
    static void team_change(const std::string& oldTeamName, std::int32_t oldTeamTrophies,
                            const std::string& newTeamName, std::int32_t newTeamTrophies);

    // Built but never posted.
    static void currency_flow(CurrencyFlowType type, std::int32_t cash, std::int32_t coins, CurrencyFlowSource source,
                              std::int32_t cardId, std::int32_t cardXp, std::uint8_t cardLevel, CardTier cardTier);
    static void watch_ad(std::int32_t amount);
    static void train_assist_req();
    static void train_assist_resp(std::int32_t playerId);
    static void match_end(const GameResultRecord& result);
};
