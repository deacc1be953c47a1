// Sketching generated boards and writing them as tile records.

#include "core/levelgen/board_shapes.h"

#include <algorithm>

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

void AddStacks(const ShapeSpec& s, Rng& rng, std::vector<Placement>& out) {
  int top = 0;
  for (const Placement& p : out) top = std::max(top, p.h + 1);
  std::vector<Placement> stacks;
  for (int tries = 0; tries < 60 && static_cast<int>(stacks.size()) < s.stacks; ++tries) {
    Placement p{rng.Range(0, s.width - 2), rng.Range(0, s.height - 2), top, s.stackHeight,
                s.stackTypes[rng.Below(s.stackTypes.size())]};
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
