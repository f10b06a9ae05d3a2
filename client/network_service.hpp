#pragma once

#include "client/network.hpp"

// The network service's three steps, shared by the Java service's native entries and the
// desktop host's service thread.

// Makes sure the game logger exists (the first step of either thread may be the first log),
// then starts the connection to Network::kConnStr.
bool startNetworkService(Network& net = net_impl);
void processNetworkService(Network& net = net_impl);
void stopNetworkService(Network& net = net_impl);
