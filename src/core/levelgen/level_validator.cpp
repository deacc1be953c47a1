// The level validator: data limits, lesson limits and fairness of every stage.

#include "core/levelgen/level_validator.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/level_files.h"
#include "core/levelgen/board_model.h"
#include "core/levelgen/face_deal.h"
#include "core/levelgen/job_pool.h"
#include "core/levelgen/lesson_limits.h"
#include "core/levelgen/rng.h"
#include "core/levelgen/stage_solver.h"
#include "formats/format.h"
#include "platform/io/file_io.h"

namespace triptych::levelgen {

namespace {

namespace fs = std::filesystem;

// A negative colour or index fails as well as one past the end, so colours must lie in 0 to
// kFaceColours - 1 and indices in 0 to kFaceSetSize - 1.
bool FaceInSet(FaceValue f) {
  const int c = static_cast<int>(f.color);
  return c >= 0 && c < kFaceColours && f.index >= 0 && f.index < kFaceSetSize;
}

// Numbers are the zero-based positions in the records, so the first stage of the first variant
// reads "variant 0 stage 0: ".
std::string Where(int variant, int stage) {
  return "variant " + std::to_string(variant) + " stage " + std::to_string(stage) + ": ";
}

// Record-level limits of one stage; false when the stage cannot even be modelled.
bool CheckRecords(const FullInfo& s, const std::string& where, std::vector<std::string>& errors) {
  // The error list is shared by the whole level, so success is judged by whether it grew here, not
  // by whether it is empty.
  const std::size_t before = errors.size();
  // Only 0 and 2 get past this check, which lets CheckFairness treat everything that is not 2 as
  // dealt from a colour list.
  if (s.cardsType != 0 && s.cardsType != 2)
    errors.push_back(where + "cardsType " + std::to_string(s.cardsType) + " is not dealt");
  if (s.map.width < 1 || s.map.height < 1) errors.push_back(where + "empty grid");
  if (s.map.maxRow < 1) errors.push_back(where + "tray without slots");
  if (s.cards.empty()) errors.push_back(where + "no tiles (the stage could never be cleared)");
  for (std::size_t i = 0; i < s.cards.size(); ++i) {
    const CardInfo& c = s.cards[i];
    const std::string rec = where + "record " + std::to_string(i) + ": ";
    if (c.Xpos < 0 || c.Ypos < 0 || c.Xpos >= s.map.width || c.Ypos >= s.map.height) {
      errors.push_back(rec + "position outside the grid");
    }
    if (c.count < 0) errors.push_back(rec + "negative count");
    if (static_cast<int>(c.type) < 0 || static_cast<int>(c.type) > 4)
      errors.push_back(rec + "unknown type");
    if (c.cardColor.size() != c.colorNum.size())
      errors.push_back(rec + "colour and number lists differ in length");
    // An empty colour list is accepted, and so is one longer than the stack. A stack of 3 with 2
    // colours is rejected.
    if (c.count >= 2 && !c.cardColor.empty() && static_cast<int>(c.cardColor.size()) < c.count) {
      errors.push_back(rec + "stack lists shorter than the stack");
    }
  }
  const int tiles = TileCount(s);
  if (tiles > kMaxModelTiles)
    errors.push_back(where + "more than " + std::to_string(kMaxModelTiles) + " tiles");
  if (s.cardsType == 0) {
    long long sum = 0;  // amounts come from the file: summed wide
    for (const CardAmount& a : s.cardColors) {
      if (a.amount <= 0) continue;
      sum += a.amount;
      // Testing the highest index covers the lower ones too: an amount of 5 tests index 4. Entries
      // of zero or less were skipped above, so the index cannot be negative here.
      if (!FaceInSet({a.card, a.amount - 1})) {
        errors.push_back(where + "colour list entry reaches past the face set");
      }
    }
    if (sum == 0)
      errors.push_back(where + "colour list without faces");
    else if (static_cast<long long>(tiles) != 3 * sum) {
      // Each listed face needs three tiles to form a triple. Amounts 3 and 2 give a sum of 5, so
      // the stage must have exactly 15 tiles.
      errors.push_back(where + std::to_string(tiles) + " tiles for a colour list of " +
                       std::to_string(sum) + " faces (needs " + std::to_string(3 * sum) + ")");
    }
  }
  return errors.size() == before;
}

// Stops at the first bad face, so a stage adds at most one such error. That one error is enough
// for CheckLevel to skip the fairness solving.
void CheckFixedFaces(const FullInfo& s, const BoardLayout& layout, const std::string& where,
                     std::vector<std::string>& errors) {
  const std::vector<FaceValue> faces = FixedFaces(s, layout);
  for (const FaceValue& f : faces) {
    if (!FaceInSet(f)) {
      errors.push_back(where + "a tile without a face of the face sets");
      return;
    }
  }
}

// Solves the stage once per sampled deal and compares the winnable share with what the level
// needs. It expects a stage that has passed the record, layout and lesson shape checks. Failures
// go into errors, while the returned figures are filled in either way.
StageCheck CheckFairness(const FullInfo& s, const BoardLayout& layout, Lesson lesson, int level,
                         const ValidateOptions& o, Rng& rng, const std::string& where,
                         std::vector<std::string>& errors) {
  StageCheck sc;
  sc.cardsType = s.cardsType;
  sc.tiles = layout.Size();
  const auto start = std::chrono::steady_clock::now();
  // Without a shuffle every round would solve the same board, so a single solve settles it. A
  // fixed-face stage that may shuffle is sampled like a dealt one.
  const bool fixed = s.cardsType == 2 && s.shuffleProbability <= 0;
  // At least one deal is solved even when the option is zero or negative, which also keeps the
  // division for the share below from dividing by zero.
  const int deals = fixed ? 1 : std::max(1, o.deals);
  bool lessonBroken = false;
  bool storedWon = false;  // a fixed-face stage's faces as stored (deal 0)
  for (int d = 0; d < deals; ++d) {
    std::vector<FaceValue> faces =
        s.cardsType == 2 ? FixedFaces(s, layout) : DealStage(s, layout, rng);
    // Deal 0 keeps the stored faces, and storedWon depends on that. Later deals each shuffle a new
    // copy of the stored faces.
    if (s.cardsType == 2 && d > 0) faces = Reshuffle(std::move(faces), rng);
    const BoardModel model = MakeModel(layout, faces);
    const auto solveStart = std::chrono::steady_clock::now();
    const SolveResult r = SolveStage(model, o.budget);
    sc.slowestSolve = std::max(
        sc.slowestSolve,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - solveStart).count());
    sc.maxNodes = std::max(sc.maxNodes, r.nodes);
    ++sc.deals;
    // Every deal is tested against the lesson, but only the first break is reported, so 200 bad
    // deals do not produce 200 messages.
    const std::vector<std::string> lessonErrors = CheckLessonDeal(lesson, model);
    if (!lessonErrors.empty() && !lessonBroken) {
      errors.push_back(where + lessonErrors.front());
      lessonBroken = true;
    }
    // Undecided counts as not winnable, so too small a budget lowers the share even on boards that
    // have a solution.
    if (r.outcome == SolveOutcome::Won) ++sc.winnable;
    if (d == 0) storedWon = r.outcome == SolveOutcome::Won;
  }
  sc.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sc.share = static_cast<double>(sc.winnable) / sc.deals;
  // With the default options, level 10 needs all 200 of 200 deals, while level 11 needs 196, since
  // 196 / 200 is 0.98. The small tolerance in the comparison below absorbs rounding.
  const double need = level <= o.strictUpTo ? 1.0 : o.minShare;
  // A reshuffle happens only now and then: the stored faces must win whatever the others do.
  if (s.cardsType == 2 && !storedWon) {
    errors.push_back(where + "cannot be won without boosters");
  } else if (sc.share + 1e-9 < need) {
    errors.push_back(where + "winnable on " + std::to_string(sc.winnable) + " of " +
                     std::to_string(sc.deals) + " deals");
  }
  return sc;
}

}  // namespace

