#pragma once

#include <vector>

#include "foundation/records_games.hpp"
#include "foundation/records_ids.hpp"

// A game's gamers in display order: the signed-in user first, then the others by user name in
// byte order (a prefix before the longer name). Equal names fall back to the user id, so the
// order never depends on the map's.
std::vector<const Gamer*> sortUsers(const ById<Gamer>& gamers);
