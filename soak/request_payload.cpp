/*
 * Derives a request's id, size and content from its key alone, so an echo can be checked without
 * keeping what was sent: readEcho takes the key from the header, builds the request again and
 * compares.
 */
#include "soak/request_payload.hpp"

#include <algorithm>

#include "torvinet/ids.hpp"

namespace soak {

namespace {

// Must match the bytes makeRequest writes for the three key fields.
constexpr std::size_t kHeaderSize = 16;
constexpr std::uint8_t kIdCount = 96;  // application ids 7 to 102

// The SplitMix64 step; it is reversible, so different inputs give different results.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint64_t keyHash(const RequestKey& key) {
    return mix(mix((std::uint64_t{key.client} << 32) | key.epoch) ^ key.seq);
}

// About 90% of bodies have 0 to 255 bytes, 9.5% have 256 to 8191, and 0.5% have 65536 to 262143.
std::size_t bodySize(std::uint64_t hash) {
    const std::uint64_t pick = hash % 1000;
    const std::uint64_t spread = hash >> 16;
    if (pick < 900) return spread % 256;
    if (pick < 995) return 256 + spread % (8192 - 256);
    return 64 * 1024 + spread % (192 * 1024);
}

std::uint8_t idFor(const RequestKey& key) {
    return static_cast<std::uint8_t>(torvinet::first_application_id + key.seq % kIdCount);
}

void appendBody(std::uint64_t hash, std::vector<std::uint8_t>& bytes) {
    const std::size_t size = bodySize(hash);
    std::uint64_t state = hash;
    for (std::size_t i = 0; i < size; ++i) {
        // Each mixed word supplies eight bytes, lowest first; a body of ten bytes uses two words.
        if (i % 8 == 0) state = mix(state);
        bytes.push_back(static_cast<std::uint8_t>(state >> (8 * (i % 8))));
    }
}

}  // namespace

torvinet::packet makeRequest(const RequestKey& key) {
    torvinet::packet p;
    p.id = idFor(key);
    RequestKey header = key;
    p.srlz(true, header.client);
    p.srlz(true, header.epoch);
    p.srlz(true, header.seq);
    appendBody(keyHash(key), p.bytes);
    return p;
}

std::optional<RequestKey> readEcho(const torvinet::packet& echo) {
    if (echo.bytes.size() < kHeaderSize) return std::nullopt;
    torvinet::streambuffer header;
    header.bytes.assign(echo.bytes.begin(), echo.bytes.begin() + kHeaderSize);
    RequestKey key;
    header.srlz(false, key.client);
    header.srlz(false, key.epoch);
    header.srlz(false, key.seq);
    const torvinet::packet expected = makeRequest(key);
    if (echo.id != expected.id || echo.bytes != expected.bytes) return std::nullopt;
    return key;
}

}  // namespace soak
