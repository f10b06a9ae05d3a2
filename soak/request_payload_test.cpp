/*
 * Checks that a request built from a key can be recognised again from its bytes and id alone. One
 * test takes thousands of keys through makeRequest and readEcho, one spoils a good request in
 * several ways and expects each to be refused, and one compares requests whose keys differ in a
 * single field.
 */
#include "soak/request_payload.hpp"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "torvinet/ids.hpp"

namespace soak {
namespace {

TEST(RequestPayload, EveryRequestReadsBackAsItsOwnKey) {
    std::set<std::size_t> sizes;
    for (std::uint64_t seq = 0; seq < 3000; ++seq) {
        // The moduli 7 and 3 make client and epoch vary out of step with each other: seq 10 gives
        // client 3, epoch 1.
        const RequestKey key{static_cast<std::uint32_t>(seq % 7), static_cast<std::uint32_t>(seq % 3), seq};
        const torvinet::packet request = makeRequest(key);
        ASSERT_GE(request.id, torvinet::first_application_id);
        ASSERT_LE(request.id, 102);
        ASSERT_EQ(readEcho(request), key);
        sizes.insert(request.bytes.size());
    }
    // Small ones, and some that take more than one 64 KiB read.
    EXPECT_LT(*sizes.begin(), 32u);
    EXPECT_GT(*sizes.rbegin(), 64u * 1024);
}

TEST(RequestPayload, AnyChangeToAnEchoIsRefused) {
    const RequestKey key{5, 2, 123456};
    const std::vector<std::pair<std::string, std::function<void(torvinet::packet&)>>> spoils = {
        {"other id", [](torvinet::packet& p) { ++p.id; }},
        {"header byte", [](torvinet::packet& p) { p.bytes[3] ^= 0x80; }},
        {"body byte", [](torvinet::packet& p) { p.bytes.back() ^= 0x01; }},
        {"one byte short", [](torvinet::packet& p) { p.bytes.pop_back(); }},
        {"one byte long", [](torvinet::packet& p) { p.bytes.push_back(0); }},
        {"header only half there", [](torvinet::packet& p) { p.bytes.resize(8); }},
        {"empty", [](torvinet::packet& p) { p.bytes.clear(); }},
    };
    // With 16 bytes or fewer the last byte would belong to the header, and the body case would
    // only repeat the header case.
    ASSERT_GT(makeRequest(key).bytes.size(), 16u) << "the key must have a body for the body cases";
    for (const auto& [name, spoil] : spoils) {
        SCOPED_TRACE(name);
        // Built afresh each round, so that a refusal can only come from the one spoil being tried.
        torvinet::packet echo = makeRequest(key);
        spoil(echo);
        EXPECT_FALSE(readEcho(echo).has_value());
    }
}

TEST(RequestPayload, KeysThatDifferAnywhereGiveDifferentRequests) {
    const RequestKey key{1, 1, 1};
    for (const RequestKey& other : {RequestKey{2, 1, 1}, RequestKey{1, 2, 1}, RequestKey{1, 1, 2}}) {
        EXPECT_NE(makeRequest(key).bytes, makeRequest(other).bytes);
    }
}

}  // namespace
}  // namespace soak
