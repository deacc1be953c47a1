#pragma once
// Engine: owns the clock, frame time, scenes and objects, routines, tweens, the random
// source and the services other modules attach. Step() runs one frame:
//   time from the clock, input hook, EarlyUpdate hooks, Start for new components, Update,
//   routines, tweens, LateUpdate, animation, LateUpdate hooks, end-of-frame destruction,
//   pending scene loads, render hook, Render hooks, EndOfFrame hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/animation.h"
#include "platform/core/canvas_size.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/task.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"

namespace engine {

enum class FramePhase { Input, EarlyUpdate, LateUpdate, Render, EndOfFrame };

class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // A virtual clock moved on by frameSeconds at the start of every Step(). Frames longer
  // than the usual delta clamp raise the clamp to their length.
  static std::unique_ptr<Engine> Headless(double frameSeconds = 1.0 / 60.0);
  // The engine alive now (the latest one made), or nullptr.
  static Engine* Current();

  void Step();
  // Virtual clock only: moves it on by exactly this much (instead of the fixed headless
  // step) and runs one frame. With a wall clock it just runs a frame.
  void StepBy(double seconds);
  // Runs frames until the predicate holds or maxFrames have run; true when it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  // Sends OnApplicationFocus to every active and enabled component.
  void Focus(bool focused);
  bool hasFocus() const { return focused_; }

  Clock& clock() { return *clock_; }
  // The clock as a virtual one, or nullptr when it is the wall clock.
  VirtualClock* virtualClock();
  Time& time() { return time_; }
  SceneManager& scenes() { return *scenes_; }
  TweenRunner& tweens() { return *tweens_; }
  RoutineScheduler& routines() { return *routines_; }
  Random& random() { return random_; }

  // A routine that belongs to no object: it runs until it is done (or the engine ends).
  Routine StartDetached(Task<> task);

  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);
  void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  // Typed service slots for the platform's subsystems (renderer, input, audio, ...).
  // Services are destroyed after every object, in reverse order of attachment.
  template <class T>
  T* service() const {
    for (auto& s : services_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
    return nullptr;
  }
  template <class T>
  T& SetService(std::unique_ptr<T> service) {
    T* raw = service.get();
    ServicePtr ptr(service.release(), [](void* p) { delete static_cast<T*>(p); });
    for (auto& s : services_) {
      if (s.type == std::type_index(typeid(T))) {
        s.ptr = std::move(ptr);
        return *raw;
      }
    }
    services_.push_back({std::type_index(typeid(T)), std::move(ptr)});
    return *raw;
  }

  // The canvas the game lays its frames out on: camera screen points, UI canvases,
  // screenshots and the window's letterbox follow it. Set it before the first scene loads;
  // a width or height below 1 is refused (warning) and the canvas stays as it was.
  void SetCanvasSize(CanvasSize size);
  CanvasSize canvasSize() const { return canvasSize_; }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool inFrame() const { return inFrame_; }

  // Animation players sign in while enabled.
  void RegisterAnimator(AnimationPlayer* player);
  void UnregisterAnimator(AnimationPlayer* player);

 private:
  using ServicePtr = std::unique_ptr<void, void (*)(void*)>;
  struct ServiceSlot {
    std::type_index type;
    ServicePtr ptr;
  };
  struct Hook {
    int id;
    FramePhase phase;
    std::shared_ptr<std::function<void()>> fn;
  };
  void RunHooks(FramePhase phase);
  void RunFrame();
  void AnimateAll();

  std::unique_ptr<Clock> clock_;
  Time time_;
  Random random_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<ServiceSlot> services_;
  std::vector<Hook> hooks_;
  std::vector<AnimationPlayer*> animators_;
  std::function<void()> inputHook_;
  std::function<void()> renderHook_;
  CanvasSize canvasSize_;
  double autoAdvance_ = 0;
  int nextHookId_ = 0;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
