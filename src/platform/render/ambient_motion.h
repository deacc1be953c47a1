#pragma once
// Marks an object whose motion is only decoration (rays turning, a glow pulsing, an icon
// rocking): what it and its children draw is flagged in the frame's draw list, and a
// window may show a frame that changes nothing but such drawing at a lower rate. Anything
// else that moves, appears or goes away is shown at once. An object that also moves for
// the player (a chest that opens, a figure that waves) is marked only while it idles.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace engine {

class AmbientMotion : public Component {
 public:
  // Marks `g` (adding the component the first time) or lifts the mark.
  static void Mark(GameObject& g, bool ambient) {
    AmbientMotion* mark = g.GetComponent<AmbientMotion>();
    if (mark == nullptr && !ambient) return;
    if (mark == nullptr) mark = &g.AddComponent<AmbientMotion>();
    mark->SetEnabled(ambient);
  }

  // Marks an object for as long as it lives (a routine's local, say), so the mark is lifted
  // however the routine ends.
  class Scope {
   public:
    explicit Scope(Handle<GameObject> target) : target_(std::move(target)) {
      if (auto* g = target_.get()) Mark(*g, true);
    }
    ~Scope() {
      if (auto* g = target_.get()) Mark(*g, false);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Handle<GameObject> target_;
  };
};

}  // namespace engine
