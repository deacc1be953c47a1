#pragma once
// What the pointer can hit this frame, in drawing order (the last entry is on top): UI
// graphics with raycastTarget, input blockers, world box colliders. Built from the scene
// the same way the frame is drawn, so what is seen on top is what gets the tap.

#include <optional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/camera_math.h"
#include "platform/render/render_types.h"

namespace engine {

class GameObject;
class Component;

struct HitEntry {
  enum class Kind { Graphic, Collider, Blocker };
  Kind kind = Kind::Graphic;
  Handle<Component> component;
  std::optional<CameraView> camera;  // world entries
  std::optional<RectF> clip;         // masks around UI entries

  bool Test(Vec2 screen) const;
};

class HitList {
 public:
  void Clear() { entries_.clear(); }
  void Add(HitEntry entry) { entries_.push_back(std::move(entry)); }
  // The object on top at the point, or null.
  GameObject* TopAt(Vec2 screen) const;
  const std::vector<HitEntry>& entries() const { return entries_; }

 private:
  std::vector<HitEntry> entries_;
};

}  // namespace engine
