#pragma once
// The scene object of notifications: starts NotificationManager when it is created and,
// while the game runs with a plan (out of focus, minimised), shows each planned
// notification when it falls due, checking once a second.

#include "platform/core/component.h"

namespace triptych {

class NotificationInit : public engine::Component {
 public:
  static constexpr double CHECK_SECONDS = 1.0;

  void Awake() override;
  void Update() override;

 private:
  double nextCheck_ = 0;
};

}  // namespace triptych
