// Small value types shared by the engine and the game: vectors, colours, rectangles.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Equality compares the floats exactly, so two sums that should agree on paper can still differ by
// rounding.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t isn't clamped: between x 10 and 20, a t of 1.5 gives 25. Pass it through Mathf::Clamp01
    // first to stay between the ends.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected, with z 0. The way back
    // is xy(), which drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vector3&) const = default;
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
};

// An aggregate: braces fill r, g, b, a in that order, and a channel left out stays 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Blends alpha like the other channels, without weighting the colours by it; t isn't clamped
    // here either.
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA"; anything else reads as opaque white.
    static Color Hex(const char* hex);
    static constexpr Color white() { return {1, 1, 1, 1}; }
    // White with no alpha, not black, so a blend from clear to white changes alpha alone and
    // doesn't darken midway.
    static constexpr Color clear() { return {1, 1, 1, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside: with x 10 and width 5, both 10 and 15 pass. A point on the
    // border of two touching rectangles is therefore in both.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
// Multiply degrees by this to get radians: 90 gives about 1.5708.
constexpr float Deg2Rad = PI / 180.f;
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace Mathf

}  // namespace engine
