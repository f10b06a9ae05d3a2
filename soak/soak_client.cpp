/*
 * Takes one client through connecting, sending, losing the connection and reconnecting, and counts
 * what happens. Each step first retries a start that failed, then hands the queued packets to the
 * ledger or the counters, and only then sends. A reported loss, or a failed send that no loss
 * follows in time, goes through endConnection, which finishes with the old connection before it
 * opens the next.
 */
#include "soak/soak_client.hpp"

#include "soak/counters.hpp"

#include "torvinet/ids.hpp"

namespace soak {

ClientCounts& ClientCounts::operator+=(const ClientCounts& other) {
    addCounts(*this, other);
    return *this;
}

SoakClient::SoakClient(std::uint32_t id) : service_(net_), ledger_(id) {}

void SoakClient::step(TimePoint now, bool sending, std::mt19937_64& random) {
    if (needStart_) start();
    const torvinet::packets batch = net_.getPackets();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const std::uint8_t id = batch[i].id;
        if (id == torvinet::id_disconnection || id == torvinet::id_timeout) {
            ++(id == torvinet::id_timeout ? counts_.timeouts : counts_.disconnections);
            // Has to be read before endConnection, which clears connected_.
            if (id == torvinet::id_timeout && !connected_) ++counts_.handshakeTimeouts;
            // The rest of the batch goes along as late packets. The loop must end here, or they
            // would be taken a second time, as if they belonged to the new connection.
            endConnection(std::span(batch).subspan(i + 1));
            break;
        }
        take(batch[i]);
    }
    // endConnection clears the mark, so one that is still set means no loss has been reported
    // since the send failed.
    if (sendFailedAt_ && now - *sendFailedAt_ > kSendFailureReportLimit) {
        ++counts_.unreportedSendFailures;
        endConnection({});
    }
    if (sending) sendSome(now, random);
}

void SoakClient::take(const torvinet::packet& packet) {
    if (torvinet::is_application_id(packet.id)) {
        ledger_.onEcho(packet);
    } else if (packet.id == torvinet::id_connection && !connected_) {
        connected_ = true;
        ++counts_.connections;
        // A first connection is no recovery; only one that follows a loss is.
        if (lostSinceConnect_) ++counts_.recoveries;
        lostSinceConnect_ = false;
    } else {
        ++counts_.unexpectedPackets;
    }
}

// What arrived after the loss was reported still belongs to the old connection: the network
// is stopped and drained before the new one starts.
void SoakClient::endConnection(std::span<const torvinet::packet> rest) {
    ledger_.onConnectionLost();
    connected_ = false;
    lostSinceConnect_ = true;
    sendFailedAt_.reset();
    net_.stop();
    for (const torvinet::packet& packet : rest) takeLate(packet);
    for (const torvinet::packet& packet : net_.getPackets()) takeLate(packet);
    start();
}

void SoakClient::takeLate(const torvinet::packet& packet) {
    if (torvinet::is_application_id(packet.id)) {
        ledger_.onEcho(packet);
    } else if (torvinet::is_local_event(packet.id)) {
        ++counts_.lateEvents;
    } else {
        ++counts_.unexpectedPackets;
    }
}

void SoakClient::start() {
    needStart_ = !net_.start(Network::kConnStr);
    if (needStart_) ++counts_.failedStarts;
}

void SoakClient::sendSome(TimePoint now, std::mt19937_64& random) {
    // After a failed send nothing more goes out until endConnection has cleared the mark.
    if (!connected_ || sendFailedAt_) return;
    const int burst = std::uniform_int_distribution<int>(1, kBurst)(random);
    for (int i = 0; i < burst && ledger_.inFlight() < kWindow; ++i) {
        if (!net_.send(makeRequest(ledger_.nextRequest()))) {
            ++counts_.sendFailures;
            sendFailedAt_ = now;
            return;
        }
    }
}

}  // namespace soak
