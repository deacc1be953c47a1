/*
 * Plain value arithmetic without shared state, so calls may come in any order. Binary operators
 * return new values, and the compound ones assign that result back, which keeps each formula in
 * one place. Equality compares fields exactly, with no tolerance for float rounding. Whatever
 * needs a root, sine or cosine is left non-constexpr; the rest can run at compile time.
 */
#pragma once
// Small value types shared by the engine and the game: 2D vectors, integer points,
// colours and rectangles.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Component-wise product (scales).
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr Vec2& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Skips the root, so compare it with a squared distance: (3, 4) gives 25, not 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float len = Length();
    // Lengths up to 1e-9 give the zero vector instead of a division by almost nothing; (3, 4)
    // becomes (0.6, 0.8).
    return len > 1e-9f ? Vec2{x / len, y / len} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // Unclamped: t outside 0..1 extrapolates (eases such as InBack rely on it).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Rotates counter-clockwise by the given angle in degrees.
  Vec2 Rotated(float degrees) const {
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    // With y up, (1, 0) turned by 90 degrees lands on (0, 1), within float rounding.
    return {x * c - y * s, x * s + y * c};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec2i {
  int x = 0;
  int y = 0;

  constexpr Vec2i() = default;
  constexpr Vec2i(int x_, int y_) : x(x_), y(y_) {}
  constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vec2i&) const = default;
  constexpr Vec2 ToVec2() const { return {float(x), float(y)}; }
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  // 0xRRGGBB -> colour with the given alpha.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    // Hex(0xFF8000) gives r 1, g 128/255 (about 0.5) and b 0. Bits above the low 24 are masked
    // off, so alpha comes only from the parameter.
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
            float(rgb & 0xFF) / 255.0f, alpha};
  }
  // Unclamped, alpha included: t of 1.5 between channels 0 and 1 gives 1.5.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: (x, y) is the minimum corner.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}

  constexpr bool Contains(Vec2 p) const {
    // All four edges count as inside, so rectangles that share an edge both contain its points. A
    // negative w or h contains nothing.
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + w, y + h}; }
  constexpr bool operator==(const Rect&) const = default;
};

// NaN fails both comparisons and comes back unchanged.
inline constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Unclamped; at t = 1 rounding may leave the result slightly off b.
inline constexpr float LerpF(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
