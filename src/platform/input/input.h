#pragma once
// The pointer and keyboard of the engine (a service: engine.service<Input>()). Backends and
// tests queue raw pointer events; once per frame, before Update, Process() routes them to
// the top-most object under the pointer (UI above world, then drawing order), to the
// nearest PointerHandler on that object or its parents.
//
//   input.InjectPointerDown({540, 960}); input.InjectPointerUp({540, 960});  // a tap
//   input.Tap({540, 960});                                                     // the same

#include <deque>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer_event.h"
#include "platform/render/hit_list.h"
#include "platform/render/scene_renderer.h"

namespace engine {

class SceneManager;
class PointerHandler;

class Input {
 public:
  // Pixels the pointer must travel before a press becomes a drag.
  static constexpr float kDragThreshold = 20;

  void InjectPointerDown(Vec2 screen);
  void InjectPointerMove(Vec2 screen);
  void InjectPointerUp(Vec2 screen);
  void Tap(Vec2 screen) {
    InjectPointerDown(screen);
    InjectPointerUp(screen);
  }
  // Down, moves in steps, up: a finger dragging from one point to another.
  void Swipe(Vec2 from, Vec2 to, int steps = 8);

  // Routes every queued event (the engine's input phase).
  void Process(SceneManager& scenes);
  // The object the pointer would hit at this point now.
  GameObject* ObjectAt(SceneManager& scenes, Vec2 screen);

  Keyboard& keyboard() { return keyboard_; }
  const Keyboard& keyboard() const { return keyboard_; }
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }
  // Turns routing off (a scene transition, or a test that wants raw state only).
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  struct Raw {
    enum class Kind { Down, Move, Up } kind;
    Vec2 at;
  };
  void Down(SceneManager& scenes, Vec2 at);
  void Move(SceneManager& scenes, Vec2 at);
  void Up(SceneManager& scenes, Vec2 at);
  void Hover(GameObject* top, const PointerEvent& e);
  PointerEvent Event(Vec2 at) const;

  std::deque<Raw> queue_;
  SceneRenderer walker_;
  HitList hits_;
  Keyboard keyboard_;
  Handle<Component> press_;
  Handle<Component> drag_;
  Handle<Component> hover_;
  Vec2 pressAt_;
  Vec2 position_;
  Vec2 last_;
  bool held_ = false;
  bool dragging_ = false;
  bool clickable_ = false;
  bool enabled_ = true;
};

}  // namespace engine
