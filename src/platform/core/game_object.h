#pragma once
// GameObject: a named node of a scene with a Transform and components. Destroy() only
// marks it (and its children); the frame loop skips marked objects and frees them at the
// end of the frame, so listeners may destroy anything, themselves included, mid-dispatch.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/trackable.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Trackable {
 public:
  GameObject(std::string name, Scene& scene);
  ~GameObject() override;

  std::string name;
  int tag = 0;
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Constructs the component; calls Awake, then OnEnable when it is active (in a scene that
  // is still being built, both wait until the scene is activated).
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    AttachComponent(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    // Components stay findable through OnDisable/OnDestroy of their object's teardown.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& g) {
      found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject& g) {
      for (T* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by path "child/grandchild" (names), or nullptr.
  GameObject* Find(std::string_view childPath) const;

  void Destroy();
  // Destroy() was called on it or an ancestor; it is freed at the end of the frame.
  bool isDestroying() const { return destroying_; }

  Handle<GameObject> handle() { return Handle<GameObject>(this); }

 private:
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;

  void AttachComponent(std::unique_ptr<Component> component);
  // Re-derives activeInHierarchy for this subtree, calling OnEnable/OnDisable as needed.
  void RefreshHierarchyActive();
  void SetSceneRecursive(Scene* scene);
  void MarkDestroying();
  // Visits this object and its descendants while fn returns true.
  template <class F>
  bool VisitTree(bool includeInactive, F&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (Transform* child : transform_.children())
      if (!child->gameObject().VisitTree(includeInactive, fn)) return false;
    return true;
  }

  Transform transform_;
  Scene* scene_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool processed_ = false;  // destruction callbacks done
  bool freed_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
