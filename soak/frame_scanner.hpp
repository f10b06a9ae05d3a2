#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>

namespace soak {

// Follows frame boundaries through one direction of a transport byte stream, so the relay can
// put a fault exactly between two frames or inside one. It reads only the framing (id byte,
// length prefix), never the encrypted payload.
class FrameScanner {
public:
    void feed(std::span<const std::uint8_t> bytes);
    // Between two frames. Never again once the stream stopped making sense.
    bool atBoundary() const { return stage_ == Stage::id; }
    // A length in [1, size] after which `bytes` leave a frame unfinished, found by a few random
    // tries; nothing when none was found.
    std::optional<std::size_t> cutInside(std::span<const std::uint8_t> bytes, std::mt19937_64& random) const;

private:
    enum class Stage { id, intro, prefix, payload, lost };

    std::size_t feedOne(std::span<const std::uint8_t> bytes);
    void endPrefix();

    Stage stage_ = Stage::id;
    std::array<std::uint8_t, 9> prefix_{};
    std::size_t prefixHave_ = 0;
    std::size_t prefixNeed_ = 0;
    std::uint64_t payloadLeft_ = 0;
};

}  // namespace soak
