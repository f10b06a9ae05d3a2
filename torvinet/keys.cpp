/*
 * Loads RSA keys from PEM files, encodes their public half, and creates throwaway key pairs on
 * disk. The key_files constructor makes a folder, generates one key, writes both halves and
 * derives the pin from that same key, so files and pin match. Failures surface as
 * std::runtime_error, and the folder is removed on failure as well as on destruction.
 */
#include "torvinet/keys.hpp"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <unistd.h>

namespace torvinet {

namespace {

constexpr int kKeyBits = 2048;

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

void write_pem(const std::string& path, EVP_PKEY* key, bool is_public) {
    const file_ptr file(std::fopen(path.c_str(), "w"));
    const bool written = file && (is_public ? PEM_write_PUBKEY(file.get(), key)
                                            : PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr,
                                                                   nullptr)) == 1;
    if (!written) throw std::runtime_error("Unable to write key " + path);
}

std::string temp_root() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

}  // namespace

pkey_ptr read_pem_key(bool is_public, const std::string& path) {
    // An empty path skips fopen and ends in the same "Unable to load key" error as a missing file.
    const file_ptr file(path.empty() ? nullptr : std::fopen(path.c_str(), "r"));
    pkey_ptr key;
    if (file) {
        key.reset(is_public ? PEM_read_PUBKEY(file.get(), nullptr, nullptr, nullptr)
                            : PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
    }
    if (!key) throw std::runtime_error("Unable to load key " + path);
    return key;
}

std::vector<std::uint8_t> der_public_key(EVP_PKEY* key) {
    const int size = i2d_PUBKEY(key, nullptr);
    if (size <= 0) throw std::runtime_error("Unable to encode the public key");
    std::vector<std::uint8_t> der(static_cast<std::size_t>(size));
    unsigned char* out = der.data();
    // The first call, with null, only measures. This one advances the pointer it is given past the
    // written bytes, so it gets the copy in out.
    if (i2d_PUBKEY(key, &out) != size) throw std::runtime_error("Unable to encode the public key");
    return der;
}

key_files::key_files() {
    std::string pattern = temp_root() + "/torvinet-keys-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Unable to make a key folder in " + temp_root());
    // mkdtemp has replaced the X's in place, so pattern now holds the real folder name.
    directory_ = pattern;
    public_path_ = directory_ + "/public.pem";
    private_path_ = directory_ + "/private.pem";
    try {
        const pkey_ptr key(EVP_RSA_gen(kKeyBits));
        if (!key) throw std::runtime_error("Unable to generate an RSA key");
        write_pem(public_path_, key.get(), true);
        write_pem(private_path_, key.get(), false);
        pin_ = pin_of(der_public_key(key.get()));
    } catch (...) {
        // The destructor does not run when a constructor throws, so cleanup happens here.
        // Unlinking a file that was not written yet just fails, and that result is ignored.
        remove_files();
        throw;
    }
}

key_files::~key_files() { remove_files(); }

void key_files::remove_files() const {
    ::unlink(public_path_.c_str());
    ::unlink(private_path_.c_str());
    ::rmdir(directory_.c_str());
}

}  // namespace torvinet
