#pragma once
// SceneManager: owns every object, builds scenes by index, swaps them at the end of a
// frame, keeps the objects marked to survive loads, and drives the per-frame callbacks.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/async_load.h"
#include "platform/core/scene.h"

namespace engine {

class Engine;

class SceneManager {
 public:
  // Index of the scene a fresh engine starts with (empty, not registered).
  static constexpr int kNoScene = -1;
  // Index reported by the scene of the objects that survive loads.
  static constexpr int kPersistentScene = -2;

  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  using Builder = std::function<void(Scene&)>;
  void RegisterScene(int index, Builder builder);
  bool HasScene(int index) const { return builders_.count(index) > 0; }

  // At the end of the current frame: destroys every object of the active scene that is
  // not marked to survive (OnDisable, then OnDestroy), then builds the new scene and
  // activates it (Awake and OnEnable in creation order; Start before their first Update).
  void LoadScene(int index);
  AsyncLoad LoadSceneAsync(int index);
  // Does the whole swap now; only outside a frame (start-up, tests). Inside a frame it
  // falls back to LoadScene.
  void LoadSceneImmediate(int index);

  // Moves the object's root (and so the object) to the scene that survives loads.
  void DontDestroyOnLoad(GameObject& object);

  Scene& activeScene() { return *active_; }
  int activeSceneIndex() const { return active_->index(); }
  Scene& persistentScene() { return *persistent_; }
  // The scene being built in the background, if any.
  Scene* loadingScene() { return loading_.get(); }
  size_t objectCount() const { return objects_.size(); }
  Engine& engine() const { return engine_; }

  // ---- frame phases, called by Engine::Step ----
  void StartPending();
  void UpdateAll();
  void LateUpdateAll();
  void FlushDestroyed();
  void ProcessLoads();
  void BroadcastFocus(bool focused);
  // Destroys every object of every scene (engine shutdown).
  void DestroyAll();

 private:
  friend class Scene;
  friend class GameObject;
  friend class Component;

  GameObject& NewObject(std::string name, Scene& scene, Transform* parent);
  void QueueDestroy(GameObject& object) { destroyQueue_.push_back(&object); }
  void NoteStartNeeded() { startDirty_ = true; }
  void DestroyTrees(const std::vector<GameObject*>& roots);
  void FreeObjects(const std::vector<GameObject*>& objects);
  static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void UnloadScene(Scene& scene);
  // Drops the scene being built in the background. Inside a frame its objects are only
  // set aside and freed at the end of the frame, as the object passes may be walking them.
  void DiscardLoading();
  void FreeDiscarded();
  std::unique_ptr<Scene> BuildHidden(int index);
  void Activate(std::unique_ptr<Scene> scene);
  void SwapTo(std::unique_ptr<Scene> scene);
  template <class F>
  void ForEachLiveComponent(F&& fn);

  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> loading_;
  std::vector<std::unique_ptr<Scene>> discarded_;
  std::map<int, Builder> builders_;
  std::vector<GameObject*> destroyQueue_;
  bool startDirty_ = false;
  int pendingLoad_ = 0;
  bool hasPendingLoad_ = false;
  std::shared_ptr<detail::AsyncLoadState> pendingAsync_;
};

}  // namespace engine
