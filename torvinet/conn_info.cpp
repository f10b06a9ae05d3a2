/*
 * Creates both cipher contexts of a connection, still without keys, or throws, so a newly
 * constructed conn_info has two non-null contexts.
 */
#include "torvinet/conn_info.hpp"

#include <stdexcept>

#include "torvinet/trace.hpp"

namespace torvinet {

conn_info::conn_info(time_source::time_point made)
    : created(made), last_receive(made), ctx_enc(EVP_CIPHER_CTX_new()), ctx_dec(EVP_CIPHER_CTX_new()) {
    if (!ctx_enc) throw std::runtime_error("ctx_enc");
    if (!ctx_dec) throw std::runtime_error("ctx_dec");
    trace("conn_info() %p %p", static_cast<void*>(ctx_enc.get()), static_cast<void*>(ctx_dec.get()));
}

std::size_t conn_info::partial_bytes() const {
    // In stage 3 recvd counts payload bytes; in stage 2 it counts length bytes, which are left
    // out.
    return (r.stage == 3 ? static_cast<std::size_t>(r.recvd) : 0) + unread.size();
}

conn_info::~conn_info() {
    trace("~conn_info() %p %p", static_cast<void*>(ctx_enc.get()), static_cast<void*>(ctx_dec.get()));
}

}  // namespace torvinet
