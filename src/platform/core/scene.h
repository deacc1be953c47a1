#pragma once
// Scene: one tree of objects (the startup, main or endless scene, plus the scene of the
// objects that survive loads). Objects are owned by the SceneManager; a scene knows its
// root objects in order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

class SceneManager;
class Engine;

class Scene {
 public:
  Scene(SceneManager& manager, int index) : manager_(manager), index_(index) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int index() const { return index_; }
  // False while the scene is being built in the background (its objects are not awake).
  bool isLoaded() const { return live_; }

  // A new active object; with a parent it joins the parent's scene.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A root object by name, or a path "root/child/...".
  GameObject* Find(std::string_view path) const;

  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  std::vector<GameObject*> rootObjects() const;
  // Every object of the scene, depth-first in hierarchy order.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (Transform* r : roots_)
      if (T* c = r->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Transform* r : roots_)
      for (T* c : r->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
  }

  SceneManager& manager() const { return manager_; }
  Engine& engine() const;

 private:
  friend class SceneManager;
  friend class Transform;
  friend class GameObject;
  friend class Component;
  void RemoveRoot(Transform* t);

  SceneManager& manager_;
  int index_;
  bool live_ = false;
  std::vector<Transform*> roots_;
};

}  // namespace engine
