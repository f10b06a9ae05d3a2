/*
 * Performs HTTP transfers with libcurl, one at a time, on a worker thread. A request enters a
 * bounded queue in send, is taken out by run, turned into a response by perform, and goes back
 * through answer, which posts the callback to MainThreadQueue. The mutex guards the queue and the
 * time-outs. The stop flag is atomic as well, because the progress callback reads it in
 * mid-transfer without the lock.
 */
#include "engine/services/http_client.hpp"

#include <curl/curl.h>

#include <mutex>

#include "engine/services/main_thread_queue.hpp"

namespace engine {

namespace {

struct BodySink {
    Bytes& body;
    std::size_t limit;
    bool overflowed = false;
};

// Refusing the bytes (a count other than the one offered) aborts the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* out) {
    auto* sink = static_cast<BodySink*>(out);
    const std::size_t bytes = size * count;
    // The body never grows past the limit, so this subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, a chunk of 3 is refused because 3 > 2, while a chunk of 2 still fits.
    if (bytes > sink->limit - sink->body.size()) {
        sink->overflowed = true;
        return 0;
    }
    sink->body.insert(sink->body.end(), data, data + bytes);
    return bytes;
}

// Lets shutdown abort a transfer at once instead of waiting for its time-out.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

// Owns the easy handle and its header list for one transfer. libcurl keeps only a pointer to the
// list, so the list has to last until the transfer is over.
struct CurlHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(headers);
        if (curl) curl_easy_cleanup(curl);
    }
};

}  // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    static std::once_flag curlReady;
    // The global set-up must run before other libcurl use; the once-flag lets several clients
    // share a single call.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Built first so that it is destroyed after any client that posts into it.
    MainThreadQueue::instance();
    // Started in the constructor body, when every member already exists, because run uses the
    // mutex and the queue straight away.
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (queue_.size() < kMaxQueuedRequests) {
            queue_.push_back(std::move(request));
            wake_.notify_one();
            return;
        }
    }
    // Reached only with a full queue, so the request has not been moved from. The refusal takes
    // the same route as a real reply: the callback runs at a later drain, not inside send, and
    // sees status 0.
    auto refused = std::make_shared<HttpResponse>();
    refused->request = std::move(request);
    refused->errorText = "Too many HTTP requests waiting";
    answer(std::move(refused));
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    connectTimeout_ = timeout;
}

void HttpClient::setTransferTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    transferTimeout_ = timeout;
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot test its wait condition, miss the change
        // and then sleep through the notification.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // The test lets the destructor call this again after an explicit shutdown.
    if (worker_.joinable()) worker_.join();
}

void HttpClient::run() {
    for (;;) {
        std::shared_ptr<HttpRequest> request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so other threads can go on queueing during a long transfer.
        auto response = std::make_shared<HttpResponse>(perform(request));
        // A transfer cut short by shutdown ends here and its callback is not run.
        if (stopping_) return;
        answer(std::move(response));
    }
}

void HttpClient::answer(std::shared_ptr<HttpResponse> response) {
    // The lambda shares ownership of the response, which in turn holds the request, so both last
    // until the queue lets go of the lambda.
    MainThreadQueue::instance().post([this, response] {
        if (response->request->callback) response->request->callback(*this, *response);
    });
}

HttpResponse HttpClient::perform(const std::shared_ptr<HttpRequest>& request) {
    HttpResponse response;
    response.request = request;
    CurlHandle handle;
    if (!handle.curl) {
        response.errorText = "Unable to create an HTTP transfer";
        return response;
    }
    // Copied under the lock; a later change of time-out takes effect from the next transfer.
    long connectMs, transferMs;
    {
        std::lock_guard lock(mutex_);
        connectMs = static_cast<long>(connectTimeout_.count());
        transferMs = static_cast<long>(transferTimeout_.count());
    }
    // Zeroed so that an empty first byte shows libcurl wrote no message, and the generic text for
    // the code is used instead.
    char error[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.curl;
    curl_easy_setopt(curl, CURLOPT_URL, request->url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never downgrades a secure request to plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request->url.starts_with("https:") ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which does not suit a multi-threaded
    // program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, transferMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    BodySink sink{response.body, request->maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Refuses an announced length over the limit before any of the body arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxBodyBytes));
    // libcurl calls the progress function only when this option is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    for (const auto& line : request->headers) handle.headers = curl_slist_append(handle.headers, line.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle.headers);
    if (request->type == HttpRequest::Type::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // A null field pointer would make the transfer read the body from standard input.
        static const char kEmpty[] = "";
        const void* body = request->body.empty() ? kEmpty : static_cast<const void*>(request->body.data());
        // libcurl does not copy these bytes; the request stays alive throughout perform. The
        // explicit size lets the body contain NUL bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
    // Tested first because a chunk refused by appendBody surfaces as a plain write error. It also
    // comes before the status check, so an oversized error page is reported by its size.
    if (sink.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        response.body.clear();
        response.errorText = "HTTP body larger than " + std::to_string(request->maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.errorText = error[0] ? error : curl_easy_strerror(code);
    } else if (response.statusCode >= 400) {
        response.errorText = "HTTP status " + std::to_string(response.statusCode);
    } else {
        response.succeeded = true;
    }
    return response;
}

}  // namespace engine