// Gives 1.0 when no stage was solved, as when broken data stopped them all, so read it together
// with Ok().
double LevelCheck::LowestShare() const {
  double low = 1.0;
  for (const StageCheck& s : stages) low = std::min(low, s.share);
  return low;
}

// Runs the checks of each stage from cheap to costly, and a stage that fails one step skips those
// that depend on it. The other stages are still checked, so one run reports as much as it can.
LevelCheck CheckLevel(int level, const ExportInfo& info, const ValidateOptions& o) {
  LevelCheck out;
  out.level = level;
  if (info.FinalInfos.empty()) out.errors.push_back("no variants");
  const Lesson lesson = LessonOf(level);
  // Seeding from the level number makes a level's deals independent of the thread and order it is
  // checked in. Within the level one stream is shared, so the draws of an earlier stage shift
  // those of later ones.
  Rng rng(Rng::Mix(o.seed, static_cast<std::uint64_t>(level)));
  for (std::size_t v = 0; v < info.FinalInfos.size(); ++v) {
    const FinalInfo& fi = info.FinalInfos[v];
    if (fi.finalInfo.empty()) out.errors.push_back("variant " + std::to_string(v) + ": no stages");
    if (fi.attempts < 0)
      out.errors.push_back("variant " + std::to_string(v) + ": negative attempts");
    for (std::size_t i = 0; i < fi.finalInfo.size(); ++i) {
      const FullInfo& s = fi.finalInfo[i];
      const std::string where = Where(static_cast<int>(v), static_cast<int>(i));
      const std::size_t before = out.errors.size();
      if (!CheckRecords(s, where, out.errors)) continue;
      BoardLayout layout;
      std::string why;
      if (!BuildLayout(s, layout, &why)) {
        out.errors.push_back(where + why);
        continue;
      }
      if (s.cardsType == 2) CheckFixedFaces(s, layout, where, out.errors);
      // Only the first stage of each variant has to keep the lesson; later stages are held to the
      // general rules alone.
      const Lesson here = i == 0 ? lesson : Lesson::None;
      for (const std::string& e : CheckLessonShape(here, s, layout))
        out.errors.push_back(where + e);
      if (out.errors.size() != before) continue;  // fairness means little on broken data
      StageCheck sc = CheckFairness(s, layout, here, level, o, rng, where, out.errors);
      sc.variant = static_cast<int>(v);
      sc.stage = static_cast<int>(i);
      // A stage that fails on fairness is still recorded, so its share shows up in LowestShare.
      out.stages.push_back(sc);
    }
  }
  return out;
}

