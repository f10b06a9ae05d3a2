#pragma once

#include <string>

#include <sys/socket.h>

namespace torvinet {

// Raises the transport error: the failing call's location, a blank, then the system's text.
// The default argument is the caller's line (clang 14 has no std::source_location).
[[noreturn]] void raise_transport_error(int line = __builtin_LINE());

// The address bytes inside a socket address: IPv6 or IPv4, none for other families.
const void* in_addr(const sockaddr* address);

// The address as text (dotted IPv4 or IPv6 form), "" for other families.
std::string address_text(const sockaddr* address);

// Copies an address text into a connection's fixed address field, always terminated.
void store_address(char (&field)[46], const std::string& text);

void set_nonblocking(int socket);
void enable_option(int socket, int level, int name, int value = 1);

// Owns a socket until released; closes it on the way out of a failed set-up.
class unique_fd {
public:
    explicit unique_fd(int fd = -1) : fd_(fd) {}
    ~unique_fd();
    unique_fd(unique_fd&& other) noexcept : fd_(other.release()) {}
    unique_fd& operator=(unique_fd&& other) noexcept;
    unique_fd(const unique_fd&) = delete;
    unique_fd& operator=(const unique_fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();

private:
    int fd_;
};

}  // namespace torvinet
