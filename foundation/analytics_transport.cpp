/*
 * Builds analytics events as JSON and posts them over HTTP without looking at the reply. prep
 * fills the common fields from the installed context and the clock, the caller may add its own,
 * and send wraps the event, addresses it and hands it to the HTTP client. The context and the
 * endpoint override are process-wide state in function-local statics, so both exist from their
 * first use.
 */
#include <memory>
#include <utility>

#include "engine/clock.hpp"
#include "foundation/analytics.hpp"

// VANTRY_ANALYTICS_HOST and VANTRY_ANALYTICS_PROJECT_KEY come from the build settings.

namespace {

// An empty reader would throw on every event; give it the value of a session not signed in.
Analytics::Context withDefaults(Analytics::Context context) {
    if (!context.userId) context.userId = [] { return std::int32_t{0}; };
    if (!context.wallet) context.wallet = [] { return Rewards{}; };
    if (!context.activeSport) context.activeSport = [] { return Sport::NBA; };
    if (!context.deviceModel) context.deviceModel = [] { return std::string(); };
    if (!context.bundleVersion) context.bundleVersion = [] { return std::string(); };
    return context;
}

Analytics::Context& installedContext() {
    // Starting from the filled defaults lets prep call the readers even before setContext has run.
    static Analytics::Context context = withDefaults({});
    return context;
}

std::string& endpointOverride() {
    static std::string url;
    return url;
}

}  // namespace

void Analytics::setContext(Context context) {
    // Assigning in place keeps references returned earlier by context() valid; they then see the
    // new readers.
    installedContext() = withDefaults(std::move(context));
}

const Analytics::Context& Analytics::context() {
    return installedContext();
}

void Analytics::setEndpointOverride(std::string url) {
    endpointOverride() = std::move(url);
}

std::string Analytics::endpoint() {
    // An empty override counts as none, so setting an empty text brings the built-in address back.
    if (!endpointOverride().empty()) return endpointOverride();
    return std::string("https://") + VANTRY_ANALYTICS_HOST + "/v3/" + VANTRY_ANALYTICS_PROJECT_KEY + "/track";
}

picojson::object Analytics::prep(const std::string& eventName, int userId) {
    const Context& session = context();
    picojson::object event;
    event["event_name"] = picojson::value(eventName);
    event["user_id"] = picojson::value(double(userId));
    event["session_dua"] = picojson::value(session.deviceModel());
    event["device_model"] = picojson::value(session.deviceModel());
    // picojson holds numbers as doubles; a millisecond count such as 1700000000123 is far below
    // 2^53 and stays exact.
    event["event_timestamp_epoch"] = picojson::value(double(engine::Clock::wallMillis()));
    return event;
}

std::string Analytics::body(const picojson::object& event) {
    picojson::array events{picojson::value(event)};
    picojson::object wrapper{{"events", picojson::value(std::move(events))}};
    return picojson::value(std::move(wrapper)).serialize();
}

void Analytics::send(const picojson::object& event) {
    auto request = std::make_shared<engine::HttpRequest>();
    request->type = engine::HttpRequest::Type::Post;
    request->url = endpoint();
    request->headers = {"Content-Type: application/json"};
    request->setBody(body(event));
    request->callback = &Analytics::response_callback;
    engine::HttpClient::instance().send(std::move(request));
}

void Analytics::response_callback(engine::HttpClient&, const engine::HttpResponse&) {}
