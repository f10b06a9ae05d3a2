/*
 * Runs payload bytes through an OpenSSL cipher context that cipher_init() must have keyed first.
 * The context keeps its place in the key stream between calls, so data may be passed in pieces,
 * but both ends must process the same bytes in the same order.
 */
#include "torvinet/cipher.hpp"

#include <algorithm>
#include <climits>

#include "torvinet/trace.hpp"

namespace torvinet {

namespace {

bool is_stream_cipher(EVP_CIPHER_CTX* ctx) {
    const EVP_CIPHER* keyed = EVP_CIPHER_CTX_get0_cipher(ctx);
    // A block size of one and counter mode mean an update gives out as many bytes as it takes in,
    // with no final block to flush.
    return keyed != nullptr && EVP_CIPHER_get_block_size(keyed) == 1 &&
           EVP_CIPHER_get_mode(keyed) == EVP_CIPHER_get_mode(cipher_t());
}

}  // namespace

bool cipher_run(EVP_CIPHER_CTX* ctx, const std::uint8_t* in, std::size_t size, std::uint8_t* out) {
    trace("ctx %p", static_cast<void*>(ctx));
    if (size == 0) return true;
    if (!is_stream_cipher(ctx)) return false;
    std::size_t done = 0;
    int produced = 0;
    while (done < size) {
        // The update takes an int length, so 3 GiB runs as 2147483647 bytes and then 1073741825.
        const int chunk = static_cast<int>(std::min<std::size_t>(size - done, INT_MAX));
        trace("CipherUpdate %d %d %d %zu %zu", static_cast<int>(size - done), static_cast<int>(done), produced, size,
              size);
        if (EVP_CipherUpdate(ctx, out + done, &produced, in + done, chunk) != 1 || produced < 0) return false;
        done += static_cast<std::size_t>(produced);
        if (produced == 0) return false;
    }
    return done == size;
}

bool cipher(EVP_CIPHER_CTX* ctx, const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    out.resize(in.size());
    return cipher_run(ctx, in.data(), in.size(), out.data());
}

bool cipher_init(bool encrypt, EVP_CIPHER_CTX* ctx, const std::vector<std::uint8_t>& key,
                 const std::vector<std::uint8_t>& iv) {
    if (key.size() != cipher_key_size || iv.size() != cipher_iv_size) return false;
    return EVP_CipherInit_ex(ctx, cipher_t(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1;
}

}  // namespace torvinet
