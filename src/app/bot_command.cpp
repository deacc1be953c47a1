// `triptych bot`: the auto-player through the whole main scene over a range of levels
// (scene_bot.cpp), or, with --plan, the calibration runs of the level files with the
// thinking player and the auto-player's two policies on the board classes, which print (or
// write) the table of target and measured win rates.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/command_registry.h"
#include "app/content_location.h"
#include "app/global_options.h"
#include "app/level_folder.h"
#include "app/scene_bot.h"
#include "core/levelgen/calibration.h"
#include "core/levelgen/level_plan.h"
#include "platform/io/file_io.h"
#include "platform/log.h"

namespace triptych::app {

namespace {

namespace fs = std::filesystem;
using namespace triptych::levelgen;

// Turns the options of one sub-command into either a run through the scene or a calibration run.
// The static registrar puts the command in the table during static initialisation; its setup binds
// the options to a shared BotArgs, and the runner it returns passes them to RunBot once the
// command line is parsed. RunBot hands over to RunCalibration when there is a plan but no level
// range. Otherwise it checks the range and the policy, fills a SceneBotOptions and returns the
// result of RunSceneBot as the exit code.
struct BotArgs {
  std::string levels;  // the range of the scene bot
  std::string levelDir;
  std::string plan;
  std::string out;
  std::string report;
  std::string policy = "best";
  int attempts = 0;  // 0: 10 through the scene, 200 in calibration
  int maxAttempts = 3;
  int count = 0;
  int coins = 300;
  unsigned long long seed = 1;
  int threads = 0;
  double frameSeconds = 0.05;
  bool model = false;
  bool continueOnLose = false;
  bool quiet = false;
};

// Fills `out` only on success. A missing file gives false without a log line, so the caller has to
// report it; other read errors are logged here with their reason.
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

int RunCalibration(const BotArgs& a) {
  std::string text, error;
  LevelPlan plan;
  // The parse runs only after a successful read, so when the read fails `error` is still empty and
  // the warning ends with the path of the plan.
  if (!Slurp(a.plan, text) || !ParseLevelPlan(text, plan, &error)) {
    engine::log::Warning("bot: cannot use the plan " + a.plan + " " + error);
    return 1;
  }
  const std::string folder = a.levelDir.empty() ? ContentFolder({}) : a.levelDir;
  const std::vector<ExportInfo> levels = ReadLevelFolder(folder, a.count, "bot");
  if (levels.empty()) return 1;
  CalibrateOptions o;
  o.attempts = a.attempts > 0 ? a.attempts : 200;
  o.seed = a.seed;
  o.threads = a.threads;
  o.onBoard = !a.model;
  // Only Calibrate is timed, not the reading of the levels. The steady clock keeps a change of the
  // system time out of the result.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<LevelRates> rates = Calibrate(plan, levels, o);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string table = CalibrationTable(plan, rates);
  std::printf(
      "%s\n%zu levels, %d attempts per variant and player, the auto-player on the %s, the "
      "thinking player on the stage model, %.1f s\n",
      table.c_str(), levels.size(), o.attempts, a.model ? "stage model" : "game's board classes",
      seconds);
  // The table has already gone to standard output, so a failed write of this copy is a warning and
  // the exit code stays 0.
  if (!a.out.empty()) {
    if (std::string failure; !engine::WriteTextFileAtomic(a.out, table, &failure))
      engine::log::Warning("bot: " + failure);
  }
  return 0;
}

int RunBot(const BotArgs& a, const GlobalOptions& global) {
  // A level range wins over the plan: with both given, the scene is played and the plan goes along
  // in the options.
  if (!a.plan.empty() && a.levels.empty()) return RunCalibration(a);
  SceneBotOptions o;
  if (!ParseLevelRange(a.levels.empty() ? std::string("1-10") : a.levels, o.from, o.to)) {
    engine::log::Error("bot: --levels wants a range of level numbers such as 1-100, not \"" +
                       a.levels + "\"");
    return 1;
  }
  // This has to come before the policy becomes a flag below. That flag is a plain comparison with
  // "random", so a misspelt policy would otherwise play as best.
  if (a.policy != "best" && a.policy != "random") {
    engine::log::Error("bot: --policy is best or random, not \"" + a.policy + "\"");
    return 1;
  }
  o.attempts = a.attempts > 0 ? a.attempts : 10;
  o.maxAttempts = std::max(0, a.maxAttempts);
  o.continueOnLose = a.continueOnLose;
  o.randomPolicy = a.policy == "random";
  o.jobs = a.threads;
  o.coins = std::max(0, a.coins);
  o.seed = a.seed;
  // Keeps one frame between 1/120 s and 0.1 s: a --frame of 0.5 runs as 0.1, and 0 runs as about
  // 0.0083, so virtual time moves forward in each frame.
  o.frameSeconds = std::clamp(a.frameSeconds, 1.0 / 120, 0.1);
  o.assets = ContentFolder(global.assetsDir);
  o.dataDir = global.dataDir;
  o.plan = a.plan.empty() ? std::string(TRIPTYCH_LEVEL_PLAN) : a.plan;
  o.report = a.report;
  // Built from the adjusted options, not from what was typed, so defaults and limits show. Without
  // options it reads "triptych bot --levels 1-10 --attempts 10 --max-attempts 3 --policy best
  // --coins 300 --seed 1".
  o.command = "triptych bot --levels " + std::to_string(o.from) + "-" + std::to_string(o.to) +
              " --attempts " + std::to_string(o.attempts) + " --max-attempts " +
              std::to_string(o.maxAttempts) + (o.continueOnLose ? " --continue-on-lose" : "") +
              " --policy " + a.policy + " --coins " + std::to_string(o.coins) + " --seed " +
              std::to_string(o.seed);
  o.progress = !a.quiet;
  return RunSceneBot(o);
}

const CommandRegistrar registrar{
    "bot",
    "Play a range of levels through the whole main scene headless with the auto-player and "
    "report the statistics (with --plan and no --levels: calibrate the level files on the "
    "board classes)",
    [](CLI::App& cmd, GlobalOptions& global) -> CommandRunner {
      // CLI11 keeps references to these fields and writes them while parsing, after this setup has
      // returned. The shared pointer in the returned runner keeps them alive until then.
      auto a = std::make_shared<BotArgs>();
      cmd.add_option("--levels", a->levels, "Levels to play, as A-B (default 1-10)");
      cmd.add_option("--attempts", a->attempts,
                     "Attempts per level (default 10); in calibration, playouts per variant and "
                     "policy (default 200)");
      cmd.add_option("--max-attempts", a->maxAttempts,
                     "Retries of a lost level before the bot moves on (default 3)");
      cmd.add_flag("--continue-on-lose", a->continueOnLose,
                   "Buy a continue after a loss instead of restarting");
      cmd.add_option("--policy", a->policy, "Tile choice: best or random (default best)");
      cmd.add_option("--jobs,--threads", a->threads,
                     "Worker processes (threads in calibration); 0: all cores");
      cmd.add_option("--report", a->report, "Write the HTML report here");
      cmd.add_option("--coins", a->coins, "Coins of every fresh visit of a level (default 300)");
      cmd.add_option("--frame", a->frameSeconds,
                     "Virtual seconds of one headless frame (default 0.05)");
      cmd.add_flag("--quiet", a->quiet, "No progress on the terminal");
      cmd.add_option("--seed", a->seed, "Seed of the deals and random moves");
      cmd.add_option("--plan", a->plan,
                     "Level plan: the targets of the report; without --levels, calibrate "
                     "against it");
      cmd.add_option("--level-dir", a->levelDir,
                     "Calibration: folder with Data (or the Data folder); default the content");
      cmd.add_option("--count", a->count, "Calibration: only the first N levels");
      cmd.add_option("--table", a->out, "Calibration: also write the table (Markdown) here");
      cmd.add_flag("--model", a->model,
                   "Calibration: play on the fast stage model instead of the game's board "
                   "classes");
      return [a, &global]() { return RunBot(*a, global); };
    }};

}  // namespace

}  // namespace triptych::app
