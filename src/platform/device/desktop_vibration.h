#pragma once
// Desktops have no vibration motor: the request is only noted in the log.

#include "platform/device/vibration.h"

namespace engine {

class DesktopVibration : public Vibration {
 public:
  void Vibrate(int milliseconds) override;
};

}  // namespace engine
