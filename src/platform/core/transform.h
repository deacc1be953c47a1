#pragma once
// Transform: position, scale, rotation and rect of a GameObject, and its place in the
// hierarchy. World space is the parent chain; whether that chain is the world or a UI
// canvas is decided by the root (a Canvas component marks UI roots). For UI, size is the
// rect and pivot (0..1) is the point of the rect that sits at the position.

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec2 localPosition;
  Vec2 localScale{1, 1};
  float localRotation = 0;  // degrees, counter-clockwise
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  Transform& root();
  // keepWorld keeps the world position, rotation and scale as they were. Refused (with a
  // warning) when the new parent lies inside this transform's own subtree.
  void SetParent(Transform* parent, bool keepWorld = true);
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  // Direct child by name, or a path "a/b/c" of names below this transform.
  Transform* Find(std::string_view path) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vec2 position() const;
  void SetPosition(Vec2 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // The rect in local units around the pivot (before scale and rotation).
  Rect LocalRect() const { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }
  // World-space bounding box of the rect (exact when there is no rotation).
  Rect WorldRect() const;
  // Is the world point inside the (possibly rotated and scaled) rect?
  bool ContainsWorldPoint(Vec2 world) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;
  std::vector<Transform*>& SiblingList();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
