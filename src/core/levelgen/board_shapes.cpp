// Sketching generated boards and writing them as tile records.

#include "core/levelgen/board_shapes.h"

#include <algorithm>
#include <cmath>

namespace triptych::levelgen {

namespace {

bool Overlaps(const Placement& a, const Placement& b) {
  return a.x < b.x + 2 && b.x < a.x + 2 && a.y < b.y + 2 && b.y < a.y + 2;
}

void Pyramid(const ShapeSpec& s, std::vector<Placement>& out) {
  const int a = s.width / 2;
  const int b = s.height / 2;
  for (int k = 0; k < s.layers && k < a && k < b; ++k) {
    for (int i = 0; i < a - k; ++i) {
      for (int j = 0; j < b - k; ++j) out.push_back({k + 2 * i, k + 2 * j, k});
    }
  }
}

void Wall(const ShapeSpec& s, std::vector<Placement>& out) {
  const int a = s.width / 2;
  const int b = s.height / 2;
  for (int k = 0; k < s.layers; ++k) {
    const int shift = k % 2;
    for (int i = 0; i < a - shift; ++i) {
      for (int j = 0; j < b; ++j) out.push_back({shift + 2 * i, 2 * j, k});
    }
  }
}

void Ring(const ShapeSpec& s, std::vector<Placement>& out) {
  const int a = s.width / 2;
  const int b = s.height / 2;
  for (int k = 0; k < s.layers && a - k >= 2 && b - k >= 2; ++k) {
    for (int i = 0; i < a - k; ++i) {
      for (int j = 0; j < b - k; ++j) {
        if (i == 0 || j == 0 || i == a - k - 1 || j == b - k - 1)
          out.push_back({k + 2 * i, k + 2 * j, k});
      }
    }
  }
}

void Scatter(const ShapeSpec& s, Rng& rng, std::vector<Placement>& out) {
  const int wanted = (s.width / 2) * (s.height / 2) * std::max(1, (s.layers + 1) / 2) + s.layers;
  for (int tries = 0; tries < wanted * 4 && static_cast<int>(out.size()) < wanted; ++tries) {
    Placement p{rng.Range(0, s.width - 2), rng.Range(0, s.height - 2), 0};
    for (const Placement& o : out) {
      if (Overlaps(o, p)) p.h = std::max(p.h, o.h + 1);
    }
    if (p.h < s.layers) out.push_back(p);
  }
}

// A stack's fan points into the board, never out of its box: the camera frames the grid, and
// a fan over the edge would reach the header or the tray.
Type InwardType(const ShapeSpec& s, int x, int y, Rng& rng) {
  std::vector<Type> inward;
  for (Type t : s.stackTypes) {
    const bool ok =
        (t == Type::BOT && 2 * y + 2 >= s.height) || (t == Type::TOP && 2 * y + 2 <= s.height) ||
        (t == Type::LEFT && 2 * x + 2 >= s.width) || (t == Type::RIGHT && 2 * x + 2 <= s.width);
    if (ok) inward.push_back(t);
  }
  const std::vector<Type>& from = inward.empty() ? s.stackTypes : inward;
  return from[rng.Below(from.size())];
}

// Whether cell (x, y) of a w x h grid lies inside a layered shape's outline.
bool InOutline(Shape shape, int x, int y, int w, int h) {
  const double u = (x + 0.5) / w, v = (y + 0.5) / h;  // 0..1, v upwards
  switch (shape) {
    case Shape::Halo:
      return !(u > 0.34 && u < 0.66 && v > 0.34 && v < 0.66);
    case Shape::Bridge:
      return v > 0.58 || u < 0.3 || u > 0.7;
    case Shape::Towers:
      return u < 0.36 || u > 0.64 || v < 0.3;
    case Shape::Heart: {
      const double X = (u - 0.5) * 2.5, Y = (v - 0.42) * 2.5;
      const double a = X * X + Y * Y - 1;
      return a * a * a - X * X * Y * Y * Y <= 0.05;
    }
    case Shape::Diamond:
      return std::abs(u - 0.5) + std::abs(v - 0.5) <= 0.62;
    case Shape::Cross:
      return std::abs(u - 0.5) < 0.2 || std::abs(v - 0.5) < 0.2;
    default:
      return true;
  }
}

// A layered outline: the bottom layer fills the outline on the even cells; each layer above
// lies on its own half-tile offset ((1,1), (0,1), (1,0), then round again), only over tiles of
// the layer below, never exactly on a lower tile, and never so that a lower tile is hidden
// whole: every tile keeps at least one of its four cells in sight, so a player sees a corner
// of every face and can plan with it.
void Layered(const ShapeSpec& s, Rng& rng, std::vector<Placement>& out) {
  const int w = s.width, h = s.height;
  // Tiles still showing each of their cells: bit k set when cell k is covered.
  std::vector<int> hiddenCells;
  std::vector<int> top(static_cast<std::size_t>(w * h), -1);  // highest layer over each cell
  auto cellMask = [](const Placement& below, int x, int y) {
    int m = 0;
    const int offsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      const int cx = below.x + offsets[k][0], cy = below.y + offsets[k][1];
      if (cx >= x && cx < x + 2 && cy >= y && cy < y + 2) m |= 1 << k;
    }
    return m;
  };
  auto fits = [&](int x, int y) {
    if (x < 0 || y < 0 || x + 1 >= w || y + 1 >= h) return false;
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 0; dy < 2; ++dy)
        if (!InOutline(s.shape, x + dx, y + dy, w, h)) return false;
    return true;
  };
  const int offsets[4][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
  for (int k = 0; k < s.layers; ++k) {
    const int ox = offsets[k % 4][0], oy = offsets[k % 4][1];
    std::vector<std::pair<int, int>> places;
    for (int x = ox; x + 1 < w; x += 2)
      for (int y = oy; y + 1 < h; y += 2)
        if (fits(x, y)) places.push_back({x, y});
    rng.Shuffle(places);
    for (auto [x, y] : places) {
      if (k > 0) {
        // Over the layer below: at least three of its cells must rest on it (two on the
        // narrow outlines, so towers can rise).
        int rest = 0;
        for (int dx = 0; dx < 2; ++dx)
          for (int dy = 0; dy < 2; ++dy) rest += top[(x + dx) * h + y + dy] == k - 1;
        const int need = (s.shape == Shape::Towers || s.shape == Shape::Cross) ? 2 : 3;
        if (rest < need || !rng.Chance(s.fill)) continue;
      }
      bool ok = true;
      for (std::size_t i = 0; i < out.size() && ok; ++i) {
        const Placement& q = out[i];
        if (q.x == x && q.y == y) ok = false;
        if ((hiddenCells[i] | cellMask(q, x, y)) == 15) ok = false;
      }
      if (!ok) continue;
      for (std::size_t i = 0; i < out.size(); ++i) hiddenCells[i] |= cellMask(out[i], x, y);
      out.push_back({x, y, k});
      hiddenCells.push_back(0);
      for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy) top[(x + dx) * h + y + dy] = k;
    }
  }
  // Stacks on top, under the same rule: their fan shows each of their own tiles.
  int height = 0;
  for (const Placement& p : out) height = std::max(height, p.h + 1);
  std::vector<Placement> stacks;
  for (int tries = 0; tries < 80 && static_cast<int>(stacks.size()) < s.stacks; ++tries) {
    const int x = rng.Range(0, std::max(0, w - 2)), y = rng.Range(0, std::max(0, h - 2));
    if (!fits(x, y)) continue;
    bool ok = true;
    for (const Placement& o : stacks) ok = ok && !Overlaps(o, {x, y, 0});
    for (std::size_t i = 0; i < out.size() && ok; ++i) {
      if (out[i].x == x && out[i].y == y) ok = false;
      if ((hiddenCells[i] | cellMask(out[i], x, y)) == 15) ok = false;
    }
    if (!ok) continue;
    for (std::size_t i = 0; i < out.size(); ++i) hiddenCells[i] |= cellMask(out[i], x, y);
    stacks.push_back({x, y, height, s.stackHeight, InwardType(s, x, y, rng)});
  }
  out.insert(out.end(), stacks.begin(), stacks.end());
}

