// The level generator: boards from the plan's bands, faces dealt or fixed by playing a
// tap order forwards, variants aimed at the plan's win rates with the best-tile bot.

#include "core/levelgen/level_generator.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/levelgen/board_shapes.h"
#include "core/levelgen/bot_playout.h"
#include "core/levelgen/face_deal.h"
#include "core/levelgen/job_pool.h"
#include "core/levelgen/lesson_limits.h"
#include "core/levelgen/rng.h"
#include "core/levelgen/stage_solver.h"
#include "core/levelgen/thinking_player.h"

namespace triptych::levelgen {

bool BuildStage(const BandPlan& band, double knob, Lesson lesson, Rng& rng, FullInfo& out);

namespace {

// Positions the solver may visit on one sampled deal before the deal counts as unfair.
constexpr std::int64_t kFairnessBudget = 200'000;
// A later variant must beat the one before by this much to count as kinder.
constexpr double kKinderMargin = 0.08;
// Candidates measured again before one is chosen.
constexpr std::size_t kConfirmed = 3;
// Largest tray a kinder variant may get when nothing else is kinder (a wider tray makes the
// camera draw the tiles smaller).
constexpr int kMaxKindTray = 8;

int Lerp(IntRange r, double t) {
  return r.lo + static_cast<int>(std::lround((r.hi - r.lo) * std::clamp(t, 0.0, 1.0)));
}

std::vector<CardColor> PickColours(int count, bool avoidColorful, Rng& rng) {
  std::vector<CardColor> all;
  for (int c = avoidColorful ? 1 : 0; c < kFaceColours; ++c)
    all.push_back(static_cast<CardColor>(c));
  rng.Shuffle(all);
  all.resize(std::min<std::size_t>(all.size(), static_cast<std::size_t>(std::max(1, count))));
  return all;
}

// Colour list with `faces` distinct faces. The first colour takes as many faces as its list
// holds, so face indices repeat across colours only when a stage has more faces than one
// colour list: indices shared by two colours are what the index-counting auto-player mixes
// up, so this keeps dealt stages as readable as their size allows.
bool FillColourList(FullInfo& stage, int faces, int colours, bool onePerColour, Rng& rng) {
  if (onePerColour) colours = faces;
  colours = std::clamp(colours, (faces + kFaceSetSize - 1) / kFaceSetSize, std::max(1, faces));
  if (colours > kFaceColours || (onePerColour && faces > kFaceColours)) return false;
  std::vector<CardColor> picked = PickColours(colours, false, rng);
  std::vector<int> amounts(colours, onePerColour ? 1 : 0);
  if (!onePerColour) {
    // One face for every colour, then fill the first colour, then the others in turn.
    int left = faces;
    for (int i = 0; i < colours; ++i, --left) amounts[i] = 1;
    for (int i = 0; left > 0; i = (i + 1) % colours) {
      const int room = kFaceSetSize - amounts[i];
      const int add = i == 0 ? std::min(room, left) : std::min({room, left, 1});
      amounts[i] += add;
      left -= add;
    }
  }
  stage.cardColors.clear();
  for (int i = 0; i < colours; ++i) stage.cardColors.push_back({picked[i], amounts[i]});
  stage.uniqCount = faces;
  return true;
}

// A pool of faces whose indices differ as long as there are no more faces than indices.
std::vector<FaceValue> FacePool(int size, bool avoidColorful, Rng& rng) {
  std::vector<int> indices(kFaceSetSize);
  for (int i = 0; i < kFaceSetSize; ++i) indices[i] = i;
  rng.Shuffle(indices);
  std::vector<FaceValue> pool;
  const int first = avoidColorful ? 1 : 0;
  for (int i = 0; static_cast<int>(pool.size()) < size && i < kFaceSetSize * (kFaceColours - first);
       ++i) {
    const FaceValue f{
        static_cast<CardColor>(first + static_cast<int>(rng.Below(kFaceColours - first))),
        indices[i % kFaceSetSize]};
    if (std::find(pool.begin(), pool.end(), f) == pool.end()) pool.push_back(f);
  }
  return pool;
}

// Fixed faces that are winnable by construction: a random tap order is played forwards and
// each tap is given a face so that the tray never fills and every face ends in triples.
// `hold` is how many unmatched tiles the order may keep in the tray, `openNew` how eagerly
// it starts new faces: both make the board harder to read.
bool FillFixedFaces(FullInfo& stage, const BoardLayout& layout, int faces, int hold, double openNew,
                    bool avoidColorful, Rng& rng) {
  const int n = layout.Size();
  if (n % 3 != 0) return false;
  const std::vector<FaceValue> pool =
      FacePool(std::max(hold + 1, std::min(faces, n / 3)), avoidColorful, rng);
  const int capacity = layout.capacity;
  if (capacity < 3) return false;
  // A new face needs room for its pair later: at most capacity - 2 tiles after it. A pair may
  // take the tray to capacity - 1, since the next tap then completes it.
  hold = std::clamp(hold, 1, capacity - 2);
  std::vector<FaceValue> face(n);
  std::vector<int> trayFaces, trayCounts;  // faces in the tray and how many of each (1 or 2)
  std::size_t nextNew = 0;
  TileSet removed;
  int size = 0;
  for (int step = 0; step < n; ++step) {
    std::vector<int> open;
    for (int t = 0; t < n; ++t) {
      if (!removed.Test(t) && layout.OpenAfter(t, removed)) open.push_back(t);
    }
    if (open.empty()) return false;
    const int t = open[rng.Below(open.size())];
    removed.Set(t);
    const int remaining = n - step - 1;
    int need = 0;
    for (int c : trayCounts) need += 3 - c;
    const bool mustComplete = size == capacity - 1;
    const bool canOpen = !mustComplete && size + 1 <= capacity - 2 && remaining >= need + 2;
    const bool wantOpen =
        canOpen && (trayFaces.empty() || (size + 1 <= hold && rng.Chance(openNew)));
    int choice = -1;  // index into trayFaces, -1 for a new face
    if (!wantOpen) {
      std::vector<int> pairs, singles;
      for (int i = 0; i < static_cast<int>(trayFaces.size()); ++i)
        (trayCounts[i] == 2 ? pairs : singles).push_back(i);
      // Over the preferred hold, finish what is in the tray first.
      const bool tidy = mustComplete || size >= hold;
      std::vector<int>& first =
          tidy && !pairs.empty() ? pairs : (rng.Chance(0.5) && !singles.empty() ? singles : pairs);
      std::vector<int>& options = first.empty() ? (pairs.empty() ? singles : pairs) : first;
      if (mustComplete && pairs.empty()) return false;
      if (options.empty()) return false;
      choice = options[rng.Below(options.size())];
    }
    if (choice < 0) {
      FaceValue f;
      do {
        f = pool[nextNew++ % pool.size()];
      } while (pool.size() > trayFaces.size() && std::any_of(trayFaces.begin(), trayFaces.end(),
                                                             [&](int i) { return face[i] == f; }));
      face[t] = f;
      trayFaces.push_back(t);
      trayCounts.push_back(1);
      ++size;
    } else {
      face[t] = face[trayFaces[choice]];
      if (++trayCounts[choice] == 3) {
        trayFaces.erase(trayFaces.begin() + choice);
        trayCounts.erase(trayCounts.begin() + choice);
        size -= 2;
      } else {
        ++size;
      }
    }
  }
  if (size != 0) return false;
  // Faces back onto the records: element n is the n-th tile from the bottom.
  for (CardInfo& c : stage.cards) {
    c.cardColor.assign(std::max(1, c.count), CardColor::NULL_);
    c.colorNum.assign(std::max(1, c.count), 0);
  }
  std::vector<FaceValue> distinct;
  for (int t = 0; t < n; ++t) {
    const ModelTile& mt = layout.tiles[t];
    stage.cards[mt.record].cardColor[mt.height] = face[t].color;
    stage.cards[mt.record].colorNum[mt.height] = face[t].index;
    if (std::find(distinct.begin(), distinct.end(), face[t]) == distinct.end())
      distinct.push_back(face[t]);
  }
  stage.uniqCount = static_cast<int>(distinct.size());
  return true;
}

// The stacks of the return lesson: a few stacks of three, one face each.
FullInfo ReturnLessonStage(const BandPlan& band, Rng& rng) {
  FullInfo s;
  s.cardsType = 2;
  s.map.maxRow = band.maxRow;
  const int stacks = std::clamp(band.stackCount.lo, 2, kReturnLessonMaxPositions);
  const std::vector<CardColor> colours = PickColours(stacks, true, rng);
  for (int i = 0; i < stacks; ++i) {
    CardInfo c;
    c.index = i;
    c.parentIndex = -1;
    c.type = band.stackTypes[rng.Below(band.stackTypes.size())];
    c.count = 3;
    c.Xpos = 3 * (i % 3);
    c.Ypos = 4 * (i / 3);
    const int index = rng.Range(0, kFaceSetSize - 1);
    c.cardColor.assign(3, colours[i]);
    c.colorNum.assign(3, index);
    s.cards.push_back(std::move(c));
  }
  s.map.width = 3 * (std::min(stacks, 3) - 1) + 2;
  s.map.height = 4 * ((stacks - 1) / 3) + 2;
  s.uniqCount = stacks;
  return s;
}

bool DealsAreFair(const FullInfo& stage, const BoardLayout& layout, Lesson lesson, int deals,
                  Rng& rng) {
  const bool random = stage.cardsType != 2 || stage.shuffleProbability > 0;
  const int tries = random ? deals : 1;
  for (int d = 0; d < tries; ++d) {
    std::vector<FaceValue> faces = DealStage(stage, layout, rng);
    if (d == 0 && stage.cardsType == 2 && stage.shuffleProbability > 0)
      faces = FixedFaces(stage, layout);
    const BoardModel model = MakeModel(layout, faces);
    if (!CheckLessonDeal(lesson, model).empty()) return false;
    if (SolveStage(model, kFairnessBudget).outcome != SolveOutcome::Won) return false;
    if (stage.cardsType == 2 && stage.shuffleProbability > 0) {
      const BoardModel shuffled = MakeModel(layout, Reshuffle(faces, rng));
      if (SolveStage(shuffled, kFairnessBudget).outcome != SolveOutcome::Won) return false;
    }
  }
  return true;
}

struct Candidate {
  FinalInfo variant;
  double knob = 0;
  double rate = 0;
  int index = -1;  // number among the variant's candidates
};

bool BuildVariant(const BandPlan& band, double knob, Lesson lesson, Rng& rng, FinalInfo& out) {
  const int stages = Lerp(band.stages, knob);
  out = FinalInfo{};
  for (int i = 0; i < stages; ++i) {
    FullInfo s;
    bool ok = false;
    for (int tries = 0; tries < 20 && !ok; ++tries) ok = BuildStage(band, knob, lesson, rng, s);
    if (!ok) return false;
    out.finalInfo.push_back(std::move(s));
  }
  int tiles = 0;
  for (const FullInfo& s : out.finalInfo) tiles += TileCount(s);
  return tiles >= band.levelTiles.lo && tiles <= band.levelTiles.hi;
}

bool VariantIsFair(const FinalInfo& v, Lesson lesson, int deals, Rng& rng) {
  for (std::size_t i = 0; i < v.finalInfo.size(); ++i) {
    BoardLayout layout;
    if (!BuildLayout(v.finalInfo[i], layout)) return false;
    // Lessons run on the first stage only.
    if (!DealsAreFair(v.finalInfo[i], layout, i == 0 ? lesson : Lesson::None, deals, rng))
      return false;
  }
  return true;
}

// The candidate closest to `target` (above `floor`), checked for fairness in that order.
// The closest few are measured again with more playouts first, so a lucky quick estimate
// does not decide.
const Candidate* Choose(std::vector<Candidate>& cands, double target, double floor,
                        double maxRandom, Lesson lesson, const GenerateOptions& o, Rng& rng) {
  auto byDistance = [&](const Candidate* a, const Candidate* b) {
    return std::abs(a->rate - target) < std::abs(b->rate - target);
  };
  std::vector<Candidate*> order;
  for (Candidate& c : cands) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(), byDistance);
  for (std::size_t i = 0; i < order.size() && i < kConfirmed; ++i) {
    order[i]->rate = EstimateWinRate(order[i]->variant, o.confirmPlayouts, rng.Next());
  }
  std::stable_sort(order.begin(), order.end(), byDistance);
  for (int strict = 1; strict >= 0; --strict) {
    for (Candidate* c : order) {
      if (c->rate < floor) continue;
      // Boards a random tapper clears too often are passed over while others remain.
      if (strict && EstimateWinRate(c->variant, o.playouts, rng.Next(), Player::Random) > maxRandom)
        continue;
      if (VariantIsFair(c->variant, lesson, o.fairDeals, rng)) return c;
    }
  }
  return nullptr;
}

}  // namespace

