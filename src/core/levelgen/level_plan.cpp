// Reading the level plan from its JSON file.

#include "core/levelgen/level_plan.h"

#include <nlohmann/json.hpp>

namespace triptych::levelgen {

namespace {

using nlohmann::json;

// Thrown by the readers and Check below and caught in ParseLevelPlan. It does not derive from
// std::exception, so it needs its own handler there.
struct PlanError {
  std::string message;
};

// A single integer gives a range with equal ends, so 5 reads as lo 5, hi 5, and a missing key
// keeps the fallback. The order of the two ends is not tested here; ReadBand does that once the
// whole band is read.
IntRange ReadRange(const json& j, const char* key, IntRange fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (v.is_number_integer()) return {v.get<int>(), v.get<int>()};
  if (v.is_array() && v.size() == 2) return {v[0].get<int>(), v[1].get<int>()};
  throw PlanError{std::string("\"") + key + "\" must be a number or [lo, hi]"};
}

Shape ReadShape(const std::string& s) {
  if (s == "pyramid") return Shape::Pyramid;
  if (s == "wall") return Shape::Wall;
  if (s == "ring") return Shape::Ring;
  if (s == "scatter") return Shape::Scatter;
  // The layered shapes are matched through ShapeName, so their spelling lives in one place. A new
  // one must be added both to this list and to that switch.
  for (Shape layered : {Shape::Terrace, Shape::Halo, Shape::Bridge, Shape::Towers, Shape::Heart,
                        Shape::Diamond, Shape::Cross}) {
    if (s == ShapeName(layered)) return layered;
  }
  throw PlanError{"unknown shape \"" + s + "\""};
}

Type ReadType(const std::string& s) {
  if (s == "BOT") return Type::BOT;
  if (s == "TOP") return Type::TOP;
  if (s == "LEFT") return Type::LEFT;
  if (s == "RIGHT") return Type::RIGHT;
  throw PlanError{"unknown stack direction \"" + s + "\""};
}

void Check(bool ok, const std::string& what) {
  if (!ok) throw PlanError{what};
}

// Only "from" and "to" are required; at() throws when they are missing. Every other field falls
// back to the default that BandPlan gives it.
BandPlan ReadBand(const json& j) {
  BandPlan b;
  b.name = j.value("name", "");
  b.from = j.at("from").get<int>();
  b.to = j.at("to").get<int>();
  b.gridWidth = ReadRange(j, "gridWidth", b.gridWidth);
  b.gridHeight = ReadRange(j, "gridHeight", b.gridHeight);
  if (j.contains("shapes")) {
    // A list in the plan replaces the default list instead of adding to it. The stack directions
    // and variants below work the same way.
    b.shapes.clear();
    for (const auto& s : j.at("shapes")) b.shapes.push_back(ReadShape(s.get<std::string>()));
  }
  b.layers = ReadRange(j, "layers", b.layers);
  b.fill = j.value("fill", b.fill);
  if (j.contains("stacks")) {
    const json& st = j.at("stacks");
    b.stackCount = ReadRange(st, "count", b.stackCount);
    b.stackHeight = ReadRange(st, "height", b.stackHeight);
    if (st.contains("directions")) {
      b.stackTypes.clear();
      for (const auto& s : st.at("directions"))
        b.stackTypes.push_back(ReadType(s.get<std::string>()));
    }
  }
  b.stages = ReadRange(j, "stages", b.stages);
  b.levelTiles = ReadRange(j, "levelTiles", b.levelTiles);
  b.fixedFaceShare = j.value("fixedFaceShare", b.fixedFaceShare);
  // A stage with more tiles than this gets fixed faces even when the fixedFaceShare draw went the
  // other way, except in the guided lesson.
  b.dealtMaxTiles = j.value("dealtMaxTiles", b.dealtMaxTiles);
  b.shuffleProbability = j.value("shuffleProbability", b.shuffleProbability);
  b.maxRow = j.value("maxRow", b.maxRow);
  b.colours = ReadRange(j, "colours", b.colours);
  b.faces = ReadRange(j, "faces", b.faces);
  if (j.contains("target")) {
    const json& t = j.at("target");
    b.targetEasy = t.value("EASY", b.targetEasy);
    b.targetMiddle = t.value("MIDDLE", b.targetMiddle);
    b.targetHard = t.value("HARD", b.targetHard);
  }
  if (j.contains("recovery")) {
    // With levels 2, easy levels 11 and 12 after a hard level 10 aim at targetEasy plus the bonus,
    // which TargetRate caps at 0.99.
    b.recoveryBonus = j.at("recovery").value("bonus", b.recoveryBonus);
    b.recoveryLevels = j.at("recovery").value("levels", b.recoveryLevels);
  }
  if (j.contains("variants")) {
    b.variants.clear();
    // A left out ease counts as 0, so two variants without one fail the rising check below.
    for (const auto& v : j.at("variants"))
      b.variants.push_back({v.value("attempts", 0), v.value("ease", 0.0)});
  }
  b.maxRandom = j.value("maxRandom", b.maxRandom);
  b.lesson = j.value("lesson", "");
  // ChoiceKey hashes this text, so changing any value in the band, even its name, makes recorded
  // choices stale. Spacing and key order in the file do not matter, since the parsed object is
  // written out compactly with sorted keys.
  b.source = j.dump();

  // The checks run after everything is read, so defaults are tested together with the values from
  // the file.
  const std::string where = "band \"" + b.name + "\": ";
  Check(b.from >= 1 && b.to >= b.from, where + "from/to");
  Check(b.gridWidth.lo >= 2 && b.gridWidth.hi >= b.gridWidth.lo && b.gridWidth.hi <= 16,
        where + "gridWidth");
  Check(b.gridHeight.lo >= 2 && b.gridHeight.hi >= b.gridHeight.lo && b.gridHeight.hi <= 20,
        where + "gridHeight");
  // BuildStage draws a random element from this list, so it must hold at least one.
  Check(!b.shapes.empty(), where + "shapes");
  Check(b.fill > 0 && b.fill <= 1, where + "fill");
  Check(b.layers.lo >= 1 && b.layers.hi >= b.layers.lo && b.layers.hi <= 8, where + "layers");
  Check(b.stackCount.lo >= 0 && b.stackCount.hi >= b.stackCount.lo, where + "stacks.count");
  Check(b.stackHeight.lo >= 2 && b.stackHeight.hi >= b.stackHeight.lo && b.stackHeight.hi <= 12,
        where + "stacks.height");
  Check(!b.stackTypes.empty(), where + "stacks.directions");
  Check(b.stages.lo >= 1 && b.stages.hi >= b.stages.lo && b.stages.hi <= 3, where + "stages (1-3)");
  // These bounds apply to the tiles of all stages of a variant together, not to each stage.
  Check(b.levelTiles.lo >= 0 && b.levelTiles.hi >= b.levelTiles.lo, where + "levelTiles");
  Check(b.fixedFaceShare >= 0 && b.fixedFaceShare <= 1, where + "fixedFaceShare");
  Check(b.shuffleProbability >= 0 && b.shuffleProbability <= 100, where + "shuffleProbability");
  Check(b.maxRow >= 3 && b.maxRow <= 10, where + "maxRow");
  Check(b.colours.lo >= 1 && b.colours.hi >= b.colours.lo && b.colours.hi <= 8, where + "colours");
  Check(b.faces.lo >= 2 && b.faces.hi >= b.faces.lo && b.faces.hi <= 32, where + "faces");
  Check(!b.variants.empty(), where + "variants");
  // Equal ease is refused too, because each variant's target must lie above the one before.
  for (std::size_t i = 1; i < b.variants.size(); ++i) {
    Check(b.variants[i].ease > b.variants[i - 1].ease,
          where + "later variants must be kinder (ease rising)");
  }
  // Ease is the share of the gap to a sure win that gets closed: a base target of 0.6 with ease
  // 0.5 aims at 0.8.
  for (const auto& v : b.variants)
    Check(v.attempts >= 0 && v.ease >= 0 && v.ease < 1, where + "variant values");
  Check(b.lesson.empty() || b.lesson == "guided" || b.lesson == "release" || b.lesson == "return" ||
            b.lesson == "refresh",
        where + "unknown lesson");
  return b;
}

}  // namespace

// Both ends count, and where bands overlap the first in the list wins. The pointer refers into
// `bands`, so it lasts only while that vector is left unchanged.
const BandPlan* LevelPlan::BandFor(int level) const {
  for (const BandPlan& b : bands) {
    if (level >= b.from && level <= b.to) return &b;
  }
  return nullptr;
}

// Fills a local plan and moves it to `out` only after every check has passed, so a failed parse
// leaves `out` as it was. `error` may be null.
bool ParseLevelPlan(const std::string& text, LevelPlan& out, std::string* error) {
  try {
    const json j = json::parse(text);
    LevelPlan plan;
    plan.seed = j.value("seed", 1ULL);
    plan.levels = j.at("levels").get<int>();
    plan.version = j.value("version", 1);
    for (const auto& b : j.at("bands")) plan.bands.push_back(ReadBand(b));
    Check(plan.levels >= 1 && plan.levels <= 5000, "levels");
    // Gaps between bands are found by trying each level number; the limit checked just before
    // keeps this loop short.
    for (int n = 1; n <= plan.levels; ++n) {
      Check(plan.BandFor(n) != nullptr, "no band covers level " + std::to_string(n));
    }
    out = std::move(plan);
    return true;
  } catch (const PlanError& e) {
    if (error) *error = e.message;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return false;
}

// For the layered shapes these strings are also what ReadShape accepts, so changing one changes
// which plan files load.
const char* ShapeName(Shape s) {
  switch (s) {
    case Shape::Pyramid:
      return "pyramid";
    case Shape::Wall:
      return "wall";
    case Shape::Ring:
      return "ring";
    case Shape::Scatter:
      return "scatter";
    case Shape::Terrace:
      return "terrace";
    case Shape::Halo:
      return "halo";
    case Shape::Bridge:
      return "bridge";
    case Shape::Towers:
      return "towers";
    case Shape::Heart:
      return "heart";
    case Shape::Diamond:
      return "diamond";
    case Shape::Cross:
      return "cross";
  }
  return "?";
}

}  // namespace triptych::levelgen
