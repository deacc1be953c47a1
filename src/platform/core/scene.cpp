// Scene: object creation and lookup within one scene.

#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/scene_manager.h"

namespace engine {

// Creates and finds objects through one scene's ordered list of roots. Creation is forwarded to
// the manager, which owns the objects, while lookups start at the roots and descend through each
// object's own tree. Returned pointers are borrowed.
Engine& Scene::engine() const { return manager_.engine(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  Scene& target = parent ? parent->gameObject().scene() : *this;
  return manager_.NewObject(std::move(name), target, parent);
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* r : roots_) {
    GameObject& g = r->gameObject();
    // Roots may share a name, so a path that fails under one is retried under the next match.
    if (g.name != first || g.freed_) continue;
    if (slash == std::string_view::npos) return &g;
    if (GameObject* found = g.Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* r : roots_) out.push_back(&r->gameObject());
  return out;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  // Listed first, so fn may reparent, create or destroy while we walk.
  std::vector<Handle<GameObject>> all;
  // Weak handles go null when an earlier call frees an object, so the second loop skips it.
  for (Transform* r : roots_)
    r->gameObject().VisitTree(includeInactive, [&](const GameObject& g) {
      all.emplace_back(const_cast<GameObject*>(&g));
      return true;
    });
  for (auto& h : all)
    if (GameObject* g = h.get()) fn(*g);
}

void Scene::RemoveRoot(Transform* t) { std::erase(roots_, t); }

}  // namespace engine
