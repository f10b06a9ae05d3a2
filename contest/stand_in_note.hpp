#pragma once

#include <string>

#include "protocol/wire_records_contest.hpp"

// How the contest stand-ins show the contest they were opened for.
std::string contestKeyNote(const MatchmakeKey& key);