// One stage of a band at a size knob; false when the sketch did not work out.
bool BuildStage(const BandPlan& band, double knob, Lesson lesson, Rng& rng, FullInfo& out) {
  if (lesson == Lesson::Return) {
    out = ReturnLessonStage(band, rng);
    return true;
  }
  bool fixed = lesson == Lesson::Release || rng.Chance(band.fixedFaceShare);
  ShapeSpec wanted;
  wanted.shape = band.shapes[rng.Below(band.shapes.size())];
  wanted.width = Lerp(band.gridWidth, knob);
  wanted.height = Lerp(band.gridHeight, knob);
  wanted.layers = Lerp(band.layers, knob);
  wanted.fill = band.fill;
  wanted.stacks = Lerp(band.stackCount, knob);
  wanted.stackHeight = Lerp(band.stackHeight, knob * 0.5 + rng.Unit() * 0.5);
  wanted.stackTypes = band.stackTypes;
  const std::vector<Placement> sketch = SketchBoard(wanted, rng);
  FullInfo s;
  ToRecords(sketch, s.cards, s.map);
  s.map.maxRow = band.maxRow;
  const int tiles = TileCount(s);
  if (tiles < 3 || tiles % 3 != 0 || tiles > kMaxModelTiles) return false;
  fixed = fixed || (tiles > band.dealtMaxTiles && lesson != Lesson::Guided);
  if (lesson != Lesson::None && lesson != Lesson::Guided && tiles <= kTapsBeforeLesson)
    return false;
  BoardLayout layout;
  if (!BuildLayout(s, layout)) return false;
  const int colours = Lerp(band.colours, knob);
  const int faces = Lerp(band.faces, knob);
  if (fixed) {
    s.cardsType = 2;
    s.shuffleProbability = band.shuffleProbability;
    const int hold = 2 + static_cast<int>(std::lround(knob * (band.maxRow - 4)));
    if (!FillFixedFaces(s, layout, faces, hold, 0.3 + 0.5 * knob, false, rng)) return false;
  } else {
    s.cardsType = 0;
    if (!FillColourList(s, tiles / 3, colours, lesson == Lesson::Guided, rng)) return false;
  }
  if (!CheckLessonShape(lesson, s, layout).empty()) return false;
  out = std::move(s);
  return true;
}

