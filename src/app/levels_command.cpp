// `triptych levels`: generate the shipped level files from the plan, solve one stage,
// validate a folder of level files, publish them as a cloud folder.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/command_registry.h"
#include "app/global_options.h"
#include "app/level_folder.h"
#include "core/level_files.h"
#include "core/levelgen/board_model.h"
#include "core/levelgen/board_preview.h"
#include "core/levelgen/choice_record.h"
#include "core/levelgen/face_deal.h"
#include "core/levelgen/level_generator.h"
#include "core/levelgen/level_plan.h"
#include "core/levelgen/level_validator.h"
#include "core/levelgen/player_check.h"
#include "core/levelgen/rng.h"
#include "core/levelgen/stage_solver.h"
#include "formats/format.h"
#include "platform/io/file_io.h"
#include "platform/io/pack_writer.h"
#include "platform/log.h"
#include "startup/cloud_publisher.h"

namespace triptych::app {

namespace {

namespace fs = std::filesystem;
using namespace triptych::levelgen;

// Holds the tools that make, check and publish level files, one run function for each sub-command,
// with options parsed into a struct of its own. The registrar builds the nested sub-commands and
// returns a runner that looks up which of them was parsed and calls its run function, whose result
// is the exit code. Files are read and written through the two small helpers, which log the reason
// of a failure; the callers add which step it stopped. Generating is the longest path: plan,
// optional calibration record, levels, version list, then the optional pack and report.
double Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The whole file as text; a folder, pipe, device or oversized file is refused with the
// reason in the log.
bool ReadFile(const fs::path& path, std::string& out) {
  engine::FileRead read = engine::ReadFile(path);
  if (!read) {
    engine::log::Warning("levels: " + read.error);
    return false;
  }
  out = read.Text();
  return true;
}

// Writes through the atomic writer, so a broken run never leaves half a file.
bool WriteFile(const fs::path& path, const void* data, std::size_t size) {
  std::string error;
  if (engine::WriteFileAtomic(path, {static_cast<const std::uint8_t*>(data), size}, &error))
    return true;
  engine::log::Warning("levels: " + error);
  return false;
}

// Zero and empty mean "not asked for": seed 0 keeps the seed of the plan, count 0 keeps its number
// of levels, and an empty `choices`, `writeChoices`, `pack` or `report` skips that step.
struct GenerateArgs {
  std::string plan;
  std::string out;
  unsigned long long seed = 0;
  int count = 0;
  int threads = 0;
  std::string report;
  std::string choices;       // calibration record to rebuild from
  std::string writeChoices;  // where to write the choices made
  std::string pack;          // also pack the level files into this file
};

// Every level file into one pack at `path`. Loose level files beside the pack (an older
// content folder) are removed: a folder is read from its pack, and they would only ship
// twice.
bool WritePack(const fs::path& path, const std::vector<std::vector<std::uint8_t>>& files) {
  engine::PackWriter pack;
  std::string error;
  // The place in `files` decides the name in the pack: index 0 is stored as level 1. The caller
  // must pass the levels in order and without gaps.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!pack.Add(LevelFiles::FileName(static_cast<int>(i) + 1), files[i], &error)) {
      engine::log::Warning("levels generate: " + error);
      return false;
    }
  }
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (!pack.Finish(path, &error)) {
    engine::log::Warning("levels generate: " + error);
    return false;
  }
  // Loose files go only after Finish has succeeded, so a pack that could not be written leaves
  // them in place. The test takes names that start with "base" and end in ".level", whatever
  // stands between.
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("base", 0) == 0 && entry.path().extension() == ".level")
      fs::remove(entry.path(), ec);
  }
  return true;
}

