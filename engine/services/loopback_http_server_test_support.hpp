#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// A one-request HTTP listener on 127.0.0.1 and an ephemeral port. It records the raw
// request and answers with the given reply and closes, or holds the connection open after
// the reply or without one until the client closes it; or it answers and closes every
// request that comes, keeping them all.
class LoopbackHttpServer {
public:
    enum class Answer { ReplyAndClose, ReplyAndHold, Silent, ReplyToEach };

    explicit LoopbackHttpServer(std::string reply, Answer answer = Answer::ReplyAndClose)
        : reply_(std::move(reply)), answer_(answer) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool accepted() const { return accepted_; }
    bool done() const { return done_; }
    std::size_t sentBytes() const { return sent_; }
    // Read it once done() holds.
    const std::string& request() const { return request_; }
    // Every request answered so far, in order of arrival.
    std::vector<std::string> requests() const {
        std::lock_guard lock(requestsMutex_);
        return requests_;
    }

private:
    bool waitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_) {
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void serve() {
        do {
            if (!waitReadable(listener_)) return;
            int conn = ::accept(listener_, nullptr, nullptr);
            accepted_ = true;
            std::string data;
            char buf[4096];
            while (!requestComplete(data) && waitReadable(conn)) {
                ssize_t n = ::recv(conn, buf, sizeof buf, 0);
                if (n <= 0) break;
                data.append(buf, static_cast<std::size_t>(n));
            }
            if (!done_) request_ = data;
            {
                std::lock_guard lock(requestsMutex_);
                requests_.push_back(data);
            }
            if (answer_ == Answer::ReplyToEach) sent_ = 0;
            if (answer_ != Answer::Silent) sendReply(conn);
            if (answer_ == Answer::ReplyAndHold || answer_ == Answer::Silent) {
                while (!stop_) {
                    if (waitReadable(conn) && ::recv(conn, buf, sizeof buf, 0) <= 0) break;
                }
            }
            ::close(conn);
            done_ = true;
        } while (answer_ == Answer::ReplyToEach);
    }

    // Stops when the client goes away, so a large reply shows how much of it was taken.
    void sendReply(int conn) {
        pollfd p{conn, POLLOUT, 0};
        while (sent_ < reply_.size() && !stop_) {
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::send(conn, reply_.data() + sent_, reply_.size() - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) return;
            sent_ += static_cast<std::size_t>(n);
        }
    }

    static bool requestComplete(const std::string& data) {
        std::size_t end = data.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        std::size_t at = data.find("Content-Length: ");
        std::size_t length = at < end ? std::stoul(data.substr(at + 16)) : 0;
        return data.size() >= end + 4 + length;
    }

    std::string reply_;
    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_ = false, accepted_ = false, done_ = false;
    std::atomic<std::size_t> sent_ = 0;
    std::string request_;
    mutable std::mutex requestsMutex_;
    std::vector<std::string> requests_;
};

// Polls the condition until it holds or the deadline passes; true when it held.
template <typename Condition>
bool pollUntil(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace engine::testing
