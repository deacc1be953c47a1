// `triptych bot`: headless calibration runs of the level files with the thinking player and
// the auto-player's two policies; prints (or writes) the table of target and measured win
// rates.

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/command_registry.h"
#include "app/global_options.h"
#include "app/level_folder.h"
#include "core/levelgen/calibration.h"
#include "core/levelgen/level_plan.h"
#include "platform/io/file_io.h"
#include "platform/log.h"

namespace triptych::app {

namespace {

namespace fs = std::filesystem;
using namespace triptych::levelgen;

struct BotArgs {
  std::string levels;
  std::string plan;
  std::string out;
  int attempts = 200;
  int count = 0;
  unsigned long long seed = 1;
  int threads = 0;
  bool model = false;
};

bool Slurp(const fs::path& p, std::string& out) {
  engine::FileRead read = engine::ReadFile(p);
  if (!read) {
    // A missing file is the end of the level files; the callers say what else is missing.
    if (read.status != engine::ReadStatus::Missing) engine::log::Warning("bot: " + read.error);
    return false;
  }
  out = read.Text();
  return true;
}

int RunBot(const BotArgs& a) {
  std::string text, error;
  LevelPlan plan;
  if (!Slurp(a.plan, text) || !ParseLevelPlan(text, plan, &error)) {
    engine::log::Warning("bot: cannot use the plan " + a.plan + " " + error);
    return 1;
  }
  const std::vector<ExportInfo> levels = ReadLevelFolder(a.levels, a.count, "bot");
  if (levels.empty()) return 1;
  CalibrateOptions o;
  o.attempts = a.attempts;
  o.seed = a.seed;
  o.threads = a.threads;
  o.onBoard = !a.model;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<LevelRates> rates = Calibrate(plan, levels, o);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string table = CalibrationTable(plan, rates);
  std::printf(
      "%s\n%zu levels, %d attempts per variant and player, the auto-player on the %s, the "
      "thinking player on the stage model, %.1f s\n",
      table.c_str(), levels.size(), a.attempts, a.model ? "stage model" : "game's board classes",
      seconds);
  if (!a.out.empty()) {
    if (std::string failure; !engine::WriteTextFileAtomic(a.out, table, &failure))
      engine::log::Warning("bot: " + failure);
  }
  return 0;
}

const CommandRegistrar registrar{
    "bot",
    "Play the level files headless with the thinking player and the auto-player's policies and "
    "report win rates",
    [](CLI::App& cmd, GlobalOptions&) -> CommandRunner {
      auto a = std::make_shared<BotArgs>();
      cmd.add_option("--levels", a->levels, "Folder with Data (or the Data folder)")->required();
      cmd.add_option("--plan", a->plan, "Level plan (for the targets and bands)")->required();
      cmd.add_option("--attempts", a->attempts, "Playouts per variant and policy");
      cmd.add_option("--count", a->count, "Only the first N levels");
      cmd.add_option("--seed", a->seed, "Seed of the deals and random moves");
      cmd.add_option("--threads", a->threads, "Worker threads (0: all cores)");
      cmd.add_option("--table", a->out, "Also write the table (Markdown) here");
      cmd.add_flag("--model", a->model,
                   "Play on the fast stage model instead of the game's board classes");
      return [a]() { return RunBot(*a); };
    }};

}  // namespace

}  // namespace triptych::app