int RunGenerate(const GenerateArgs& a) {
  std::string text, error;
  LevelPlan plan;
  if (!ReadFile(a.plan, text)) {
    engine::log::Warning("levels generate: cannot read the plan " + a.plan);
    return 1;
  }
  if (!ParseLevelPlan(text, plan, &error)) {
    engine::log::Warning("levels generate: bad plan " + a.plan + ": " + error);
    return 1;
  }
  if (a.seed != 0) plan.seed = a.seed;
  // The count can only shorten the plan: with a plan of 500 levels, 20 gives 20 and 900 still
  // gives 500.
  if (a.count > 0) plan.levels = std::min(plan.levels, a.count);
  const fs::path data = fs::path(a.out) / "Data";
  const fs::path version = fs::path(a.out) / "Version";
  std::error_code ec;
  fs::create_directories(data, ec);
  fs::create_directories(version, ec);
  if (ec) {
    engine::log::Warning("levels generate: cannot create " + data.string() + ": " + ec.message());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  GenerateOptions options;
  options.threads = a.threads;
  std::vector<LevelChoice> choices;
  // The calibration record is a shortcut, not a requirement. If it cannot be read or parsed, the
  // run goes on with an empty list and the levels are measured afresh. The options hold a pointer
  // to the local vector, which therefore has to outlive GenerateAll.
  if (!a.choices.empty()) {
    if (!ReadFile(a.choices, text)) {
      engine::log::Warning("levels generate: no calibration record " + a.choices +
                           ": every level is measured afresh");
    } else if (!ParseChoiceRecord(text, choices, &error)) {
      engine::log::Warning("levels generate: bad calibration record " + a.choices + ": " + error +
                           ": every level is measured afresh");
      // A parse that fails midway may leave entries behind; clearing them keeps half a record from
      // being used.
      choices.clear();
    }
    options.choices = &choices;
  }
  const std::vector<GeneratedLevel> levels = GenerateAll(plan, options);
  // Taken before anything is written, so the levels per second printed at the end cover reading
  // the record and generating, not the disk writes.
  const double seconds = Since(start);
  int recalibrated = 0;
  for (const GeneratedLevel& g : levels) recalibrated += g.recalibrated;
  if (!a.choices.empty() && recalibrated > 0) {
    engine::log::Info("levels generate: " + std::to_string(recalibrated) +
                      " levels measured afresh (no record, a record made for another plan, or "
                      "a recorded board that failed the fairness sample); `levels generate "
                      "--write-choices` renews the record");
  }
  // Written before the levels are checked and saved, so the measured choices are kept even when a
  // later step stops the run.
  if (!a.writeChoices.empty()) {
    const std::string r = ChoiceRecordText(levels);
    if (!WriteFile(a.writeChoices, r.data(), r.size())) {
      engine::log::Warning("levels generate: cannot write the calibration record " +
                           a.writeChoices);
      return 1;
    }
  }
  nlohmann::json versions = nlohmann::json::array();
  nlohmann::json report = nlohmann::json::array();
  std::vector<std::vector<std::uint8_t>> packed;
  for (const GeneratedLevel& g : levels) {
    // A level without variants is how a failed generation shows. Levels earlier in the list are
    // already on disk by then, but the version list, pack and report are not written by this run.
    if (g.info.FinalInfos.empty()) {
      engine::log::Warning("levels generate: level " + std::to_string(g.number) +
                           " could not be made");
      return 1;
    }
    const std::vector<std::uint8_t> bytes = Format::ToByteArray(g.info);
    if (!WriteFile(data / ("base" + std::to_string(g.number) + ".level"), bytes.data(),
                   bytes.size())) {
      engine::log::Warning("levels generate: cannot write level " + std::to_string(g.number));
      return 1;
    }
    if (!a.pack.empty()) packed.push_back(bytes);
    // One entry per level, all with the version of the plan, so the array is as long as the list
    // of levels and index 0 belongs to level 1.
    versions.push_back(plan.version);
    nlohmann::json vs = nlohmann::json::array();
    // `variants` and `FinalInfos` are parallel lists: entry i of one describes entry i of the
    // other. A change to the generator that reorders or drops entries in just one of them would
    // pair rates with the wrong tiles or index past the end.
    for (std::size_t i = 0; i < g.variants.size(); ++i) {
      const GeneratedVariant& v = g.variants[i];
      nlohmann::json stageTiles = nlohmann::json::array();
      for (const FullInfo& s : g.info.FinalInfos[i].finalInfo) stageTiles.push_back(TileCount(s));
      vs.push_back({{"target", v.target},
                    {"estimate", v.estimate},
                    {"knob", v.knob},
                    {"tiles", stageTiles}});
    }
    report.push_back({{"level", g.number}, {"variants", vs}});
  }
  // Files of an earlier, longer run would be counted as levels by the game: drop them.
  for (const auto& entry : fs::directory_iterator(data, ec)) {
    const std::string name = entry.path().filename().string();
    // The 10 is the length of "base" plus ".level", so a longer name has at least one character
    // between them. "base120.level" has 13 characters, and the 3 from position 4 on give "120".
    if (name.size() > 10 && name.rfind("base", 0) == 0 && entry.path().extension() == ".level") {
      const std::string digits = name.substr(4, name.size() - 10);
      // The digit test comes first because std::stoll throws on text that is not a number. Cutting
      // to nine digits keeps a very long name within range. After a run of 100 levels,
      // "base120.level" is removed and "base100.level" stays.
      if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos &&
          std::stoll(digits.substr(0, 9)) > static_cast<long long>(levels.size())) {
        fs::remove(entry.path(), ec);
      }
    }
  }
  // Comes after the level files because ContentFolder takes an installed folder for content once
  // version.json is there. A first run into a new folder that stops earlier leaves no such mark.
  const std::string vtext = nlohmann::json{{"version", versions}}.dump();
  if (!WriteFile(version / "version.json", vtext.data(), vtext.size())) {
    engine::log::Warning("levels generate: cannot write version.json");
    return 1;
  }
  // Has to follow the loop that removes files of a longer run, and it can undo the loose output:
  // WritePack deletes the loose level files beside the pack. With the pack inside the Data folder
  // just written, only the pack remains there.
  if (!a.pack.empty() && !WritePack(a.pack, packed)) {
    engine::log::Warning("levels generate: cannot write the pack " + a.pack);
    return 1;
  }
  if (!a.report.empty()) {
    const std::string r = report.dump(1);
    if (!WriteFile(a.report, r.data(), r.size())) {
      engine::log::Warning("levels generate: cannot write the report " + a.report);
      return 1;
    }
  }
  // The lower bound on the seconds keeps the rate from dividing by zero when the clock shows no
  // time passed.
  std::printf("generated %zu levels in %.2f s (%.1f levels/s, %d measured afresh) into %s\n",
              levels.size(), seconds, static_cast<double>(levels.size()) / std::max(seconds, 1e-9),
              recalibrated, a.out.c_str());
  return 0;
}

