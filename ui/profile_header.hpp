#pragma once

#include <cstdint>
#include <string>

#include "engine/geometry.hpp"

namespace engine {
class Node;
}  // namespace engine

// Who a profile shows: the avatar, the user name, the team (or "NO TEAM" in grey), the trophies
// and the rank they reach. Both profile screens draw it in their popup, the same way but for the
// team name's colour. The labels are named "userName", "teamName", "trophies" and "rankName".
struct ProfileIdentity {
    std::int32_t avatar = 0;
    std::string userName;
    std::string teamName;
    std::int32_t trophies = 0;
};

void addProfileHeader(engine::Node& popup, const ProfileIdentity& who, const engine::Color3B& teamColour);
