/*
 * Drives HttpClient against a server on the loopback interface and checks what the callback
 * receives. The tests share the process-wide MainThreadQueue, so each starts by draining what an
 * earlier one may have left. The usual path is to send, poll until the worker has posted a
 * callback, then drain on the test's own thread, which runs the callback and fills an Outcome.
 */
#include "engine/services/http_client.hpp"

#include <gtest/gtest.h>

#include "engine/services/loopback_http_server_test_support.hpp"
#include "engine/services/main_thread_queue.hpp"

namespace engine {
namespace {

using testing::LoopbackHttpServer;
using testing::pollUntil;

// Records what a callback was given. The copied response shares ownership of its request, so an
// Outcome can keep a request alive after the client has let it go.
struct Outcome {
    int calls = 0;
    HttpClient* client = nullptr;
    HttpResponse response;
};

// The callback holds a reference to the outcome, so the outcome must still exist whenever the
// queue is drained.
std::shared_ptr<HttpRequest> makeRequest(HttpRequest::Type type, std::string url, Outcome& outcome) {
    auto request = std::make_shared<HttpRequest>();
    request->type = type;
    request->url = std::move(url);
    request->callback = [&outcome](HttpClient& client, const HttpResponse& response) {
        ++outcome.calls;
        outcome.client = &client;
        outcome.response = response;
    };
    return request;
}

// Waits without draining, which lets a test look at the state between the posting of a callback
// and its run.
bool callbackPosted() {
    return pollUntil([] { return MainThreadQueue::instance().pendingCount() > 0; });
}

TEST(HttpClient, PostReachesTheServerAndAnswersOnlyWhenTheMainThreadDrains) {
    MainThreadQueue::instance().drain();
    LoopbackHttpServer server("HTTP/1.1 201 Created\r\nContent-Length: 5\r\nConnection: close\r\n\r\nthank");
    HttpClient client;
    Outcome outcome;
    const std::string body = "{\"events\":[{\"user_id\":12345}]}";
    // Observes the request's lifetime without extending it.
    std::weak_ptr<HttpRequest> watched;
    {
        auto request = makeRequest(HttpRequest::Type::Post, server.url("/v3/key/track"), outcome);
        request->headers = {"Content-Type: application/json", "X-Probe: 7"};
        request->setBody(body);
        watched = request;
        client.send(std::move(request));  // handed over and forgotten
    }

    ASSERT_TRUE(callbackPosted());
    // The callback is already waiting at this point, so a count of 0 shows that the worker did not
    // run it itself.
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_FALSE(watched.expired()) << "the client keeps the request until its callback has run";
    MainThreadQueue::instance().drain();

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.client, &client);
    EXPECT_TRUE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.statusCode, 201);
    EXPECT_EQ(std::string(outcome.response.body.begin(), outcome.response.body.end()), "thank");
    EXPECT_TRUE(outcome.response.errorText.empty());
    // The copy in the outcome holds the last reference; once it is cleared, an unexpired pointer
    // would mean that the client or the queue still keeps the request.
    outcome.response = {};
    EXPECT_TRUE(watched.expired());

    // The recorded request is read only after the server has finished with it.
    ASSERT_TRUE(pollUntil([&] { return server.done(); }));
    const std::string& seen = server.request();
    EXPECT_TRUE(seen.starts_with("POST /v3/key/track HTTP/1.1\r\n")) << seen;
    EXPECT_NE(seen.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\nX-Probe: 7\r\n"), std::string::npos) << seen;
    // The blank line directly before the body marks the end of the headers, so this shows the body
    // arrived whole with nothing after it.
    EXPECT_TRUE(seen.ends_with("\r\n\r\n" + body)) << seen;
}

TEST(HttpClient, ErrorStatusIsAFailureWithTheBodyKept) {
    MainThreadQueue::instance().drain();
    LoopbackHttpServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope");
    HttpClient client;
    Outcome outcome;
    // The query string is there to show that it reaches the server unchanged.
    client.send(makeRequest(HttpRequest::Type::Get, server.url("/pic?width=130&height=130&redirect=1"), outcome));
    ASSERT_TRUE(callbackPosted());
    MainThreadQueue::instance().drain();

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.statusCode, 404);
    EXPECT_EQ(outcome.response.body.size(), 4u);
    EXPECT_FALSE(outcome.response.errorText.empty());
    ASSERT_TRUE(pollUntil([&] { return server.done(); }));
    EXPECT_TRUE(server.request().starts_with("GET /pic?width=130&height=130&redirect=1 HTTP/1.1\r\n"));
}

TEST(HttpClient, ClosedPortReportsAnErrorThroughTheCallback) {
    MainThreadQueue::instance().drain();
    // The probe server only supplies a port number. Its scope closes before the client connects,
    // so the connection finds nobody listening.
    int closedPort;
    {
        LoopbackHttpServer probe("", LoopbackHttpServer::Answer::Silent);
        closedPort = probe.port();
    }
    HttpClient client;
    Outcome outcome;
    client.send(makeRequest(HttpRequest::Type::Get, "http://127.0.0.1:" + std::to_string(closedPort) + "/", outcome));
    ASSERT_TRUE(callbackPosted());
    MainThreadQueue::instance().drain();

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response.succeeded);
    // No reply arrived, so the status keeps its initial 0 and the error text alone tells what
    // happened.
    EXPECT_EQ(outcome.response.statusCode, 0);
    EXPECT_FALSE(outcome.response.errorText.empty());
}

