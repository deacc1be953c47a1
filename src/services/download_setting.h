#pragma once
// Whether new level files found in the cloud are downloaded at start without asking: the
// player's choice in the settings once made, else the configuration's
// "cloud_auto_download".

#include <string_view>

namespace triptych {

struct DownloadSetting {
  static constexpr std::string_view kKey = "cloud_auto_download";

  static bool Automatic(bool configured);
  static void Set(bool automatic);
};

}  // namespace triptych
