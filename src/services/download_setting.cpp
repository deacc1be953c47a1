// The player's choice of automatic level downloads.

#include "services/download_setting.h"

#include "services/platform_access.h"

namespace triptych {

bool DownloadSetting::Automatic(bool configured) {
  return platform_access::GetInt(kKey, configured ? 1 : 0) == 1;
}

void DownloadSetting::Set(bool automatic) { platform_access::SetInt(kKey, automatic ? 1 : 0); }

}  // namespace triptych
