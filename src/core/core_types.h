#pragma once
// Small value types shared by the board, tile and tray rules: grid and world vectors, the
// play state, the level difficulty and the booster kinds.

#include <cmath>

namespace triptych {

struct Vec2i {
  int x = 0;
  int y = 0;
  friend bool operator==(Vec2i, Vec2i) = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(Vec3, Vec3) = default;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
};

inline float Distance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

enum class State { Animating = 0, Playing = 1, Won = 2, Lost = 3 };

enum class LevelDifficulty { EASY = 0, MIDDLE = 1, HARD = 2 };

enum class Boosters { RELEASE = 0, RELEASELAST = 1, REFRESH = 2 };

// Eases the rules ask for; the presentation maps them onto its tween library.
enum class Ease { Default, Linear, InQuart, OutBounce, InBounce, OutCirc };

}  // namespace triptych
