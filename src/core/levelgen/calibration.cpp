// Calibration runs of the shipped levels with the auto-player's policies.

#include "core/levelgen/calibration.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/levelgen/board_model.h"
#include "core/levelgen/board_playout.h"
#include "core/levelgen/job_pool.h"
#include "core/levelgen/level_generator.h"
#include "core/levelgen/rng.h"

namespace triptych::levelgen {

const char* DifficultyName(LevelDifficulty d) {
  switch (d) {
    case LevelDifficulty::EASY:
      return "EASY";
    case LevelDifficulty::MIDDLE:
      return "MIDDLE";
    case LevelDifficulty::HARD:
      return "HARD";
  }
  // Reached only by a value outside the three cases, such as one cast from a map key, so a row
  // label never comes from a null pointer.
  return "?";
}

std::vector<LevelRates> Calibrate(const LevelPlan& plan, const std::vector<ExportInfo>& levels,
                                  const CalibrateOptions& o) {
  // Sized before the jobs start: each job writes only its own element, so the threads need no lock
  // and the vector never moves under them. The results come out in level order whichever job ends
  // first.
  std::vector<LevelRates> out(levels.size());
  // Each board keeps its state in its own level context, on its own random source: boards
  // play on every thread, and each level's numbers depend only on its seeds.
  RunJobs(static_cast<int>(levels.size()), o.threads, [&](int level) {
    const auto i = static_cast<std::size_t>(level);
    LevelRates& r = out[i];
    r.level = static_cast<int>(i) + 1;
    r.difficulty = DifficultyOf(r.level);
    r.target = TargetRate(plan, r.level);
    // The tile count sums all stages of the first variant. A level without variants keeps 0 tiles
    // and an empty variant list.
    if (!levels[i].FinalInfos.empty()) {
      for (const FullInfo& s : levels[i].FinalInfos[0].finalInfo) r.tiles += TileCount(s);
    }
    for (std::size_t v = 0; v < levels[i].FinalInfos.size(); ++v) {
      // Mixing in the level number and then the variant index ties the seed to the board, not to
      // the thread or run order. The offsets +1 and +2 below give the random and thinking players
      // seeds of their own.
      const std::uint64_t seed = Rng::Mix(Rng::Mix(o.seed, i + 1), v);
      if (o.onBoard) {
        const int vi = static_cast<int>(v);
        r.variants.push_back(
            {BoardWinRate(levels[i], r.level, vi, MovePolicy::BestTile, o.attempts, seed),
             BoardWinRate(levels[i], r.level, vi, MovePolicy::Random, o.attempts, seed + 1)});
      } else {
        r.variants.push_back(
            {EstimateWinRate(levels[i].FinalInfos[v], o.attempts, seed, Player::BestTile),
             EstimateWinRate(levels[i].FinalInfos[v], o.attempts, seed + 1, Player::Random)});
      }
      // The thinking player plays the stage model only (it reads the board as a person).
      r.variants.back().thinking =
          EstimateWinRate(levels[i].FinalInfos[v], o.attempts, seed + 2, Player::Thinking);
    }
  });
  return out;
}

namespace {

// Rounds a share to whole percent: 0.847 gives "85%".
std::string Pct(double v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.0f%%", v * 100);
  return buf;
}

// Running totals behind one table row. The lowest tile count starts at 1 << 30 so that the first
// level added replaces it.
struct Sum {
  int n = 0;
  double target = 0;
  int tilesLo = 1 << 30, tilesHi = 0;
  long long tiles = 0;
  std::vector<double> best, random, thinking;
  std::vector<int> count;
  void Add(const LevelRates& r) {
    ++n;
    target += r.target;
    tiles += r.tiles;
    tilesLo = std::min(tilesLo, r.tiles);
    tilesHi = std::max(tilesHi, r.tiles);
    for (std::size_t v = 0; v < r.variants.size(); ++v) {
      // The four vectors grow together, and each variant has its own count because levels differ
      // in how many they have. After a level with one variant and a level with three, count is {2,
      // 1, 1}, so the v1 mean divides by 1, not 2.
      if (best.size() <= v) {
        best.push_back(0);
        random.push_back(0);
        thinking.push_back(0);
        count.push_back(0);
      }
      best[v] += r.variants[v].best;
      random[v] += r.variants[v].random;
      thinking[v] += r.variants[v].thinking;
      ++count[v];
    }
  }
  // The cells after the head must keep the order of kRateColumns. An index below the vector's size
  // has a count of at least 1, so the divisions are defined; variants no level has print "-". The
  // mean tile count is an integer division and drops the fraction.
  std::string Row(const std::string& head, bool withTiles) const {
    std::string row = "| " + head + " | " + std::to_string(n) + " |";
    if (withTiles) {
      row += " " + std::to_string(tilesLo) + " / " + std::to_string(tiles / std::max(1, n)) +
             " / " + std::to_string(tilesHi) + " |";
    }
    row += " " + Pct(target / std::max(1, n)) + " |";
    for (const std::vector<double>* rates : {&thinking, &best}) {
      for (std::size_t v = 0; v < 3; ++v) {
        row += v < rates->size() ? " " + Pct((*rates)[v] / count[v]) + " |" : " - |";
      }
    }
    row += best.empty() ? " - |" : " " + Pct(random[0] / count[0]) + " |";
    return row + "\n";
  }
};

const char* const kRateColumns =
    " target v0 | thinking v0 | thinking v1 | thinking v2 | best v0 | best v1 | best v2 | "
    "random v0 |\n";

}  // namespace

std::string CalibrationTable(const LevelPlan& plan, const std::vector<LevelRates>& rates) {
  std::string out;
  out += std::string("| band / difficulty | levels | tiles (v0: least / mean / most) |") +
         kRateColumns;
  out += "|---|---|---|---|---|---|---|---|---|---|---|\n";
  std::map<int, Sum> all;
  for (const BandPlan& band : plan.bands) {
    std::map<int, Sum> sums;
    for (const LevelRates& r : rates) {
      // Both ends of a band are inclusive. A level outside every band is in no row, not even the
      // "all" rows.
      if (r.level < band.from || r.level > band.to) continue;
      sums[static_cast<int>(r.difficulty)].Add(r);
      all[static_cast<int>(r.difficulty)].Add(r);
    }
    for (const auto& [d, s] : sums) {
      out += s.Row(std::to_string(band.from) + "-" + std::to_string(band.to) + " " + band.name +
                       " / " + DifficultyName(static_cast<LevelDifficulty>(d)),
                   true);
    }
  }
  for (const auto& [d, s] : all) {
    out += s.Row(std::string("all / ") + DifficultyName(static_cast<LevelDifficulty>(d)), true);
  }
  int notKinder = 0, withVariants = 0;
  std::string which;
  for (const LevelRates& r : rates) {
    if (r.variants.size() > 1) ++withVariants;
    for (std::size_t v = 1; v < r.variants.size(); ++v) {
      const double before = r.variants[v - 1].thinking, now = r.variants[v].thinking;
      // A drop from a perfect rate is not counted: 100% then 97% passes, 60% then 55% is listed.
      // The break below counts a level once, at its first drop.
      if (now < before && before < 1.0) {
        ++notKinder;
        which += " " + std::to_string(r.level) + " (v" + std::to_string(v - 1) + " " + Pct(before) +
                 ", v" + std::to_string(v) + " " + Pct(now) + ")";
        break;
      }
    }
  }
  out += "\nLevels with several variants: " + std::to_string(withVariants) +
         "; of them with a later variant the thinking player won less often than the one before: " +
         std::to_string(notKinder) + (which.empty() ? "" : ":" + which) + ".\n";
  out += std::string("\n| level | difficulty |") + kRateColumns;
  out += "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelRates& r : rates) {
    // Stopping here relies on the rates being in ascending level order, as Calibrate returns them.
    if (r.level > 40) break;
    Sum s;
    s.Add(r);
    std::string row = s.Row(std::to_string(r.level), false);
    // A sum of one level prints " | 1 | " as its level count, and those 7 characters become the
    // difficulty. The row starts with "|" and no space before it, so level 1's own number does not
    // match.
    row.replace(row.find(" | 1 | "), 7, std::string(" | ") + DifficultyName(r.difficulty) + " | ");
    out += row;
  }
  return out;
}

}  // namespace triptych::levelgen
