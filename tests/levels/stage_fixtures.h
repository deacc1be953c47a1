#pragma once
// Small stages for the level tool tests: single tiles and stacks placed by hand, with fixed
// faces or a colour list; and the shipped level plan cut to its first levels.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/levelgen/level_plan.h"
#include "formats/level_records.h"

namespace triptych::levelgen::testing {

inline LevelPlan ShippedPlan(int levels) {
  std::ifstream in(std::string(TRIPTYCH_SOURCE_DIR) + "/assets/levels/plan.json");
  std::stringstream text;
  text << in.rdbuf();
  LevelPlan plan;
  std::string error;
  EXPECT_TRUE(ParseLevelPlan(text.str(), plan, &error)) << error;
  plan.levels = levels;
  return plan;
}

struct Tile {
  int x, y, layer;
  CardColor color;
  int index;
};

inline void AddTile(FullInfo& s, const Tile& t) {
  CardInfo c;
  c.index = static_cast<int>(s.cards.size());
  c.layer = t.layer;
  c.count = 1;
  c.Xpos = t.x;
  c.Ypos = t.y;
  c.cardColor = {t.color};
  c.colorNum = {t.index};
  s.cards.push_back(c);
}

// A fixed-face stage of single tiles.
inline FullInfo FixedStage(std::initializer_list<Tile> tiles, int width = 8, int height = 8,
                           int maxRow = 7) {
  FullInfo s;
  s.cardsType = 2;
  s.map = {maxRow, height, width};
  for (const Tile& t : tiles) AddTile(s, t);
  return s;
}

// A fixed-face stage of open tiles side by side in rows, two cells apart: the first row's
// tiles are numbered first.
inline FullInfo OpenRows(
    std::initializer_list<std::initializer_list<std::pair<CardColor, int>>> rows, int width,
    int height, int maxRow = 7) {
  FullInfo s = FixedStage({}, width, height, maxRow);
  int y = 0;
  for (const auto& row : rows) {
    int x = 0;
    for (auto [color, index] : row) {
      AddTile(s, {x, y, 0, color, index});
      x += 2;
    }
    y += 2;
  }
  return s;
}

// A stack record of fixed faces, bottom tile first.
inline CardInfo Stack(int x, int y, int layer, Type type,
                      std::vector<std::pair<CardColor, int>> faces) {
  CardInfo c;
  c.type = type;
  c.layer = layer;
  c.count = static_cast<int>(faces.size());
  c.Xpos = x;
  c.Ypos = y;
  for (auto [color, index] : faces) {
    c.cardColor.push_back(color);
    c.colorNum.push_back(index);
  }
  return c;
}

// Three slots, so every triple must be taken in a row. The stack (A over B over A) buries the
// second A under a B: the stored faces cannot be won, while most reshuffles can.
inline FullInfo BuriedReshufflableStage() {
  const CardColor G = CardColor::GREEN, R = CardColor::RED, B = CardColor::BLUE;
  FullInfo s = FixedStage({{2, 0, 0, G, 0},
                           {4, 0, 0, R, 1},
                           {6, 0, 0, R, 1},
                           {0, 2, 0, B, 2},
                           {2, 2, 0, B, 2},
                           {4, 2, 0, B, 2}},
                          8, 4, 3);
  s.cards.push_back(Stack(0, 0, 0, Type::BOT, {{G, 0}, {R, 1}, {G, 0}}));
  s.shuffleProbability = 50;
  return s;
}

// `n` open tiles side by side on one row, dealt from a colour list.
inline FullInfo DealtRow(int n, std::vector<CardAmount> colours, int maxRow = 7) {
  FullInfo s;
  s.cardsType = 0;
  s.map = {maxRow, 2, 2 * n};
  for (int i = 0; i < n; ++i) {
    CardInfo c;
    c.index = i;
    c.count = 1;
    c.Xpos = 2 * i;
    s.cards.push_back(c);
  }
  s.cardColors = std::move(colours);
  return s;
}

inline ExportInfo OneStageLevel(FullInfo stage) {
  ExportInfo e;
  FinalInfo v;
  v.finalInfo.push_back(std::move(stage));
  e.FinalInfos.push_back(std::move(v));
  return e;
}

}  // namespace triptych::levelgen::testing
