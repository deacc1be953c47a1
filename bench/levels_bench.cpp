// Speed of the level tools: generating levels from the shipped plan, solving stages,
// bot playouts and validating a level.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/levelgen/board_model.h"
#include "core/levelgen/bot_playout.h"
#include "core/levelgen/face_deal.h"
#include "core/levelgen/level_generator.h"
#include "core/levelgen/level_plan.h"
#include "core/levelgen/level_validator.h"
#include "core/levelgen/stage_solver.h"
#include "formats/format.h"

namespace {

using namespace triptych;
using namespace triptych::levelgen;

// The plan is read and parsed on the first call and kept for the life of the process; later calls
// only return the reference.
const LevelPlan& Plan() {
  static const LevelPlan plan = [] {
    std::ifstream in(std::string(TRIPTYCH_SOURCE_DIR) + "/assets/levels/plan.json");
    std::stringstream text;
    text << in.rdbuf();
    LevelPlan p;
    ParseLevelPlan(text.str(), p, nullptr);
    return p;
  }();
  return plan;
}

// A few levels from each band, generated once.
const std::vector<GeneratedLevel>& Sample() {
  static const std::vector<GeneratedLevel> levels = [] {
    std::vector<GeneratedLevel> out;
    for (int n : {12, 30, 95, 150, 240, 300, 420, 500}) out.push_back(GenerateLevel(Plan(), n));
    return out;
  }();
  return levels;
}

// The largest stage of the baked level files, or of the sample when nothing is baked.
const FullInfo& LargestStage() {
  static const FullInfo largest = [] {
    std::vector<ExportInfo> levels;
    // The files are taken in number order and the first gap ends the search: with 1, 2, 3 and 5
    // present, 5 is never opened. A file that opens but does not decode is skipped, and the search
    // goes on.
    for (int n = 1;; ++n) {
      std::ifstream in(std::string(TRIPTYCH_LEVELS) + "/Data/base" + std::to_string(n) + ".level",
                       std::ios::binary);
      if (!in) break;
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
      ExportInfo info;
      if (Format::TryFromByteArray<ExportInfo>(bytes, info)) levels.push_back(std::move(info));
    }
    if (levels.empty()) {
      for (const GeneratedLevel& g : Sample()) levels.push_back(g.info);
    }
    FullInfo best;
    for (const ExportInfo& e : levels) {
      for (const FinalInfo& v : e.FinalInfos) {
        for (const FullInfo& s : v.finalInfo) {
          // Starts from an empty stage and replaces it only for a strictly higher count, so the
          // first of equals wins: with 90, 120 and 120 tiles the second stage is kept.
          if (TileCount(s) > TileCount(best)) best = s;
        }
      }
    }
    return best;
  }();
  return largest;
}

// The level number rises from 100 with each iteration, so the result is an average over different
// levels, and how many of them it covers depends on the iteration count.
void BM_GenerateLevel(benchmark::State& state) {
  int n = 100;
  for (auto _ : state) benchmark::DoNotOptimize(GenerateLevel(Plan(), n++));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);

// The layout depends only on the stage and is built once before the timing. Each iteration deals
// new faces and makes a new model, so the time covers deal, model and solver together. The fixed
// seed makes the sequence of deals start the same way in each run.
void BM_SolveLargestStage(benchmark::State& state) {
  BoardLayout layout;
  BuildLayout(LargestStage(), layout);
  Rng rng(1);
  for (auto _ : state) {
    const BoardModel model = MakeModel(layout, DealStage(LargestStage(), layout, rng));
    benchmark::DoNotOptimize(SolveStage(model));
  }
  state.counters["tiles"] = layout.Size();
}
BENCHMARK(BM_SolveLargestStage)->Unit(benchmark::kMicrosecond);

// Deals as the solver benchmark does, but one generator is passed to both the deal and the
// playout, so its state carries on from one iteration into the next.
void BM_BestTilePlayout(benchmark::State& state) {
  BoardLayout layout;
  BuildLayout(LargestStage(), layout);
  Rng rng(2);
  for (auto _ : state) {
    const BoardModel model = MakeModel(layout, DealStage(LargestStage(), layout, rng));
    benchmark::DoNotOptimize(PlayStage(model, MovePolicy::BestTile, rng));
  }
}
BENCHMARK(BM_BestTilePlayout)->Unit(benchmark::kMicrosecond);

// Walks the sample in a circle: with its eight levels, iterations 0 to 7 take each one once and
// iteration 8 starts again with level 12. The options are the same for each check, so the levels
// alone make the iterations differ.
void BM_ValidateLevel(benchmark::State& state) {
  ValidateOptions o;
  o.deals = 200;
  o.threads = 1;
  std::size_t i = 0;
  for (auto _ : state) {
    const GeneratedLevel& g = Sample()[i++ % Sample().size()];
    benchmark::DoNotOptimize(CheckLevel(g.number, g.info, o));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidateLevel)->Unit(benchmark::kMillisecond);

}  // namespace
