#pragma once
// A headless engine with the platform services for the render and input tests, a scene
// built by the test, and a component that records the pointer events it hears.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/pointer_handler.h"

namespace engine::testing {

class HeadlessGame {
 public:
  // Builds scene 0 with the given builder on a canvas of the given size and runs one frame.
  explicit HeadlessGame(std::function<void(Scene&)> build, std::string assetsDir = {},
                        CanvasSize canvas = {});
  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scenes().activeScene(); }
  Input& input() { return *engine_->service<Input>(); }
  void Tap(Vec2 at) {
    input().Tap(at);
    engine_->Step();
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }

 private:
  std::unique_ptr<Engine> engine_;
};

// Records "down", "up", "click", "enter", "exit", "begin", "drag", "end" with its name.
class PointerProbe : public Component, public PointerHandler {
 public:
  explicit PointerProbe(std::vector<std::string>* log, bool drags = false)
      : log_(log), drags_(drags) {}
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  void OnDrag(const PointerEvent&) override { Note("drag"); }
  void OnEndDrag(const PointerEvent&) override { Note("end"); }
  bool WantsDrag() const override { return drags_; }

 private:
  void Note(const char* what) { log_->push_back(gameObject().name + ":" + what); }
  std::vector<std::string>* log_;
  bool drags_;
};

// A UI object under `parent` with a plain Image of the given rect (centre and size).
GameObject& UiBox(Scene& scene, Transform& parent, const std::string& name, Vec2 centre, Vec2 size);
// A canvas root.
Transform& UiCanvas(Scene& scene, int sortingOrder = 0);

}  // namespace engine::testing
