// The one-time migration.
#include "startup/check_new_customer.h"

#include <string>

#include "economy/resources_manager.h"
#include "platform/io/settings_store.h"
#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych {

// Pays an earlier player once, guarded by a stored flag: level 12 gets 12 paints, level 7 none.
bool CheckNewCustomer::Checked() { return platform_access::GetInt(kCheckedKey, 0) == 1; }

void CheckNewCustomer::Check() {
  if (Checked()) return;
  engine::SettingsStore& store = platform_access::SettingsBackend();
  // Opened before the payment so that writes made inside AddPaints on this thread join it.
  auto batch = store.Batch();
  const int level = platform_access::GetInt("level", 1);
  if (level > kFreeLevels) {
    ResourcesManager::Instance().AddPaints(level, true);
    engine::log::Info("startup: an earlier player at level " + std::to_string(level) + " gets " +
                      std::to_string(level) + " paints");
  }
  // Set for low levels too; otherwise a new player would be paid on passing level 7.
  batch.SetInt(kCheckedKey, 1);
  if (!batch.Commit()) engine::log::Warning("startup: the migration could not be stored");
}

}  // namespace triptych
