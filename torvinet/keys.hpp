#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>

#include "torvinet/key_pin.hpp"

namespace torvinet {

struct pkey_deleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using pkey_ptr = std::unique_ptr<EVP_PKEY, pkey_deleter>;

// Reads a PEM public or private key; raises "Unable to load key " and the path when the file
// is missing, unreadable or holds no such key.
pkey_ptr read_pem_key(bool is_public, const std::string& path);

// The public half in DER (SubjectPublicKeyInfo) form, as the key offer carries it.
std::vector<std::uint8_t> der_public_key(EVP_PKEY* key);

// A fresh RSA-2048 key pair written as PEM files into a new private temporary folder, which
// goes away with the object. For servers started by tests and tools.
class key_files {
public:
    key_files();
    ~key_files();
    key_files(const key_files&) = delete;
    key_files& operator=(const key_files&) = delete;

    const std::string& public_path() const { return public_path_; }
    const std::string& private_path() const { return private_path_; }
    const key_pin& pin() const { return pin_; }

private:
    void remove_files() const;

    std::string directory_;
    std::string public_path_;
    std::string private_path_;
    key_pin pin_{};
};

}  // namespace torvinet