LevelDifficulty DifficultyOf(int level) { return GameManager::DifficultyOf(level); }

double TargetRate(const LevelPlan& plan, int level) {
  const BandPlan* band = plan.BandFor(level);
  if (band == nullptr) return 1.0;
  switch (DifficultyOf(level)) {
    case LevelDifficulty::MIDDLE:
      return band->targetMiddle;
    case LevelDifficulty::HARD:
      return band->targetHard;
    case LevelDifficulty::EASY:
      break;
  }
  for (int back = 1; back <= band->recoveryLevels; ++back) {
    if (level - back >= 1 && DifficultyOf(level - back) != LevelDifficulty::EASY) {
      return std::min(0.99, band->targetEasy + band->recoveryBonus);
    }
  }
  return band->targetEasy;
}

double EstimateWinRate(const FinalInfo& variant, int playouts, std::uint64_t seed, Player player) {
  std::vector<BoardLayout> layouts(variant.finalInfo.size());
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    if (!BuildLayout(variant.finalInfo[i], layouts[i])) return 0;
  }
  Rng rng(seed);
  int wins = 0;
  for (int p = 0; p < playouts; ++p) {
    bool won = true;
    for (std::size_t i = 0; i < layouts.size() && won; ++i) {
      const BoardModel model =
          MakeModel(layouts[i], DealStage(variant.finalInfo[i], layouts[i], rng));
      won = player == Player::Thinking
                ? PlayStageThinking(model, rng)
                : PlayStage(model,
                            player == Player::BestTile ? MovePolicy::BestTile : MovePolicy::Random,
                            rng);
    }
    wins += won;
  }
  return playouts > 0 ? static_cast<double>(wins) / playouts : 0;
}

