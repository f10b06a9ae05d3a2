#pragma once

#include <cstdint>
#include <string>

#include "client/screen_routes.hpp"
#include "torvinet/key_pin.hpp"

// The one place where the layers below learn what they cannot know themselves: the screens
// behind the route entries, the platform behind the stored settings and the server to connect
// to.

struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;
    torvinet::key_pin pin{};
};

// The host's choice of server, before the network service first starts.
void useServer(const ServerAddress& server);

// Every folder's screens and the session's dialogs, each entry by the folder that owns it.
void registerScreenRoutes(ScreenRoutes& routes);

// The route entries and the platform behind the stored settings. Run by the launch, before
// the session starts.
void wireApplication();