// Covers the three places a request can be when the client stops: in transfer, waiting in the
// queue, and sent afterwards. None of them may post a callback.
TEST(HttpClient, ShutdownAbortsATransferInFlightWithoutACallback) {
    MainThreadQueue::instance().drain();
    LoopbackHttpServer silent("", LoopbackHttpServer::Answer::Silent);
    HttpClient client;
    // Far longer than the ten seconds allowed below, so a time-out cannot be what ends the
    // transfer.
    client.setTransferTimeout(std::chrono::minutes(5));
    Outcome outcome;
    client.send(makeRequest(HttpRequest::Type::Get, silent.url("/"), outcome));
    client.send(makeRequest(HttpRequest::Type::Get, silent.url("/queued"), outcome));
    // Makes sure the first request is really in flight; without the wait, shutdown might find both
    // still queued and abort nothing.
    ASSERT_TRUE(pollUntil([&] { return silent.accepted(); }));

    auto started = std::chrono::steady_clock::now();
    client.shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    client.send(makeRequest(HttpRequest::Type::Get, silent.url("/late"), outcome));
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 0u);
}

// The server sends more than the limit and then keeps the connection open, as a hostile one
// would: a client that read to the end would wait out its five-minute time-out.
TEST(HttpClient, ABodyOverItsLimitFailsWhileItDownloads) {
    constexpr std::size_t kLimit = 1 << 20;
    const std::string overLimit(2 * kLimit, 'x');
    struct Case {
        const char* name;
        std::string reply;
        bool succeeds;
    };
    // The first case is stopped by its announced 64 MiB. The second and third announce no total,
    // so the limit is met while counting; the chunk size 200000 is hexadecimal for 2097152, twice
    // the limit. The fourth shows that the size error wins over the status error. The last passes
    // because only a body above 1048576 bytes is refused.
    const Case cases[] = {
        {"announced length over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 67108864\r\n\r\n" + overLimit, false},
        {"no length announced", "HTTP/1.1 200 OK\r\n\r\n" + overLimit, false},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n200000\r\n" + overLimit, false},
        {"error status", "HTTP/1.1 500 Oops\r\n\r\n" + overLimit, false},
        {"exactly the limit", "HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\n\r\n" + std::string(kLimit, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainThreadQueue::instance().drain();
        // The connection stays open after the reply, so in the last case it is the Content-Length
        // that tells the client the body is complete.
        LoopbackHttpServer server(c.reply, LoopbackHttpServer::Answer::ReplyAndHold);
        HttpClient client;
        client.setTransferTimeout(std::chrono::minutes(5));
        Outcome outcome;
        auto request = makeRequest(HttpRequest::Type::Get, server.url("/pic"), outcome);
        request->maxBodyBytes = kLimit;
        client.send(std::move(request));
        ASSERT_TRUE(callbackPosted());
        MainThreadQueue::instance().drain();

        ASSERT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.response.succeeded, c.succeeds) << outcome.response.errorText;
        if (c.succeeds) {
            EXPECT_EQ(outcome.response.body.size(), kLimit);
        } else {
            EXPECT_TRUE(outcome.response.body.empty()) << "no part of an oversized body is handed over";
            EXPECT_EQ(outcome.response.errorText, "HTTP body larger than 1048576 bytes");
        }
    }
}

// Sends 66 requests in all: one occupies the worker, 64 fill the queue and the last one is
// refused.
TEST(HttpClient, RequestsBeyondTheQueueFailAtOnce) {
    MainThreadQueue::instance().drain();
    LoopbackHttpServer silent("", LoopbackHttpServer::Answer::Silent);
    HttpClient client;
    client.setTransferTimeout(std::chrono::minutes(5));
    Outcome inFlight, queued, refused;
    client.send(makeRequest(HttpRequest::Type::Get, silent.url("/busy"), inFlight));
    // The worker must have taken the first request out of the queue; otherwise it would use up a
    // slot and the last of the 64 would be refused.
    ASSERT_TRUE(pollUntil([&] { return silent.accepted(); }));
    for (std::size_t i = 0; i < HttpClient::kMaxQueuedRequests; ++i)
        client.send(makeRequest(HttpRequest::Type::Get, silent.url("/queued"), queued));
    // A refusal is posted from within send, so an empty queue here proves that none of the 64 was
    // turned away.
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 0u) << "a full queue still takes its last request";

    client.send(makeRequest(HttpRequest::Type::Get, silent.url("/one-too-many"), refused));
    // No polling is needed, since the refusal was posted on this very thread.
    MainThreadQueue::instance().drain();
    ASSERT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.response.succeeded);
    EXPECT_EQ(refused.response.statusCode, 0);
    EXPECT_EQ(refused.response.errorText, "Too many HTTP requests waiting");
    EXPECT_EQ(inFlight.calls + queued.calls, 0);
    // Ends the held transfer while the outcomes still exist; they are declared after the client
    // and so are destroyed before it.
    client.shutdown();
}

}  // namespace
}  // namespace engine
