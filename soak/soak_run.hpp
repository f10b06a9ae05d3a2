#pragma once

#include <ostream>

#include "soak/options.hpp"

namespace soak {

// Runs one soak (server, relay, clients, all on loopback) and prints its figures.
// True when the transport kept every promise.
bool runSoak(const Options& options, std::ostream& out);

}  // namespace soak
