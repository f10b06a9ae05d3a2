/*
 * Turns failed system calls into exceptions, renders socket addresses as text, and implements the
 * owner that closes a descriptor. The set-up helpers report through raise_transport_error, which
 * reads errno, so it must run before another call can overwrite that value.
 */
#include "torvinet/socket_ops.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <unistd.h>

namespace torvinet {

void raise_transport_error(int line) {
    // Copied first, because building the message allocates and may change errno.
    const int error = errno;
    throw std::runtime_error("torvinet/torvinet:" + std::to_string(line) + " " + std::strerror(error));
}

const void* in_addr(const sockaddr* address) {
    if (address->sa_family == AF_INET6) return &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (address->sa_family == AF_INET) return &reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    return nullptr;
}

std::string address_text(const sockaddr* address) {
    const void* bytes = in_addr(address);
    char text[INET6_ADDRSTRLEN] = {};
    if (bytes == nullptr || inet_ntop(address->sa_family, bytes, text, sizeof text) == nullptr) return "";
    return text;
}

void store_address(char (&field)[46], const std::string& text) {
    // The zero fill supplies the terminator: at most 45 characters are copied, so the last of the
    // 46 bytes stays 0.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

void set_nonblocking(int socket) {
    // The current flags are read first so that adding O_NONBLOCK keeps the others.
    const int flags = fcntl(socket, F_GETFL, 0);
    if (flags < 0 || fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0) raise_transport_error();
}

void enable_option(int socket, int level, int name, int value) {
    if (setsockopt(socket, level, name, &value, sizeof value) != 0) raise_transport_error();
}

unique_fd::~unique_fd() {
    if (fd_ >= 0) ::close(fd_);
}

unique_fd& unique_fd::operator=(unique_fd&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int unique_fd::release() {
    const int fd = fd_;
    // The destructor skips -1, so closing now falls to the caller alone.
    fd_ = -1;
    return fd;
}

}  // namespace torvinet
