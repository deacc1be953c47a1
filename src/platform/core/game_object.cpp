// GameObject activation, components, lookup and destruction requests.

#include "platform/core/game_object.h"

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene& scene)
    : name(std::move(objectName)), transform_(*this), scene_(&scene) {}

GameObject::~GameObject() {
  MarkDead();
  // Components go in reverse order of addition, so later ones may still use earlier ones.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  if (destroying_) c.destroyed_ = true;  // it goes with its object, without callbacks
  components_.push_back(std::move(component));
  if (!scene_->isLoaded()) return;  // woken when its scene is activated
  c.CallAwake();
  c.RefreshActivation();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
  Transform* parent = transform_.parent();
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshActivation();
  }
  // Children are refreshed even when this one did not change: a reparented subtree may
  // have moved under a parent of a different state.
  auto children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshHierarchyActive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_.children()) child->gameObject().SetSceneRecursive(scene);
}

GameObject* GameObject::Find(std::string_view childPath) const {
  Transform* t = transform_.Find(childPath);
  return t ? &t->gameObject() : nullptr;
}

void GameObject::Destroy() {
  if (destroying_) return;
  scene_->manager().QueueDestroy(*this);
  MarkDestroying();
}

void GameObject::MarkDestroying() {
  destroying_ = true;
  for (Transform* child : transform_.children()) child->gameObject().MarkDestroying();
}

}  // namespace engine
