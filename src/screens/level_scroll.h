#pragma once
// The winding path of level nodes on the home view. The nodes sit on a polyline of
// waypoints (from the top of the screen to the bottom) and move along it as the player
// drags; a node that leaves at the top comes back at the bottom one level lower, one that
// leaves at the bottom comes back at the top one level higher, so a few nodes show any
// stretch of the levels. The path does not go below level 1.
//
// Positions are the content's local canvas pixels (y down); the drag amount of OnScroll is
// positive upwards.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
}

namespace triptych {

class RiverLevel;

class LevelScroll : public engine::Component {
 public:
  static constexpr float scrollSpeed = 1000;  // distance per second at full speed
  static constexpr float SPEED_DIVISOR = 50;
  static constexpr float MAX_SPEED_FACTOR = 5;

  std::vector<engine::Vec2> path;   // waypoints, top to bottom
  std::vector<RiverLevel*> levels;  // the nodes, top to bottom
  engine::Handle<engine::GameObject> content;
  engine::Vec2 topCostraint;  // waypoint 1
  engine::Vec2 botCostraint;  // the second-to-last waypoint
  // A press on the current level's node (the home view starts that level).
  std::function<void()> currentPressed;

  // Lays the nodes out for the player's level.
  void Open();
  // The same for a given current level.
  void Open(int currentLevel);
  // One frame of drag: `y` this frame's vertical drag (positive upwards), `inertion` the
  // share of full speed of a fling (1 while a finger drags).
  void OnScroll(float y, float inertion);
  // A press at a content point without a drag: the tap sound, and the current level's node
  // starts its level.
  void PressAt(engine::Vec2 local);

  int currentLevel() const { return current_; }
  RiverLevel* Top() const { return levels.empty() ? nullptr : levels.front(); }
  RiverLevel* Bottom() const { return levels.empty() ? nullptr : levels.back(); }

  // Lays out the given waypoints and their constraints (the scene calls it once).
  void SetPath(std::vector<engine::Vec2> waypoints);

 private:
  engine::Vec2 Midpoint(std::size_t a, std::size_t b) const;
  void Step(RiverLevel& node, float y, float distance) const;
  int current_ = 1;
};

}  // namespace triptych
