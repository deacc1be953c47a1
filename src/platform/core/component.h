#pragma once
// Component: the base of every behaviour that lives on a GameObject. The engine calls
// Awake when it is added (or when its scene is activated), OnEnable/OnDisable as it becomes
// active and enabled or stops being so, Start once before its first Update, Update and
// LateUpdate each frame, OnDestroy when its object is freed, OnApplicationFocus on focus
// changes. Its routines stop when it is disabled, deactivated or destroyed.
// gameObject() is set only after the constructor has run: set-up that needs the object
// belongs in Awake (constructor arguments come through AddComponent<T>(args...)).

#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/task.h"
#include "platform/core/trackable.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Time;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  Time& time() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in its hierarchy, in a running scene, not destroyed.
  bool isActiveAndEnabled() const { return live_; }

  // Starts the task at once; it runs up to its first wait. Refused (with a warning) when
  // the component is not active and enabled, as the routine would be stopped anyway.
  // Write routines as member functions (Task<> Close();) or captureless lambdas taking
  // parameters: a lambda's captures live in the lambda object, not in the coroutine.
  Routine StartRoutine(Task<> task);
  void StopRoutine(Routine& routine);
  void StopAllRoutines();

  Handle<Component> handle() { return Handle<Component>(this); }

  // Shortcuts to the owner's lookups (defined in game_object.h).
  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class RoutineScheduler;
  // Brings OnEnable/OnDisable in line with the current state.
  void RefreshActivation();
  bool ShouldBeLive() const;
  void CallAwake();
  void CallStart();
  void CallDestroy();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool destroyCalled_ = false;
  std::vector<std::weak_ptr<detail::RoutineState>> routines_;
};

}  // namespace engine