// A variant or stage of -1 means no filter; both count from 0. The budget limits the positions
// visited in each deal, not in the whole run.
struct SolveArgs {
  std::string file;
  int variant = -1;
  int stage = -1;
  int deals = 1;
  unsigned long long seed = 1;
  long long budget = 20'000'000;
};

// Names a tile by its record, with the height added only above 0: record 12 at height 0 is "r12",
// at height 2 it is "r12.2". `t` must be a valid index into the tiles of the same layout the
// solver worked on.
std::string TapText(const BoardLayout& layout, int t) {
  const ModelTile& m = layout.tiles[t];
  std::ostringstream s;
  s << "r" << m.record;
  if (m.height > 0) s << "." << m.height;
  return s.str();
}

// Returns 1 when the file cannot be read or decoded, and 2 when a stage could not be laid out or a
// deal was not shown to be winnable. A script can thus tell a bad file from a bad stage.
int RunSolve(const SolveArgs& a) {
  std::string text;
  if (!ReadFile(a.file, text)) {
    engine::log::Warning("levels solve: cannot read " + a.file);
    return 1;
  }
  ExportInfo info;
  std::string error;
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (!Format::TryFromByteArray<ExportInfo>(bytes, info, &error)) {
    engine::log::Warning("levels solve: " + a.file + " does not decode: " + error);
    return 1;
  }
  // One generator serves all deals and reshuffles of the run; it is not seeded again for each
  // stage.
  Rng rng(a.seed);
  bool allWon = true;
  for (int v = 0; v < static_cast<int>(info.FinalInfos.size()); ++v) {
    if (a.variant >= 0 && v != a.variant) continue;
    const auto& stages = info.FinalInfos[v].finalInfo;
    for (int s = 0; s < static_cast<int>(stages.size()); ++s) {
      if (a.stage >= 0 && s != a.stage) continue;
      BoardLayout layout;
      // A stage that cannot be laid out is reported and counts against the result, but the loop
      // goes on so that one run shows the state of the other stages too.
      if (!BuildLayout(stages[s], layout, &error)) {
        std::printf("variant %d stage %d: %s\n", v, s, error.c_str());
        allWon = false;
        continue;
      }
      // Stored faces that are never reshuffled would give the same board each time, so one deal is
      // enough whatever --deals says. Other stages get the number asked for, at least 1: with
      // --deals 5, a stage of cardsType 2 and shuffleProbability 0 is solved once, and one with a
      // probability above 0 five times.
      const int deals =
          stages[s].cardsType == 2 && stages[s].shuffleProbability == 0 ? 1 : std::max(1, a.deals);
      for (int d = 0; d < deals; ++d) {
        std::vector<FaceValue> faces = stages[s].cardsType == 2 ? FixedFaces(stages[s], layout)
                                                                : DealStage(stages[s], layout, rng);
        // A fixed-face stage that may be reshuffled: the stored faces first, then reshuffles.
        if (stages[s].cardsType == 2 && d > 0) faces = Reshuffle(std::move(faces), rng);
        const BoardModel model = MakeModel(layout, faces);
        const auto start = std::chrono::steady_clock::now();
        const SolveResult r = SolveStage(model, a.budget);
        const double ms = Since(start) * 1000;
        const char* what = r.outcome == SolveOutcome::Won     ? "winnable"
                           : r.outcome == SolveOutcome::NoWin ? "no winning order exists"
                                                              : "undecided (budget spent)";
        std::printf("variant %d stage %d deal %d: %d tiles, %s, %lld positions, %.2f ms\n", v, s, d,
                    layout.Size(), what, static_cast<long long>(r.nodes), ms);
        if (r.outcome == SolveOutcome::Won) {
          std::printf("  taps:");
          for (int t : r.taps) std::printf(" %s", TapText(layout, t).c_str());
          std::printf("\n");
        } else {
          // An undecided deal lands here as well: running out of budget proves nothing about the
          // board, yet it turns the exit code to 2. A larger --budget may still find a win.
          allWon = false;
        }
      }
    }
  }
  return allWon ? 0 : 2;
}