std::uint64_t ChoiceKey(const LevelPlan& plan, int level) {
  const BandPlan* band = plan.BandFor(level);
  // FNV-1a over what decides the level's boards.
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&](const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  };
  mix(std::to_string(kGeneratorVersion) + "/" + std::to_string(plan.seed) + "/" +
      std::to_string(level) + "/" + (band ? band->source : std::string()));
  return h;
}

namespace {

// The knobs of the candidates for variant `v`, from the knob of the variant before.
std::vector<double> CandidateKnobs(double prevKnob, std::size_t v, Lesson lesson) {
  std::vector<double> knobs;
  for (double f : {1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.0}) {
    knobs.push_back(prevKnob * f);
    // More boards per size for the first variant, and many for a lesson's picky limits.
    for (int extra = 0; extra < (v == 0 ? 1 : 0) + (lesson != Lesson::None ? 3 : 0); ++extra) {
      knobs.push_back(prevKnob * f);
    }
  }
  return knobs;
}

// The variant before with one more tray slot: kinder for certain.
FinalInfo OneSlotMore(const FinalInfo& before) {
  FinalInfo v = before;
  for (FullInfo& s : v.finalInfo) s.map.maxRow = std::min(kMaxKindTray, s.map.maxRow + 1);
  return v;
}

// Each candidate board has its own random stream, so a recorded choice rebuilds it alone.
bool BuildCandidate(const BandPlan& band, std::uint64_t base, std::size_t v, std::size_t c,
                    double knob, Lesson lesson, FinalInfo& out) {
  Rng rng(Rng::Mix(Rng::Mix(base, 100 + v), c));
  return BuildVariant(band, knob, lesson, rng, out);
}

// Rebuilds a level from recorded choices; false when they do not fit any more.
bool Rebuild(const BandPlan& band, std::uint64_t base, Lesson lesson, const LevelChoice& choice,
             const GenerateOptions& options, GeneratedLevel& out, double target0) {
  if (choice.variants.size() != band.variants.size()) return false;
  Rng fair(Rng::Mix(base, 2));
  double prevKnob = 1.0;
  for (std::size_t v = 0; v < band.variants.size(); ++v) {
    const VariantChoice& vc = choice.variants[v];
    FinalInfo chosen;
    double knob = prevKnob;
    if (vc.kinder) {
      if (v == 0) return false;
      chosen = OneSlotMore(out.info.FinalInfos.back());
    } else {
      const std::vector<double> knobs = CandidateKnobs(prevKnob, v, lesson);
      if (vc.candidate < 0 || vc.candidate >= static_cast<int>(knobs.size())) return false;
      knob = knobs[vc.candidate];
      if (!BuildCandidate(band, base, v, vc.candidate, knob, lesson, chosen)) return false;
      if (!VariantIsFair(chosen, lesson, options.fairDeals, fair)) return false;
    }
    chosen.attempts = band.variants[v].attempts;
    out.info.FinalInfos.push_back(std::move(chosen));
    out.variants.push_back({target0 + (1 - target0) * band.variants[v].ease, vc.rate, knob});
    prevKnob = std::max(knob, 0.05);
  }
  out.choice = choice;
  return true;
}

}  // namespace

