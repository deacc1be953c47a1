// `triptych play`: the game. Picks the window or headless backend, starts the file and
// network side, registers the scenes, runs until quit or the time/frame limit, and writes
// the screenshot of the last frame when asked.

#include <memory>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "app/content_location.h"
#include "app/global_options.h"
#include "platform/backend/backend.h"
#include "platform/backend/screenshot.h"
#include "platform/core/engine.h"
#include "platform/io/io_engine_link.h"
#include "platform/io/io_services.h"
#include "platform/log.h"
#include "platform/render/sprite_library.h"
#include "scenes/app_context.h"
#include "services/notification_manager.h"
#include "services/platform_access.h"

namespace triptych::app {
namespace {

// The screen to open at once (--screen).
std::string& StartScreen() {
  static std::string screen;
  return screen;
}

// Configuration overrides given on the command line (--set key=value, repeatable).
std::vector<std::string>& ConfigOverrides() {
  static std::vector<std::string> overrides;
  return overrides;
}

// Where to keep the last frame's draw list for the frame benchmarks (--record-frame DIR).
std::string& RecordFrameDir() {
  static std::string dir;
  return dir;
}

// The window opens at the size it had when the game last closed.
constexpr std::string_view kWindowWidthKey = "windowWidth";
constexpr std::string_view kWindowHeightKey = "windowHeight";

void RestoreWindowSize(engine::Backend& backend) {
  if (backend.headless()) return;
  const int width = platform_access::GetInt(kWindowWidthKey, 0);
  const int height = platform_access::GetInt(kWindowHeightKey, 0);
  if (width >= 200 && height >= 200 && width <= 16384 && height <= 16384)
    backend.SetWindowSize(width, height);
}

void StoreWindowSize(const engine::Backend& backend) {
  if (backend.headless()) return;
  const auto [width, height] = backend.WindowSize();
  if (width <= 0 || height <= 0) return;
  auto batch = platform_access::Batch();
  platform_access::SetInt(kWindowWidthKey, width);
  platform_access::SetInt(kWindowHeightKey, height);
  batch.Commit();
}

int RunPlay(const GlobalOptions& options) {
  const std::string assets = ContentFolder(options.assetsDir);
  engine::log::Info("content from " + assets);
  // Every screen draws the interface atlas: it decodes while the window opens.
  if (!options.headless) engine::SpriteLibrary::Warm(assets, "ui");
  auto backend = engine::Backend::Create(options.headless, assets);
  if (backend->headless() && !options.headless && !options.seconds && !options.frames) {
    // Nobody could see or stop a game played without a window and without a time limit.
    engine::log::Error(
        "no window can be opened here; to draw frames without a display, run "
        "with --headless --seconds S --screenshot PATH");
    return 1;
  }
  backend->ShowFrameCost(options.dev);
  auto game = backend->CreateEngine();
  if (options.seed != 0) game->random().Seed(options.seed);

  auto io = engine::IoServices::Start(
      engine::IoOptions{options.dataDir, assets, options.configFile, ConfigOverrides()});
  engine::IoServices& ioRef = engine::IoEngineLink::Attach(*game, std::move(io));

  AppContext context;
  context.assetsDir = assets;
  context.io = &ioRef;
  context.headless = backend->headless();
  context.dev = options.dev;
  context.level = options.level;
  context.endless = options.endless;
  // A headless endless run has nobody to follow the lesson: it plays on to its loss.
  context.lessons = !(backend->headless() && options.endless);
  context.seed = options.seed;
  context.screen = StartScreen();
  RegisterScenes(*game, context);  // the game's scenes: startup 0, main 1, endless 2
  game->scenes().LoadSceneImmediate(0);
  RestoreWindowSize(*backend);

  long frames = backend->Run(*game, engine::RunLimits{options.seconds, options.frames});
  StoreWindowSize(*backend);
  engine::log::Info("played " + std::to_string(frames) + " frames");
  // A player who closes the window leaves the game as a phone's player leaves the app:
  // what should reach them while it is closed goes to the schedule (`triptych notify`).
  if (!backend->headless()) NotificationManager::PlanNotificationsOnPause();
  int status = 0;
  if (!options.screenshot.empty() && !engine::SaveScreenshot(*game, options.screenshot)) status = 1;
  if (!RecordFrameDir().empty() && !engine::SaveFrameRecord(*game, RecordFrameDir())) status = 1;
  game.reset();
  return status;
}

const CommandRegistrar registrar{
    "play", "Play the game (the default)",
    [](CLI::App& command, GlobalOptions& global) -> CommandRunner {
      command.add_option("--level", global.level, "Start at this level (0: the stored level)");
      command.add_option("--screen", StartScreen(),
                         "Open this screen at once: painting, gallery, gallery/CATEGORY (ANIMALS "
                         "...), customise or perks");
      command.add_flag("--endless", global.endless,
                       "Open the endless mode and start a run at once");
      command.add_option("--set", ConfigOverrides(),
                         "Configuration override key=value (repeatable)");
      command.add_option(
          "--record-frame", RecordFrameDir(),
          "Keep the last frame's draw list and textures in this folder (benchmarks)");
      return [&global]() { return RunPlay(global); };
    }};

}  // namespace
}  // namespace triptych::app
