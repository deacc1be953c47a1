// The process-wide rewarded-ads watcher.

#include "services/ad_watcher.h"

namespace triptych {

AdWatcher& AdWatcher::Instance() {
  static AdWatcher watcher;
  return watcher;
}

}  // namespace triptych