GeneratedLevel GenerateLevel(const LevelPlan& plan, int level, const GenerateOptions& options) {
  GeneratedLevel out;
  out.number = level;
  out.difficulty = DifficultyOf(level);
  const BandPlan* band = plan.BandFor(level);
  if (band == nullptr) return out;
  const Lesson lesson = LessonOf(level);
  const std::uint64_t base = Rng::Mix(plan.seed, static_cast<std::uint64_t>(level));
  const std::uint64_t key = ChoiceKey(plan, level);
  const double target0 = TargetRate(plan, level);
  if (options.choices != nullptr && level >= 1 &&
      level <= static_cast<int>(options.choices->size())) {
    const LevelChoice& recorded = (*options.choices)[level - 1];
    if (recorded.key == key && Rebuild(*band, base, lesson, recorded, options, out, target0))
      return out;
    out.info = ExportInfo{};
    out.variants.clear();
  }
  out.recalibrated = true;
  out.choice.key = key;
  Rng rng(Rng::Mix(base, 1));
  double prevKnob = 1.0, prevRate = -1.0;
  for (std::size_t v = 0; v < band->variants.size(); ++v) {
    const double target = target0 + (1 - target0) * band->variants[v].ease;
    const std::vector<double> knobs = CandidateKnobs(prevKnob, v, lesson);
    std::vector<Candidate> cands;
    for (std::size_t c = 0; c < knobs.size(); ++c) {
      Candidate cand;
      cand.knob = knobs[c];
      cand.index = static_cast<int>(c);
      if (!BuildCandidate(*band, base, v, c, knobs[c], lesson, cand.variant)) continue;
      cand.rate = EstimateWinRate(cand.variant, options.playouts, rng.Next());
      cands.push_back(std::move(cand));
    }
    const double floor = v == 0 ? -1.0 : std::min(prevRate + kKinderMargin, 0.995);
    const Candidate* pick = Choose(cands, target, floor, band->maxRandom, lesson, options, rng);
    Candidate kinder;
    kinder.index = -1;
    auto takeKinder = [&] {
      kinder.variant = OneSlotMore(out.info.FinalInfos.back());
      kinder.knob = prevKnob;
      kinder.rate = EstimateWinRate(kinder.variant, options.confirmPlayouts, rng.Next());
      pick = &kinder;
    };
    if (pick == nullptr && v > 0) takeKinder();  // nothing new is kinder enough
    if (pick == nullptr) {
      // The smallest board that is fair, whatever its rate.
      for (auto it = cands.rbegin(); it != cands.rend() && pick == nullptr; ++it) {
        if (VariantIsFair(it->variant, lesson, options.fairDeals, rng)) pick = &*it;
      }
      if (pick == nullptr) continue;
    }
    if (v > 0 && pick != &kinder) {
      // Measured afresh against the variant before: a lucky estimate must not make a later
      // variant harder. When in doubt, the previous boards with one more tray slot.
      const FinalInfo& before = out.info.FinalInfos.back();
      const double rateBefore = EstimateWinRate(before, options.confirmPlayouts, rng.Next());
      const double rateNew = EstimateWinRate(pick->variant, options.confirmPlayouts, rng.Next());
      if (rateNew < rateBefore + kKinderMargin / 2 && rateBefore < 0.995) takeKinder();
    }
    FinalInfo chosen = pick->variant;
    chosen.attempts = band->variants[v].attempts;
    out.info.FinalInfos.push_back(std::move(chosen));
    out.variants.push_back({target, pick->rate, pick->knob});
    out.choice.variants.push_back({pick->index, pick == &kinder, pick->rate});
    prevKnob = std::max(pick->knob, 0.05);
    prevRate = pick->rate;
  }
  return out;
}

std::vector<GeneratedLevel> GenerateAll(const LevelPlan& plan, const GenerateOptions& options) {
  std::vector<GeneratedLevel> levels(plan.levels);
  RunJobs(plan.levels, options.threads,
          [&](int i) { levels[i] = GenerateLevel(plan, i + 1, options); });
  return levels;
}

}  // namespace triptych::levelgen
