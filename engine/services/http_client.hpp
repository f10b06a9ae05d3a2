#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/file_utils.hpp"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient& client, const HttpResponse& response)>;

    Type type = Type::Get;
    std::string url;
    std::vector<std::string> headers;  // whole header lines, "Name: value"
    Bytes body;                        // sent with a POST
    std::string tag;                   // the caller's own label, handed back untouched
    Callback callback;
    // A reply body that would grow past this fails the request while it downloads.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;

    static constexpr std::size_t kDefaultMaxBodyBytes = 4 << 20;

    void setBody(const std::string& text) { body.assign(text.begin(), text.end()); }
};

class HttpResponse {
public:
    std::shared_ptr<HttpRequest> request;
    bool succeeded = false;   // a reply arrived with a status below 400
    long statusCode = 0;      // 0 when no reply arrived
    Bytes body;
    std::string errorText;    // set when the transfer itself failed or the status is 400 or more
};

// Real HTTP(S) over one worker thread. Certificates and host names are checked; every
// transfer has a time-out. Callbacks run on the main thread when it drains MainThreadQueue,
// and the client holds each request until its callback has run, so a caller may hand a
// request over and forget it. A client must outlive the draining of the callbacks it posted.
// At most kMaxQueuedRequests wait for the worker; a request beyond them fails at once, through
// its callback.
class HttpClient {
public:
    static constexpr std::size_t kMaxQueuedRequests = 64;

    static HttpClient& instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(std::shared_ptr<HttpRequest> request);

    void setConnectTimeout(std::chrono::milliseconds timeout);
    void setTransferTimeout(std::chrono::milliseconds timeout);

    // Aborts the transfer under way, drops the queued ones and joins the worker.
    // Called by the destructor; later sends are dropped.
    void shutdown();

private:
    void run();
    HttpResponse perform(const std::shared_ptr<HttpRequest>& request);
    void answer(std::shared_ptr<HttpResponse> response);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::atomic<bool> stopping_ = false;
    std::chrono::milliseconds connectTimeout_{10'000};
    std::chrono::milliseconds transferTimeout_{30'000};
    std::thread worker_;
};

}  // namespace engine
