// DesktopVibration: a debug line per request.
#include "platform/device/desktop_vibration.h"

#include <string>

#include "platform/log.h"

namespace engine {

void DesktopVibration::Vibrate(int milliseconds) {
  log::Debug("vibrate " + std::to_string(milliseconds) + " ms");
}

}  // namespace engine