void AddStacks(const ShapeSpec& s, Rng& rng, std::vector<Placement>& out) {
  int top = 0;
  for (const Placement& p : out) top = std::max(top, p.h + 1);
  std::vector<Placement> stacks;
  for (int tries = 0; tries < 60 && static_cast<int>(stacks.size()) < s.stacks; ++tries) {
    Placement p{rng.Range(0, s.width - 2), rng.Range(0, s.height - 2), top, s.stackHeight};
    p.type = InwardType(s, p.x, p.y, rng);
    bool free = true;
    for (const Placement& o : stacks) free = free && !Overlaps(o, p);
    if (free) stacks.push_back(p);
  }
  out.insert(out.end(), stacks.begin(), stacks.end());
}

// Removes tiles nothing lies on (or shortens a stack) until the count fits the multiple.
void Trim(std::vector<Placement>& out, int multiple, Rng& rng) {
  while (multiple > 1 && PlacementTiles(out) % multiple != 0) {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
      bool covered = false;
      for (const Placement& o : out) covered = covered || (o.h > out[i].h && Overlaps(o, out[i]));
      if (!covered && out[i].count == 1) free.push_back(i);
    }
    auto stack =
        std::find_if(out.begin(), out.end(), [](const Placement& p) { return p.count > 2; });
    if (stack != out.end() && (free.empty() || rng.Chance(0.5))) {
      --stack->count;
    } else if (!free.empty()) {
      out.erase(out.begin() + free[rng.Below(free.size())]);
    } else if (!out.empty()) {
      out.pop_back();
    } else {
      return;
    }
  }
}

}  // namespace

