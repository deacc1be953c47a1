#pragma once
// Options every sub-command understands: where data, content and configuration live,
// and how the engine runs (window or headless, for how long, with a screenshot).

#include <optional>
#include <string>

namespace triptych::app {

struct GlobalOptions {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::string screenshot;
  std::string dataDir;     // empty: $XDG_DATA_HOME/triptych
  std::string assetsDir;   // empty: the baked content of this build
  std::string configFile;  // empty: $XDG_CONFIG_HOME/triptych/config.json
  bool dev = false;        // development keys and probes
  int level = 0;           // play --level N: 0 keeps the stored level
  bool endless = false;    // play --endless: straight into an endless run
  unsigned seed = 0;       // 0: seeded from the clock
};

}  // namespace triptych::app
