#pragma once
// Board layouts for generated stages: pyramids, brick walls, rings and scattered heaps of
// tiles for the first levels, layered outlines (terraces, halos, bridges, towers, a heart, a
// diamond, a cross) for the deeper ones, with stacks on top, turned into the tile records of
// a stage.

#include <vector>

#include "core/levelgen/level_plan.h"
#include "core/levelgen/rng.h"
#include "formats/level_records.h"

namespace triptych::levelgen {

// One record to place: position of its lower-left cell, height above the ground (0 lowest),
// and for a stack its tile count and direction.
struct Placement {
  int x = 0;
  int y = 0;
  int h = 0;
  int count = 1;
  Type type = Type::SIMPLE;
};

struct ShapeSpec {
  Shape shape = Shape::Pyramid;
  int width = 6;  // cells available
  int height = 6;
  int layers = 1;
  double fill = 0.85;  // layered shapes: share of the allowed places of upper layers taken
  int stacks = 0;
  int stackHeight = 2;
  std::vector<Type> stackTypes{Type::BOT};
  int tileMultiple = 3;  // the tile count is trimmed to a multiple of this
};

// The placements of a shape, trimmed so the tile count is a multiple of wanted.tileMultiple.
std::vector<Placement> SketchBoard(const ShapeSpec& wanted, Rng& rng);

int PlacementTiles(const std::vector<Placement>& p);

// Tile records (faces left empty) and the tight grid around them.
void ToRecords(const std::vector<Placement>& p, std::vector<CardInfo>& cards, MapInfo& map);

}  // namespace triptych::levelgen
