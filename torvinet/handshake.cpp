/*
 * Carries out the key exchange: the server's public key goes out in an offer, the client checks it
 * against a pin and seals a reply, and the server opens that reply. The reply holds a random
 * session key encrypted under an envelope key, which is itself sealed to the server's key. The
 * client's ctx_enc and the server's ctx_dec therefore work under the envelope key first;
 * key_both_directions replaces it with the session key and has to come last.
 */
#include "torvinet/handshake.hpp"

#include <climits>

#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include "torvinet/ids.hpp"
#include "torvinet/log.hpp"

namespace torvinet {

namespace {

pkey_ptr refuse_offer(const std::string& why) {
    log_event(log_level::error, why);
    return nullptr;
}

bool random_bytes(std::vector<std::uint8_t>& out, std::size_t size) {
    out.resize(size);
    return RAND_bytes(out.data(), static_cast<int>(size)) == 1;
}

bool key_both_directions(conn_info& conn) {
    return cipher_init(true, conn.ctx_enc.get(), conn.key, conn.iv) &&
           cipher_init(false, conn.ctx_dec.get(), conn.key, conn.iv);
}

// A sealed key that does not open (bad padding, wrong length) is answered exactly like one
// that opens to a key the client does not hold: the connection goes on under a random key and
// fails where that one would. A peer never learns which, so the padding tells it nothing.
bool open_under_stand_in_key(conn_info& conn, const std::vector<std::uint8_t>& envelope_iv) {
    // Drops the failed open's errors from OpenSSL's queue, so that a later error check does not
    // pick them up.
    ERR_clear_error();
    log_event(log_level::error, "Key reply did not open; going on under a random key");
    std::vector<std::uint8_t> stand_in;
    return random_bytes(stand_in, cipher_key_size) &&
           EVP_DecryptInit_ex(conn.ctx_dec.get(), cipher_t(), nullptr, stand_in.data(), envelope_iv.data()) == 1;
}

}  // namespace

packet version_packet() {
    packet p;
    p.id = id_version;
    p.bytes = {1};
    return p;
}

packet key_offer(std::vector<std::uint8_t> der) {
    packet p;
    p.id = id_cipher;
    p.srlz(true, der);
    return p;
}

pkey_ptr accept_key_offer(packet& offer, const key_pin& pin) {
    std::vector<std::uint8_t> der;
    offer.srlz(false, der);
    if (der.empty()) return refuse_offer("Server offered no key");
    const key_pin offered = pin_of(der);
    if (offered != pin) return refuse_offer("Server key does not match the pin (offered " + to_hex(offered) + ")");
    // d2i_PUBKEY moves the pointer it is given, so it gets a separate one. The pin has matched by
    // now; bytes of an unpinned key do not reach the parser.
    const unsigned char* in = der.data();
    pkey_ptr key(d2i_PUBKEY(nullptr, &in, static_cast<long>(der.size())));
    if (!key) return refuse_offer("Unable to parse the server key");
    return key;
}

bool seal_key_reply(conn_info& conn, EVP_PKEY* server_key, packet& reply) {
    // The most the sealed key can take, 256 bytes for RSA-2048; the buffer is cut to the written
    // size after sealing.
    const int key_size = EVP_PKEY_get_size(server_key);
    if (key_size <= 0) return false;
    std::vector<std::uint8_t> sealed(static_cast<std::size_t>(key_size));
    std::vector<std::uint8_t> envelope_iv(cipher_iv_size);
    unsigned char* sealed_out = sealed.data();
    int sealed_size = 0;
    EVP_PKEY* recipients[] = {server_key};
    // With one recipient, success is a return of 1. The call fills in the envelope IV and leaves
    // ctx_enc under the envelope key, which cipher() below relies on.
    if (EVP_SealInit(conn.ctx_enc.get(), cipher_t(), &sealed_out, &sealed_size, envelope_iv.data(), recipients, 1) !=
        1) {
        return false;
    }
    sealed.resize(static_cast<std::size_t>(sealed_size));
    std::vector<std::uint8_t> encrypted_key;
    if (!random_bytes(conn.key, cipher_key_size) || !random_bytes(conn.iv, cipher_iv_size) ||
        !cipher(conn.ctx_enc.get(), conn.key, encrypted_key)) {
        return false;
    }
    reply.id = id_cipher;
    reply.srlz(true, sealed);
    reply.srlz(true, envelope_iv);
    reply.srlz(true, encrypted_key);
    reply.srlz(true, conn.iv);
    return key_both_directions(conn);
}

bool open_key_reply(conn_info& conn, packet& reply, EVP_PKEY* private_key) {
    std::vector<std::uint8_t> sealed, envelope_iv, encrypted_key, session_iv;
    reply.srlz(false, sealed);
    reply.srlz(false, envelope_iv);
    reply.srlz(false, encrypted_key);
    reply.srlz(false, session_iv);
    if (sealed.empty() || sealed.size() > INT_MAX || envelope_iv.size() != cipher_iv_size ||
        encrypted_key.size() != cipher_key_size || session_iv.size() != cipher_iv_size) {
        return false;
    }
    if (EVP_OpenInit(conn.ctx_dec.get(), cipher_t(), sealed.data(), static_cast<int>(sealed.size()),
                     envelope_iv.data(), private_key) == 0 &&
        !open_under_stand_in_key(conn, envelope_iv)) {
        return false;
    }
    conn.iv = std::move(session_iv);
    return cipher(conn.ctx_dec.get(), encrypted_key, conn.key) && key_both_directions(conn);
}

}  // namespace torvinet