struct PreviewArgs {
  std::string file;
  std::string out;
  int variant = 0;
  int stage = 0;
  unsigned long long seed = 1;
};

// Draws a single stage, so unlike solving it needs one exact variant and stage, both 0 by default.
// The seed matters only for dealt stages; with cardsType 2 the stored faces are drawn.
int RunPreview(const PreviewArgs& a) {
  std::string text, error;
  ExportInfo info;
  if (!ReadFile(a.file, text)) {
    engine::log::Warning("levels preview: cannot read " + a.file);
    return 1;
  }
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (!Format::TryFromByteArray<ExportInfo>(bytes, info, &error)) {
    engine::log::Warning("levels preview: " + a.file + " does not decode: " + error);
    return 1;
  }
  // The order of these tests matters: the variant is checked against the list before it is used as
  // an index to count its stages. Negative numbers are refused first, since the vectors would take
  // them as huge indexes.
  if (a.variant < 0 || a.variant >= static_cast<int>(info.FinalInfos.size()) || a.stage < 0 ||
      a.stage >= static_cast<int>(info.FinalInfos[a.variant].finalInfo.size())) {
    engine::log::Warning("levels preview: no such variant or stage in " + a.file);
    return 1;
  }
  const FullInfo& stage = info.FinalInfos[a.variant].finalInfo[a.stage];
  BoardLayout layout;
  if (!BuildLayout(stage, layout, &error)) {
    engine::log::Warning("levels preview: " + error);
    return 1;
  }
  Rng rng(a.seed);
  const std::vector<FaceValue> faces =
      stage.cardsType == 2 ? FixedFaces(stage, layout) : DealStage(stage, layout, rng);
  const std::string title = fs::path(a.file).filename().string() + "  variant " +
                            std::to_string(a.variant) + "  stage " + std::to_string(a.stage) +
                            "  " + std::to_string(layout.Size()) + " tiles  " +
                            (stage.cardsType == 2 ? "fixed faces" : "dealt");
  const std::string svg = BoardPreviewSvg(stage, layout, faces, title);
  if (!WriteFile(a.out, svg.data(), svg.size())) {
    engine::log::Warning("levels preview: cannot write " + a.out);
    return 1;
  }
  return 0;
}

