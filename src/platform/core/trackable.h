#pragma once
// Base for everything a weak Handle can point at: owns a small shared "alive" flag that
// outlives the object, so a handle can answer "does it still exist?" without dangling.

#include <memory>

namespace engine {

struct LifeAnchor {
  bool alive = true;
};

class Trackable {
 public:
  Trackable() : anchor_(std::make_shared<LifeAnchor>()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { anchor_->alive = false; }

  const std::shared_ptr<LifeAnchor>& lifeAnchor() const { return anchor_; }

 protected:
  // Called by the owner when the object is about to be freed: every handle reads null
  // from here on, even while destructors are still running.
  void MarkDead() { anchor_->alive = false; }

 private:
  std::shared_ptr<LifeAnchor> anchor_;
};

}  // namespace engine
