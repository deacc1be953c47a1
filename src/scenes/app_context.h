#pragma once
// What the scene builders get from the command line and start-up: folders, the file and
// network services, and the run's switches.

#include <string>

#include "platform/core/canvas_size.h"

namespace engine {
class Engine;
struct IoServices;
}  // namespace engine

namespace triptych {

struct AppContext {
  std::string assetsDir;             // the game content folder
  engine::IoServices* io = nullptr;  // settings, files, web, cloud; owned by the engine
  bool headless = false;
  bool dev = false;      // development keys and probes
  bool bot = false;      // the bot command: the auto-player plays from the start
  int level = 0;         // play --level N: 0 keeps the stored level
  bool endless = false;  // play --endless: straight into an endless run
  bool lessons = true;   // first-run lessons shown (nobody follows them headless)
  unsigned seed = 0;
  std::string screen;  // play --screen: painting, gallery, customise or perks
  // The portrait canvas every screen of the game is laid out on, in pixels.
  engine::CanvasSize canvas{1080, 1920};
};

// Hands the engine the game's canvas and registers the builders of scenes 0 (startup),
// 1 (main) and 2 (endless).
void RegisterScenes(engine::Engine& engine, const AppContext& context);

}  // namespace triptych