int PlacementTiles(const std::vector<Placement>& p) {
  int n = 0;
  for (const Placement& q : p) n += std::max(1, q.count);
  return n;
}

std::vector<Placement> SketchBoard(const ShapeSpec& wanted, Rng& rng) {
  std::vector<Placement> out;
  switch (wanted.shape) {
    case Shape::Pyramid:
      Pyramid(wanted, out);
      break;
    case Shape::Wall:
      Wall(wanted, out);
      break;
    case Shape::Ring:
      Ring(wanted, out);
      break;
    case Shape::Scatter:
      Scatter(wanted, rng, out);
      break;
    default:
      Layered(wanted, rng, out);
      Trim(out, wanted.tileMultiple, rng);
      return out;
  }
  AddStacks(wanted, rng, out);
  Trim(out, wanted.tileMultiple, rng);
  return out;
}

void ToRecords(const std::vector<Placement>& p, std::vector<CardInfo>& cards, MapInfo& map) {
  int top = 0, minX = 1 << 20, minY = 1 << 20, maxX = 0, maxY = 0;
  for (const Placement& q : p) {
    top = std::max(top, q.h);
    minX = std::min(minX, q.x);
    minY = std::min(minY, q.y);
  }
  if (p.empty()) minX = minY = 0;
  std::vector<Placement> sorted = p;
  // Top-most records first, then row by row from the top of the board.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Placement& a, const Placement& b) {
    if (a.h != b.h) return a.h > b.h;
    if (a.y != b.y) return a.y > b.y;
    return a.x < b.x;
  });
  cards.clear();
  for (const Placement& q : sorted) {
    CardInfo c;
    c.index = static_cast<int>(cards.size());
    c.parentIndex = -1;
    c.type = q.count >= 2 ? q.type : Type::SIMPLE;
    c.layer = top - q.h;
    c.count = q.count >= 2 ? q.count : 1;
    c.Xpos = q.x - minX;
    c.Ypos = q.y - minY;
    maxX = std::max(maxX, c.Xpos);
    maxY = std::max(maxY, c.Ypos);
    cards.push_back(std::move(c));
  }
  map.width = maxX + 2;
  map.height = maxY + 2;
}

}  // namespace triptych::levelgen
