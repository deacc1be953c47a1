#pragma once
// The level plan: the readable description the shipped levels are generated from. Bands of
// level numbers say what boards look like (grid, shapes, layers, stacks, stages, faces,
// tray) and which win rate the first variant should have by difficulty; variants say how
// many failed attempts each serves and how much kinder it is.

#include <string>
#include <vector>

#include "formats/level_records.h"

namespace triptych::levelgen {

// The first four are flat sketches of the early levels. The others are layered: each layer
// lies half a tile off the one below, keeps every tile below showing at least a quarter, and
// follows an outline a player recognises.
enum class Shape {
  Pyramid,
  Wall,
  Ring,
  Scatter,
  Terrace,
  Halo,
  Bridge,
  Towers,
  Heart,
  Diamond,
  Cross
};

struct IntRange {
  int lo = 0;
  int hi = 0;
};

struct VariantPlan {
  int attempts = 0;
  double ease = 0;  // share of the way from the first variant's target rate to 1
};

struct BandPlan {
  std::string name;
  int from = 1;
  int to = 1;
  IntRange gridWidth{6, 6};  // cells
  IntRange gridHeight{6, 6};
  std::vector<Shape> shapes{Shape::Pyramid};
  IntRange layers{1, 1};
  double fill = 0.85;  // share of the allowed places of a layered shape's upper layers taken
  IntRange stackCount{0, 0};
  IntRange stackHeight{2, 3};
  std::vector<Type> stackTypes{Type::BOT};
  IntRange stages{1, 1};
  IntRange levelTiles{0, 1 << 20};  // tiles of all stages of a variant together
  double fixedFaceShare = 0;        // share of stages with fixed faces (cardsType 2)
  int dealtMaxTiles = 36;      // larger stages always get fixed faces (random deals get unfair)
  int shuffleProbability = 0;  // of fixed-face stages
  int maxRow = 7;
  IntRange colours{3, 8};  // colours of a dealt stage's colour list
  IntRange faces{4, 8};    // distinct faces of a fixed-face stage
  double targetEasy = 0.9;
  double targetMiddle = 0.6;
  double targetHard = 0.45;
  double recoveryBonus = 0.1;  // added to the target of the levels right after a peak
  int recoveryLevels = 1;
  double maxRandom = 1.0;  // highest win rate a random tapper may have, where avoidable
  std::vector<VariantPlan> variants{{0, 0}};
  // A lesson the band's levels are built for: "", "guided", "release", "return", "refresh".
  std::string lesson;
  std::string source;  // the band's JSON as read, so a change of the band can be noticed
};

struct LevelPlan {
  unsigned long long seed = 1;
  int levels = 1;
  int version = 1;  // version number of every generated file
  std::vector<BandPlan> bands;

  const BandPlan* BandFor(int level) const;
};

// Reads a plan from JSON text. False (and a message) on bad JSON or values out of range.
bool ParseLevelPlan(const std::string& text, LevelPlan& out, std::string* error);

const char* ShapeName(Shape s);

}  // namespace triptych::levelgen
