#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <openssl/evp.h>

namespace torvinet {

// The packet cipher: AES-128 in counter mode, so a payload keeps its length.
inline const EVP_CIPHER* cipher_t() { return EVP_aes_128_ctr(); }

constexpr std::size_t cipher_key_size = 16;
constexpr std::size_t cipher_iv_size = 16;

struct cipher_ctx_deleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using cipher_ctx = std::unique_ptr<EVP_CIPHER_CTX, cipher_ctx_deleter>;

// Runs a keyed stream-cipher context over `size` bytes; `out` may equal `in`.
// False when the context is not a keyed stream cipher or an update fails.
bool cipher_run(EVP_CIPHER_CTX* ctx, const std::uint8_t* in, std::size_t size, std::uint8_t* out);

// Vector form: `out` is resized to the input's size.
bool cipher(EVP_CIPHER_CTX* ctx, const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out);

// Keys a context with the packet cipher for one direction.
bool cipher_init(bool encrypt, EVP_CIPHER_CTX* ctx, const std::vector<std::uint8_t>& key,
                 const std::vector<std::uint8_t>& iv);

}  // namespace torvinet
