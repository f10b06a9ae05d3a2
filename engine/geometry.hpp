#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Design units, y pointing up, origin at the bottom-left of the design area.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside, so a tap exactly on a button's border still hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color3B&) const = default;
};

inline constexpr Color3B kColorWhite{255, 255, 255};
inline constexpr Color3B kColorGreen{0, 255, 0};
inline constexpr Color3B kColorGray{166, 166, 166};
inline constexpr Color3B kColorOrange{255, 127, 0};

// Affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // (outer * inner) applies inner first.
    Transform operator*(const Transform& inner) const;
    Vec2 apply(const Vec2& p) const;
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // Empty when the map is degenerate (a zero scale), so no point maps back.
    std::optional<Transform> inverse() const;
};

}  // namespace engine
