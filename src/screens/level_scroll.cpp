// The home view's level path.

#include "screens/level_scroll.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "screens/indexer.h"
#include "screens/river_level.h"
#include "services/music.h"

namespace triptych {

void LevelScroll::SetPath(std::vector<engine::Vec2> waypoints) {
  path = std::move(waypoints);
  if (path.size() < 3) return;
  topCostraint = path[1];
  botCostraint = path[path.size() - 2];
}

engine::Vec2 LevelScroll::Midpoint(std::size_t a, std::size_t b) const {
  return (path[a] + path[b]) * 0.5f;
}

void LevelScroll::Open() { Open(GameManager::Level()); }

void LevelScroll::Open(int currentLevel) {
  current_ = currentLevel;
  const std::size_t n = levels.size();
  if (n == 0 || path.size() < 3 * n) return;
  const int base = currentLevel > 2 ? currentLevel - 2 : 0;
  for (std::size_t j = 0; j < n; ++j) {
    RiverLevel* node = levels[j];
    node->transform().localPosition = Midpoint(3 * j + 1, 3 * j + 2);
    node->Init(base + static_cast<int>(n - j), currentLevel);
  }
}

// Moves a node along the path: towards the waypoint above it for an upward drag, towards
// the one below for a downward drag. A node that reaches its waypoint within the frame goes
// on along the next segment, so the nodes stay on the path and keep their spacing.
void LevelScroll::Step(RiverLevel& node, float y, float distance) const {
  engine::Vec2 at = node.transform().localPosition;
  const int count = static_cast<int>(path.size());
  int upper = 0;
  for (int i = 0; i < count; ++i)
    if (path[static_cast<std::size_t>(i)].y < at.y) upper = i;
  int lower = upper;
  for (int i = 0; i < count; ++i) {
    if (path[static_cast<std::size_t>(i)].y >= at.y) {
      lower = i;
      break;
    }
  }
  const int direction = y >= 0 ? -1 : 1;
  int target = y >= 0 ? upper : lower;
  while (distance > 0 && target >= 0 && target < count) {
    const engine::Vec2 d = path[static_cast<std::size_t>(target)] - at;
    const float length = d.Length();
    if (length >= distance) {
      at = at + d * (distance / length);
      break;
    }
    at = path[static_cast<std::size_t>(target)];
    distance -= length;
    target += direction;
  }
  node.transform().localPosition = at;
}

void LevelScroll::OnScroll(float y, float inertion) {
  if (levels.empty() || path.size() < 3) return;
  if (y >= 0 && Bottom()->Level <= 0) return;
  const float speed = std::clamp(std::fabs(y) / SPEED_DIVISOR, 0.0f, MAX_SPEED_FACTOR);
  const float k = std::clamp(inertion, -1.0f, 1.0f);
  const float distance = time().deltaTime() * k * speed * scrollSpeed;
  for (RiverLevel* node : levels) Step(*node, y, distance);

  // A node that wrapped round goes on by as far as it had passed its end, so the spacing
  // of the nodes survives any number of turns.
  RiverLevel* top = Top();
  if (top->transform().localPosition.y < topCostraint.y) {
    const float past = engine::Vec2::Distance(top->transform().localPosition, topCostraint);
    top->transform().localPosition = Midpoint(path.size() - 3, path.size() - 2);
    Step(*top, y, past);
    top->Init(Bottom()->Level - 1, current_);
    Indexer::SetLast(levels, top);
  }
  RiverLevel* bottom = Bottom();
  if (bottom->transform().localPosition.y > botCostraint.y) {
    const float past = engine::Vec2::Distance(bottom->transform().localPosition, botCostraint);
    bottom->transform().localPosition = Midpoint(1, 2);
    Step(*bottom, y, past);
    bottom->Init(Top()->Level + 1, current_);
    Indexer::SetFirst(levels, bottom);
  }
}

void LevelScroll::PressAt(engine::Vec2 local) {
  constexpr float kReach = 100;
  for (RiverLevel* node : levels) {
    const engine::Vec2 d = node->transform().localPosition - local;
    if (d.x * d.x + d.y * d.y > kReach * kReach || node->Level < 1) continue;
    Music::Play("main_tap (2)");
    if (node->Level == current_ && currentPressed) currentPressed();
    return;
  }
}

}  // namespace triptych
