#pragma once

#include <cstdint>
#include <string>

#include "torvinet/key_pin.hpp"

// The one place where the layers below learn what they cannot know themselves: which screens
// the dispatch opens, where the lineup screen goes home to, the platform behind the stored
// settings and the server to connect to.

struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;
    torvinet::key_pin pin{};
};

// The host's choice of server, before the network service first starts.
void useServer(const ServerAddress& server);

// The screens behind the dispatch's hooks and the platform behind the stored settings.
// Run by the launch, before the session starts.
void wireApplication();
