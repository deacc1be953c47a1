#pragma once
// Device vibration. Desktops have no motor: the desktop form only notes the request.

namespace engine {

class Vibration {
 public:
  virtual ~Vibration() = default;
  virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
