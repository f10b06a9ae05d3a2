/*
 * Forwards start, queued polling and stop to the given Network, creating the logger before
 * starting.
 */
#include "client/network_service.hpp"

#include "foundation/log.hpp"

bool startNetworkService(Network& net) {
    gameLog();
    return net.start(Network::kConnStr);
}

void processNetworkService(Network& net) { net.process(true); }

void stopNetworkService(Network& net) { net.stop(); }
