/*
 * Checks the analytics transport from outside: the text of a posted request, the defaults of an
 * empty context, the choice of endpoint and a post that cannot connect. The tests change the
 * shared context and endpoint through the setters, and the failure test also uses the main-thread
 * queue, where it waits for the outcome and then drains it.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "foundation/analytics_test_support.hpp"

namespace {

TEST_F(AnalyticsTest, PrepCarriesTheCommonFieldsAndSendPostsOneEventAsJson) {
    std::string request = firstRequest([] {
        auto event = Analytics::prep("probe", 12345);
        event["extra"] = picojson::value(-42.0);
        Analytics::send(event);
    });
    EXPECT_TRUE(request.starts_with("POST /v3/testkey/track HTTP/1.1\r\n")) << request;
    EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << request;
    // picojson objects are ordered maps, so the keys come out sorted by name, whatever order prep
    // and the test added them in.
    EXPECT_EQ(bodyOf(request),
              "{\"events\":[{\"device_model\":\"TestPhone 3\",\"event_name\":\"probe\","
              "\"event_timestamp_epoch\":1700000000123,\"extra\":-42,\"session_dua\":\"TestPhone 3\","
              "\"user_id\":12345}]}");
}

TEST_F(AnalyticsTest, AContextNotYetInstalledGivesASignedOutSession) {
    Analytics::setContext({});
    EXPECT_EQ(Analytics::body(Analytics::prep("nav", Analytics::context().userId())),
              "{\"events\":[{\"device_model\":\"\",\"event_name\":\"nav\",\"event_timestamp_epoch\":1700000000123,"
              "\"session_dua\":\"\",\"user_id\":0}]}");
    EXPECT_TRUE(Analytics::context().wallet().empty());
    EXPECT_EQ(Analytics::context().activeSport(), Sport::NBA);
    EXPECT_EQ(Analytics::context().bundleVersion(), "");
}

TEST_F(AnalyticsTest, EndpointIsTheServicesTrackPathUnlessOverridden) {
    // Read before the override is set, so that the last check can compare with it.
    const std::string service = Analytics::endpoint();
    const std::string prefix = "https://";
    ASSERT_TRUE(service.starts_with(prefix)) << service;
    ASSERT_TRUE(service.ends_with("/track")) << service;
    auto keyAt = service.find("/v3/");
    ASSERT_NE(keyAt, std::string::npos) << service;
    EXPECT_GT(keyAt, prefix.size()) << "no host in " << service;
    std::string key = service.substr(keyAt + 4, service.size() - keyAt - 4 - 6);
    EXPECT_EQ(key.size(), 32u) << service;
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return std::islower(c) || std::isdigit(c); }))
        << service;

    Analytics::setEndpointOverride("http://127.0.0.1:9/elsewhere");
    EXPECT_EQ(Analytics::endpoint(), "http://127.0.0.1:9/elsewhere");
    Analytics::setEndpointOverride("");
    EXPECT_EQ(Analytics::endpoint(), service);
}

// A port that was just free and is closed again: nothing listens there.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves sin_port at 0, which asks the system to choose a free port; getsockname then
    // tells which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST_F(AnalyticsTest, AFailedPostIsIgnored) {
    Analytics::setEndpointOverride("http://127.0.0.1:" + std::to_string(closedPort()) + "/v3/testkey/track");
    Analytics::navigate(1);
    // The outcome arrives some time after navigate returns; draining before it is queued would
    // test nothing.
    ASSERT_TRUE(engine::testing::pollUntil([] { return engine::MainThreadQueue::instance().pendingCount() > 0; }));
    EXPECT_NO_THROW(engine::MainThreadQueue::instance().drain());
    EXPECT_EQ(engine::MainThreadQueue::instance().pendingCount(), 0u);
}

}  // namespace
