/*
 * Runs the server half and returns each application packet to its sender, adding the configured
 * fault around the echo. Each poll handles one batch from process, and disconnections and
 * time-outs in it release their connection.
 */
#include "torvinet/tools/echo_server.hpp"

#include "torvinet/ids.hpp"

namespace torvinet::tools {

echo_server::echo_server(const key_files& keys, const script_settings& settings, echo_fault after_echo)
    : server_(settings.port, keys.public_path(), keys.private_path(), settings.heartbeat_interval, settings.timeout,
              "", "127.0.0.1", settings.peer),
      fault_(std::move(after_echo)) {}

void echo_server::poll() {
    for (const packet& received : server_.process(true)) {
        if (received.id == id_disconnection || received.id == id_timeout) {
            server_.disconnect(received.fd);
        } else if (is_application_id(received.id) && server_.connections.contains(received.fd)) {
            // An earlier packet of the same batch may have ended this connection through
            // close_after, and at() in echo throws for an unknown socket.
            echo(received);
        }
    }
}

void echo_server::echo(const packet& received) {
    const int socket = received.fd;
    conn_info& conn = server_.connections.at(socket);
    packet reply;
    reply.id = received.id;
    reply.bytes = received.bytes;
    if (fault_.byte_per_write) {
        byte_buffer frame;
        // A frame that can't be built ends the echo here, without tail or close.
        if (!append_frame(conn, reply, frame)) return;
        for (std::size_t i = 0; i < frame.size(); ++i) server_.send_sock(socket, conn, frame.data() + i, 1);
    } else {
        server_.send(socket, std::move(reply));
    }
    // The tail follows the echo and precedes the disconnect, so a partial frame can be cut off by
    // the close.
    if (!fault_.tail.empty()) server_.send_sock(socket, conn, fault_.tail.data(), fault_.tail.size());
    if (fault_.close_after) server_.disconnect(socket);
}

}  // namespace torvinet::tools
