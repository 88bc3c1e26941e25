/*
 * Plain constexpr arithmetic: operators return new values and leave their operands alone, apart
 * from Vec3's +=. Nothing clamps or checks its input, so ranges are up to the caller. Equality
 * compares floats exactly, member by member; Transform's setters use it to skip writes of the
 * value already held, so a difference by mere rounding still counts as a change.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles.
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected; z then becomes 0, which also
    // resets the depth when the result is written as a position.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// t is not clamped: from 0 to 10, a t of 1.5 gives 15.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Channels run from 0 to 255; the float divisor avoids integer division, which would turn 128
    // into 0.
    static constexpr Color Rgb(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// Axis-aligned rectangle, y up.
struct Rect {
    float xMin = 0, yMin = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return xMin + width; }
    constexpr float yMax() const { return yMin + height; }
    constexpr Vec2 center() const { return {xMin + width / 2, yMin + height / 2}; }
    // All four edges count as inside, so a point on the shared edge of two rectangles is in both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= xMin && p.x <= xMax() && p.y >= yMin && p.y <= yMax();
    }
};

constexpr float kDeg2Rad = 3.14159265358979323846f / 180.f;

}  // namespace eng
