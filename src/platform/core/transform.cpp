// Transform hierarchy and world-space maths.

#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log.h"

namespace engine {

namespace {
// Keeps the tree of transforms and converts points between local and world space. Links run both
// ways: parent_ points up, and a matching entry sits in the parent's children or, for a root, in
// the scene's root list, so edits must change both. World position, rotation and scale are
// recomputed through the parents on each call. Dividing by a scale of nearly 0 yields 0 instead of
// a huge value.
Vec2 SafeDivide(Vec2 v, Vec2 s) {
  return {std::fabs(s.x) > 1e-12f ? v.x / s.x : 0.0f, std::fabs(s.y) > 1e-12f ? v.y / s.y : 0.0f};
}
}  // namespace

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

std::vector<Transform*>& Transform::SiblingList() {
  return parent_ ? parent_->children_ : owner_->scene().roots_;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    log::Warning("'" + owner_->name + "' cannot become a child of its own descendant '" +
                 parent->owner_->name + "'");
    return;
  }
  // World values are read before relinking, since they are computed through the old parent.
  Vec2 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();

  auto& oldList = SiblingList();
  // Must come before parent_ or the scene changes, because SiblingList() picks its list from both.
  std::erase(oldList, this);
  parent_ = parent;
  if (parent) {
    if (&parent->owner_->scene() != &owner_->scene())
      owner_->SetSceneRecursive(&parent->owner_->scene());
    parent->children_.push_back(this);
  } else {
    owner_->scene().roots_.push_back(this);
  }

  if (keepWorld) {
    Vec2 parentScale = parent ? parent->lossyScale() : Vec2{1, 1};
    localScale = SafeDivide(worldScale, parentScale);
    localRotation = worldRot - (parent ? parent->rotation() : 0.0f);
    SetPosition(worldPos);
  }
  owner_->RefreshHierarchyActive();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[size_t(index)];
}

// Takes the first live match at each level without backtracking: with two children "a", the path
// "a/b" is searched only under the first. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_->name == part && !c->owner_->freed_) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  std::erase(list, this);
  // After the erase the list is one shorter, so among three siblings index 3 becomes 2, the last
  // place.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(int(SiblingList().size())); }

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p = localPosition + (local * localScale).Rotated(localRotation);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse, parents first: for an unrotated root at x 10 with scale 2,
  // world 14 becomes (14 - 10) / 2 = 2.
  return SafeDivide((p - localPosition).Rotated(-localRotation), localScale);
}

Vec2 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec2 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return localRotation + (parent_ ? parent_->rotation() : 0.0f); }

void Transform::SetRotation(float worldDegrees) {
  localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Rect Transform::WorldRect() const {
  Rect r = LocalRect();
  // Rotation can make any corner the extreme one, so all four are transformed: a 2 by 2 rect
  // turned 45 degrees gets a box about 2.83 wide.
  Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 c : corners) {
    Vec2 w = TransformPoint(c);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Transform::ContainsWorldPoint(Vec2 world) const {
  Vec2 scale = lossyScale();
  // SafeDivide maps a collapsed axis to 0, which could fall inside the rect, so zero scale is
  // rejected first.
  if (scale.x == 0 || scale.y == 0) return false;
  return LocalRect().Contains(InverseTransformPoint(world));
}

}  // namespace engine