struct ValidateArgs {
  std::string dir;
  int deals = 200;
  unsigned long long seed = 1;
  int threads = 0;
};

// Prints problems of the set first, then those of each level, then the totals. The exit code comes
// from the set as a whole, so an error outside the single level files can fail the run while the
// count of bad files is 0.
int RunValidate(const ValidateArgs& a) {
  ValidateOptions o;
  o.deals = a.deals;
  o.seed = a.seed;
  o.threads = a.threads;
  const auto start = std::chrono::steady_clock::now();
  const SetCheck set = CheckDirectory(a.dir, o);
  const double seconds = Since(start);
  for (const std::string& e : set.errors) std::printf("set: %s\n", e.c_str());
  int bad = 0;
  double slowest = 0;
  int slowLevel = 0, slowVariant = 0, slowStage = 0;
  for (const LevelCheck& l : set.levels) {
    if (!l.Ok()) ++bad;
    for (const std::string& e : l.errors) std::printf("base%d.level: %s\n", l.level, e.c_str());
    for (const StageCheck& s : l.stages) {
      // A strict comparison keeps the first of equally slow stages. When no stage took measurable
      // time, the names stay at 0 and the line below prints level 0.
      if (s.slowestSolve > slowest) {
        slowest = s.slowestSolve;
        slowLevel = l.level;
        slowVariant = s.variant;
        slowStage = s.stage;
      }
    }
  }
  std::printf(
      "%zu files, %d with problems, lowest winnable share %.1f%%, %d deals per dealt stage, %.2f "
      "s\n",
      set.levels.size(), bad, set.LowestShare() * 100, a.deals, seconds);
  std::printf("slowest solve: level %d variant %d stage %d, %.2f ms\n", slowLevel, slowVariant,
              slowStage, slowest * 1000);
  return set.Ok() ? 0 : 1;
}

struct PublishArgs {
  std::string dir;
  std::string out;
};

// Problems go to standard error and the summary to standard output, which stays empty when
// publishing fails.
int RunPublish(const PublishArgs& a) {
  const CloudPublisher::Report report = CloudPublisher::Publish(a.dir, a.out);
  for (const std::string& problem : report.problems)
    std::fprintf(stderr, "publish: %s\n", problem.c_str());
  if (!report.Ok()) return 1;
  std::printf("published %d level files to %s: %d new or changed\n", report.levels, a.out.c_str(),
              report.changed);
  return 0;
}

struct PlayersArgs {
  std::string dir;
  int maxTiles = 36;
  int deals = 20;
  unsigned long long seed = 1;
};

// Passes a count of 0 to read the whole folder. Levels that do not decode are in the list as empty
// ones, so the early return is only for a folder that gave no level files at all.
int RunPlayers(const PlayersArgs& a) {
  const std::vector<ExportInfo> levels = ReadLevelFolder(a.dir, 0, "levels players");
  if (levels.empty()) return 1;
  PlayerCheckOptions o;
  o.maxTiles = a.maxTiles;
  o.deals = a.deals;
  o.seed = a.seed;
  const auto start = std::chrono::steady_clock::now();
  const PlayerCheck c = CheckPlayers(levels, o);
  // Shares are taken of the winnable deals, not of all deals, so a board that cannot be won does
  // not count against a player. With 400 deals, 200 of them winnable and 150 won, this gives 75%.
  // Without winnable deals it gives 0 and avoids the division.
  const auto pct = [&](int n) { return c.winnable > 0 ? 100.0 * n / c.winnable : 0.0; };
  std::printf(
      "%d stages of at most %d tiles, %d deals, %d winnable; of the winnable deals won by the "
      "thinking player %.1f%%, the best-tile policy %.1f%%, the random policy %.1f%% (%.1f s)\n",
      c.stages, a.maxTiles, c.deals, c.winnable, pct(c.thinking), pct(c.bestTile), pct(c.random),
      Since(start));
  return 0;
}

