#pragma once

#include "torvinet/conn_info.hpp"
#include "torvinet/key_pin.hpp"
#include "torvinet/keys.hpp"
#include "torvinet/packet.hpp"

namespace torvinet {

// The client's transport version: id 1 with the one byte 1 (01 01 01 on the wire).
packet version_packet();

// The server's key offer: id 2 carrying the DER public key as a length and its bytes.
packet key_offer(std::vector<std::uint8_t> der);

// Reads a key offer and returns the offered key when it is present, matches `pin` and
// parses; otherwise logs why and returns nothing.
pkey_ptr accept_key_offer(packet& offer, const key_pin& pin);

// Client side of the key exchange: seals a random envelope key to the server's key, makes
// random session key and IV, writes the id 2 reply (sealed key, envelope IV, encrypted session
// key, session IV) and keys both directions of the connection with the session key and IV.
bool seal_key_reply(conn_info& conn, EVP_PKEY* server_key, packet& reply);

// Server side: opens the client's reply with the private key and keys both directions the
// same way. False on a malformed reply (any 16-byte field of another length) or a failed open.
bool open_key_reply(conn_info& conn, packet& reply, EVP_PKEY* private_key);

}  // namespace torvinet
