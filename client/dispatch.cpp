/*
 * Takes the packets received from the server and runs each, in arrival order, through two stages.
 * The session stage reacts to connection events, version checks, status and invites, and decides
 * whether the batch goes on. A packet that passes is then rewound and offered to the notification
 * manager and, if not taken there, to the current networked layer. A failed version check or a
 * lost connection opens an error screen and drops the rest of the batch.
 */
#include <cstdint>
#include <string_view>

#include "client/dispatch_invite.hpp"
#include "client/global.hpp"
#include "client/network.hpp"
#include "client/networked_layer.hpp"
#include "foundation/log.hpp"
#include "foundation/semver.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"

namespace {

constexpr int kTransportVersion = 1;

void showErrorScreen(std::string_view table, ErrorButton button) {
    const auto& route = Global::routes.errorScreen;
    if (!route) {
        // Without a route the failure is only logged; the callers still end the batch.
        gameLog().error("No error screen to show \"{}\"", table);
        return;
    }
    route.open(table, button);
}

// Each returns false when the batch ends with it.

bool checkTransportVersion(torvinet::packet& packet) {
    std::int8_t server = 0;
    packet.srlz(false, server);
    if (server < kTransportVersion) {
        // The braces widen the byte to int, so it is logged as a number rather than a character.
        gameLog().info("Client network version {} newer than server version {}", kTransportVersion, int{server});
        showErrorScreen("CLIENT VERSION ERROR", ErrorButton::QUIT);
        return false;
    }
    if (server == kTransportVersion) {
        gameLog().error("Received ID_VERSION for matching network versions!");
        return true;
    }
    gameLog().info("Client network version {} too old for server version {}", kTransportVersion, int{server});
    showErrorScreen("NEW VERSION READY", ErrorButton::UPDATE);
    return false;
}

bool checkProtocolVersion(torvinet::packet& packet) {
    SemVer server;
    Serializer::version(false, packet, server);
    const SemVer& client = kClientProtocolVersion;
    if (server < client) {
        gameLog().info("Client protocol version {} newer than server version {}", client.to_string(), server.to_string());
        showErrorScreen("CLIENT VERSION ERROR", ErrorButton::QUIT);
        return false;
    }
    // Older servers are already turned away above, so this accepts one that differs only below the
    // minor number. With a client at 2.3, a server at 2.4 leads to the update screen.
    if (server.major == client.major && server.minor == client.minor) return true;
    gameLog().info("Client version {} too old for server version {}", client.to_string(), server.to_string());
    showErrorScreen("NEW VERSION READY", ErrorButton::UPDATE);
    return false;
}

// Returns false in every case, so a handler can return its result directly.
bool connectionLost(std::string_view table) {
    Global::net->stop();
    showErrorScreen(table, ErrorButton::RECONNECT);
    return false;
}

bool handleSessionMessage(torvinet::packet& packet) {
    switch (packet.id) {
        case ID_VERSION:
            return checkTransportVersion(packet);
        case ID_CONNECTION:
            gameLog().info("Connected to server {}", Global::net->address());
            return true;
        case ID_DISCONNECTION:
            gameLog().info("Disconnected from server {}", Global::net->address());
            return connectionLost("LOST CONNECTION");
        case ID_TIMEOUT:
            gameLog().info("Timed out!");
            return connectionLost("OOPS, BAD CONNECTION");
        case ID_PROTOCOL_VERSION:
            return checkProtocolVersion(packet);
        case ID_STATUS:
            Serializer::status(false, packet, Global::statusMessage);
            return true;
        case ID_MATCHMAKE_INVITE:
            handleInvite(packet);
            return true;
        default:
            // Ids without a case here are not errors; they go on to handOn, as do the handled ones
            // that return true.
            return true;
    }
}

void handOn(torvinet::packet& packet) {
    // The session stage may have read part of the packet, and the next reader expects it from the
    // start.
    packet.readPos = 0;
    if (Global::notifMgr.processNetwork(packet)) return;
    if (NetworkedLayer* screen = Global::getNetworkedLayer())
        screen->processNetwork(packet);
    else
        gameLog().info("Had message to send to networked layer but none exists!");
}

}  // namespace

void Global::processNetwork() { processPackets(net->getPackets()); }

// Taken by value, so the loop owns its packets even when a handler stops the network midway.
void Global::processPackets(torvinet::packets batch) {
    for (auto& packet : batch) {
        gameLog().info("Received {}", getMessageIDStr(packet.id));
        if (!handleSessionMessage(packet)) return;
        handOn(packet);
    }
}