const CommandRegistrar registrar{
    "levels", "Make and check level files: generate, solve, validate, preview, publish",
    [](CLI::App& cmd, GlobalOptions&) -> CommandRunner {
      // Each struct is shared between the options bound to its fields and the runner below,
      // because parsing fills the fields only after this setup has returned.
      auto gen = std::make_shared<GenerateArgs>();
      auto solve = std::make_shared<SolveArgs>();
      auto val = std::make_shared<ValidateArgs>();
      CLI::App* g = cmd.add_subcommand(
          "generate", "Write Data/base{n}.level and Version/version.json from a plan");
      g->add_option("--plan", gen->plan, "Level plan (JSON)")->required();
      g->add_option("--out", gen->out, "Folder that receives Data and Version")->required();
      g->add_option("--seed", gen->seed, "Seed (0: the plan's)");
      g->add_option("--count", gen->count, "Generate only the first N levels");
      g->add_option("--threads", gen->threads, "Worker threads (0: all cores)");
      g->add_option("--report", gen->report, "Write the aimed and estimated win rates as JSON");
      g->add_option("--choices", gen->choices,
                    "Calibration record: rebuild its chosen boards instead of measuring");
      g->add_option("--write-choices", gen->writeChoices, "Write the calibration record");
      g->add_option("--pack", gen->pack,
                    "Also pack the level files into this file (the content's Data/levels.pack)");
      CLI::App* s = cmd.add_subcommand(
          "solve", "Find a winning order of taps for the stages of a level file");
      s->add_option("file", solve->file, "Level file")->required();
      s->add_option("--variant", solve->variant, "Only this variant");
      s->add_option("--stage", solve->stage, "Only this stage");
      s->add_option("--deals", solve->deals, "Deals to solve for a dealt stage");
      s->add_option("--seed", solve->seed, "Seed of the deals");
      s->add_option("--budget", solve->budget, "Positions to visit before giving up");
      CLI::App* v = cmd.add_subcommand("validate", "Check every level file of a folder");
      v->add_option("dir", val->dir, "Folder with Data and Version (or the Data folder)")
          ->required();
      v->add_option("--deals", val->deals, "Sampled deals per dealt stage");
      v->add_option("--seed", val->seed, "Seed of the deals");
      v->add_option("--threads", val->threads, "Worker threads (0: all cores)");
      auto pre = std::make_shared<PreviewArgs>();
      CLI::App* p = cmd.add_subcommand("preview", "Draw one stage of a level file as SVG");
      p->add_option("file", pre->file, "Level file")->required();
      p->add_option("--out", pre->out, "SVG file to write")->required();
      p->add_option("--variant", pre->variant, "Variant");
      p->add_option("--stage", pre->stage, "Stage");
      p->add_option("--seed", pre->seed, "Seed of the deal");
      auto pub = std::make_shared<PublishArgs>();
      CLI::App* u = cmd.add_subcommand(
          "publish",
          "Lay out level files as a cloud folder, raising the version of each changed file");
      u->add_option("dir", pub->dir, "Folder with Data/base{n}.level (or the Data folder)")
          ->required();
      u->add_option("out", pub->out, "The cloud folder to write (Version/ and Data/)")->required();
      auto pl = std::make_shared<PlayersArgs>();
      CLI::App* w = cmd.add_subcommand(
          "players", "How often each player wins the winnable deals of small stages");
      w->add_option("dir", pl->dir, "Folder with Data (or the Data folder)")->required();
      w->add_option("--max-tiles", pl->maxTiles, "Largest stage used");
      w->add_option("--deals", pl->deals, "Deals per stage");
      w->add_option("--seed", pl->seed, "Seed of the deals and the players");
      // Exactly one sub-command is demanded at parse time, so the runner can test them in any
      // order.
      cmd.require_subcommand(1);
      // The sub-commands are held as plain pointers owned by the CLI11 app, so the runner has to
      // be called while that app still exists. A new sub-command needs its pointer and its
      // arguments in this capture list and a line of its own below; otherwise it parses but ends
      // in the final return of 1.
      return [g, s, v, p, u, w, gen, solve, val, pre, pub, pl]() -> int {
        if (u->parsed()) return RunPublish(*pub);
        if (w->parsed()) return RunPlayers(*pl);
        if (p->parsed()) return RunPreview(*pre);
        if (g->parsed()) return RunGenerate(*gen);
        if (s->parsed()) return RunSolve(*solve);
        if (v->parsed()) return RunValidate(*val);
        return 1;
      };
    }};

}  // namespace

}  // namespace triptych::app