// Bytes that do not decode become a level with one error and no stages, so the caller handles them
// like any other failed level.
LevelCheck CheckLevelBytes(int level, const std::vector<std::uint8_t>& bytes,
                           const ValidateOptions& o) {
  ExportInfo info;
  std::string error;
  if (!Format::TryFromByteArray<ExportInfo>(bytes, info, &error)) {
    LevelCheck out;
    out.level = level;
    out.errors.push_back("does not decode: " + error);
    return out;
  }
  return CheckLevel(level, info, o);
}

bool SetCheck::Ok() const {
  if (!errors.empty()) return false;
  // With no levels this is true, so an empty set fails only through the set errors tested above.
  return std::all_of(levels.begin(), levels.end(), [](const LevelCheck& l) { return l.Ok(); });
}

double SetCheck::LowestShare() const {
  double low = 1.0;
  for (const LevelCheck& l : levels) low = std::min(low, l.LowestShare());
  return low;
}

SetCheck CheckDirectory(const std::string& root, const ValidateOptions& o) {
  SetCheck out;
  LevelFiles::Set set = LevelFiles::ReadAll(LevelFiles::DataOf(root));
  // The Version folder is looked up beside the Data folder that was actually resolved, so it is
  // found whether root is the parent or Data itself.
  const fs::path version = set.data.parent_path() / "Version" / "version.json";
  out.errors = set.errors;
  if (set.files.empty()) return out;
  const int count = static_cast<int>(set.files.size());
  for (const LevelFiles::File& f : set.files) {
    // For loose files a read error is listed here and again at its level below; for a pack it
    // appears only at the level.
    if (!f.error.empty() && !set.packed) out.errors.push_back(f.error);
  }
  if (engine::FileRead vf = engine::ReadFile(version); !vf) {
    out.errors.push_back(vf.error);
  } else {
    // Parsing and the lookup of "version" throw on bad input. Catching that here turns it into a
    // set error, and the levels are still checked.
    try {
      const auto j = nlohmann::json::parse(vf.bytes);
      const auto& arr = j.at("version");
      if (!arr.is_array() || static_cast<int>(arr.size()) != count) {
        out.errors.push_back("version.json lists " + std::to_string(arr.size()) +
                             " files, Data holds " + std::to_string(count));
      }
      for (const auto& v : arr) {
        if (!v.is_number_integer())
          out.errors.push_back("version.json holds a version that is not an integer");
      }
    } catch (const std::exception& e) {
      out.errors.push_back(std::string("version.json: ") + e.what());
    }
  }
  // Sized before the jobs start, so each job writes only its own element and the vector never
  // reallocates under them.
  out.levels.resize(count);
  RunJobs(count, o.threads, [&](int i) {
    const LevelFiles::File& file = set.files[static_cast<std::size_t>(i)];
    if (!file.error.empty()) {
      out.levels[i].level = i + 1;
      out.levels[i].errors.push_back(file.error);
      return;
    }
    // File order gives the level number: index 0 is level 1.
    out.levels[i] = CheckLevelBytes(i + 1, file.bytes, o);
  });
  return out;
}

}  // namespace triptych::levelgen
