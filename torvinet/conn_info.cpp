#include "torvinet/conn_info.hpp"

#include <stdexcept>

#include "torvinet/trace.hpp"

namespace torvinet {

conn_info::conn_info(time_source::time_point created)
    : last_receive(created), ctx_enc(EVP_CIPHER_CTX_new()), ctx_dec(EVP_CIPHER_CTX_new()) {
    if (!ctx_enc) throw std::runtime_error("ctx_enc");
    if (!ctx_dec) throw std::runtime_error("ctx_dec");
    trace("conn_info() %p %p", static_cast<void*>(ctx_enc.get()), static_cast<void*>(ctx_dec.get()));
}

conn_info::~conn_info() {
    trace("~conn_info() %p %p", static_cast<void*>(ctx_enc.get()), static_cast<void*>(ctx_dec.get()));
}

}  // namespace torvinet
