#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "client/route_arguments.hpp"
#include "foundation/constants_enums.hpp"
#include "protocol/wire_records_contest.hpp"
#include "protocol/wire_records_prizes.hpp"

class NetworkedLayer;

namespace routing {
void logUnregistered(std::string_view screen);
void replaceScene(NetworkedLayer* next);
void pushScene(NetworkedLayer* next);
}  // namespace routing

// One way into a screen of another folder. The folder that owns the screen registers how to
// make it; until then the entry is empty, and opening it logs and leaves the current screen.
template <class... Args>
class ScreenRoute {
public:
    using Make = std::function<NetworkedLayer*(Args...)>;

    explicit ScreenRoute(std::string_view screenName) : name(screenName) {}

    void registerScreen(Make made) { make = std::move(made); }
    explicit operator bool() const { return static_cast<bool>(make); }
    std::string_view screenName() const { return name; }

    // The new screen; null while none is registered or when its set-up fails.
    NetworkedLayer* create(Args... args) const {
        if (!make) {
            routing::logUnregistered(name);
            return nullptr;
        }
        return make(std::forward<Args>(args)...);
    }
    // Replaces the current screen; a screen that fails to set up is refused by the session.
    void open(Args... args) const {
        if (make) routing::replaceScene(make(std::forward<Args>(args)...));
        else routing::logUnregistered(name);
    }
    // Runs the screen over the current one, which stays underneath.
    void push(Args... args) const {
        if (make) routing::pushScene(make(std::forward<Args>(args)...));
        else routing::logUnregistered(name);
    }

private:
    std::string_view name;
    Make make;
};

// Every way from one screen folder into another, and the dialogs the session shows on the
// current screen. Each folder fills its own entries in its register...Routes function; the
// launch runs them all before the first screen. Main thread only.
struct ScreenRoutes {
    // shell/
    ScreenRoute<const HomeOpening&> home{"MainMenu"};
    // The error screen with the text table of that title ("LOST CONNECTION", ...).
    ScreenRoute<std::string_view, ErrorButton> errorScreen{"ErrorScreen"};
    ScreenRoute<> linkDevices{"LinkDevices"};
    ScreenRoute<> credits{"Credits"};

    // contest/
    ScreenRoute<const MatchmakeKey&> gameModes{"AvailableEvents"};
    ScreenRoute<const MatchmakeKey&> lineup{"Preselection"};

    // collection/
    ScreenRoute<ShopOpening> shop{"ShopScreen"};
    ScreenRoute<> deck{"DeckPlayerScreen"};
    ScreenRoute<> catalog{"CatalogScreen"};
    ScreenRoute<> packStore{"CardPackHomeScreen"};
    ScreenRoute<std::vector<CardPack>, CardPackType, CardPackPage, UserRank> packReveal{"CardPackScreen"};
    ScreenRoute<const EventSummaries&> eventCollection{"CrateCollect"};
    ScreenRoute<> training{"Training"};
    ScreenRoute<std::int32_t, PlayerProfilePage> playerProfile{"PlayerProfile"};

    // social/
    ScreenRoute<ChatPage> chat{"GlobalChat"};
    ScreenRoute<> teamOverview{"TeamOverview"};
    ScreenRoute<> teamSearch{"TeamSearch"};
    ScreenRoute<> playerLeaderboard{"GlobalLeaderboardScreen"};
    ScreenRoute<> teamLeaderboard{"TeamLeaderboardScreen"};
    ScreenRoute<> lastTournamentLeaderboard{"GlobalTournamentLeaderboardScreen"};
    ScreenRoute<> userProfile{"UserProfile"};
    // The prize collection of a finished tournament, by its id.
    ScreenRoute<std::int32_t> tournamentPrizes{"TournamentCollect"};
    // The result sheet of one game, by its id; pushed over the current screen.
    ScreenRoute<std::int32_t> resultSheet{"PostEventResults"};
    ScreenRoute<const MatchmakeKey&> tournament{"TournamentDetails"};
    // The trophy-rank progression from the previous rank to the current one.
    ScreenRoute<UserRank, UserRank> rankProgress{"PostEventProgress"};

    // ui/: the dialogs the session shows on the current screen.
    // Finds the screen's invite dialog, or adds one at the topmost z-order, then applies the
    // prompt to it.
    std::function<void(NetworkedLayer& screen, const InvitePrompt& prompt)> inviteDialog;
    // Shows the one quit dialog of the running scene, made on the screen at the first call.
    std::function<void(NetworkedLayer& screen)> quitDialog;

private:
    // Defined ahead of its use: a deduced return type must be known where it is called.
    auto screens() {
        return std::tie(home, errorScreen, linkDevices, credits, gameModes, lineup, shop, deck, catalog, packStore,
                        packReveal, eventCollection, training, playerProfile, chat, teamOverview, teamSearch,
                        playerLeaderboard, teamLeaderboard, lastTournamentLeaderboard, userProfile,
                        tournamentPrizes, resultSheet, tournament, rankProgress);
    }

public:
    // Each screen entry, for whoever must treat them all alike (test stand-ins).
    template <class Visit>
    void forEachScreen(Visit&& visit) {
        std::apply([&](auto&... route) { (visit(route), ...); }, screens());
    }
};
