// Starts the notifications and shows the due ones while the game runs.

#include "services/notification_init.h"

#include "platform/core/time.h"
#include "services/notification_manager.h"

namespace triptych {

void NotificationInit::Awake() { NotificationManager::Initialize(); }

void NotificationInit::Update() {
  if (!NotificationManager::planned()) return;
  const double now = time().realtimeSinceStartup();
  if (now < nextCheck_) return;
  nextCheck_ = now + CHECK_SECONDS;
  NotificationManager::DeliverDue();
}

}  // namespace triptych
