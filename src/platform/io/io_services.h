#pragma once
// Everything on the file and network side the game needs, created together at start-up:
// folders, settings store, configuration, web client and cloud store.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/cloud_store.h"
#include "platform/io/config.h"
#include "platform/io/data_paths.h"
#include "platform/io/files.h"
#include "platform/io/settings_store.h"
#include "platform/io/web_client.h"

namespace engine {

struct IoOptions {
  std::string dataDir;                 // --data-dir (empty: XDG default)
  std::filesystem::path contentDir;    // --assets
  std::filesystem::path configFile;    // --config (empty: XDG default)
  std::vector<std::string> overrides;  // key=value
};

struct IoServices {
  DataPaths paths;
  Config config;
  std::unique_ptr<Files> files;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<WebClient> web;     // never null; its worker starts with the first request
  std::unique_ptr<CloudStore> cloud;  // never null; Available() false without a root address

  // Prepares the data folder and log, removes what unfinished writes left there, reads the
  // configuration, opens the settings store ("<data>/settings.db"), starts the web client
  // and the cloud store. Never null.
  static std::unique_ptr<IoServices> Start(const IoOptions& options);
  // Hands queued web and cloud answers to their callbacks (call once per frame).
  int Pump();
};

}  // namespace engine
