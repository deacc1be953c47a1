// The thinking player: a short look-ahead over the tiles a person can see.

#include "core/levelgen/thinking_player.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace triptych::levelgen {

namespace {

// Tiles lying over each of a tile's four cells: the cell shows while all of them are gone.
std::vector<std::array<TileSet, 4>> CellCovers(const BoardLayout& L) {
  std::vector<std::array<TileSet, 4>> out(L.Size());
  auto cellsOf = [&](const ModelTile& t, std::array<int, 4>& cells) {
    const int offsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto inGrid = [&](int x, int y) { return x >= 0 && y >= 0 && x < L.width && y < L.height; };
    if (!inGrid(t.x, t.y)) return false;
    for (int k = 0; k < 4; ++k) {
      const int cx = t.x + offsets[k][0], cy = t.y + offsets[k][1];
      cells[k] = inGrid(cx, cy) ? cx * L.height + cy : 0;
    }
    return true;
  };
  for (int i = 0; i < L.Size(); ++i) {
    std::array<int, 4> mine{};
    if (!cellsOf(L.tiles[i], mine)) continue;
    for (int j = 0; j < L.Size(); ++j) {
      if (!L.coveredBy[i].Test(j)) continue;
      std::array<int, 4> theirs{};
      if (!cellsOf(L.tiles[j], theirs)) continue;
      for (int k = 0; k < 4; ++k) {
        if (std::find(theirs.begin(), theirs.end(), mine[k]) != theirs.end()) out[i][k].Set(j);
      }
    }
  }
  return out;
}

TileSet Visible(const BoardLayout& L, const std::vector<std::array<TileSet, 4>>& cover,
                const TileSet& removed) {
  TileSet seen;
  for (int i = 0; i < L.Size(); ++i) {
    if (removed.Test(i)) continue;
    for (const TileSet& c : cover[i]) {
      if (c.SubsetOf(removed)) {
        seen.Set(i);
        break;
      }
    }
  }
  return seen;
}

// Weights of the look-ahead's judgement, in "tray slot" units of about ten.
constexpr int kTriple = 100;    // a triple leaves the tray
constexpr int kSlot = 10;       // each tile in the tray
constexpr int kPending = 6;     // each tray tile whose partners are not in reach
constexpr int kOpened = 3;      // each tile a tap uncovers
constexpr int kLastSlot = 300;  // one free slot left and no triple to complete
constexpr int kTwoSlots = 60;   // two free slots left and no triple to complete
constexpr int kLost = 1'000'000;
constexpr int kFaceLimit = 96;  // a stage of 256 tiles has at most 85 faces
constexpr int kMaxLookahead = 6;

class Thinker {
 public:
  Thinker(const BoardModel& m, Rng& rng, const ThinkingOptions& o)
      : m_(m), L_(*m.layout), rng_(rng), o_(o), cover_(CellCovers(L_)) {}

  bool Play() {
    if (m_.FaceCount() > kFaceLimit) return false;
    for (int taken = 0; taken < L_.Size(); ++taken) {
      const TileSet seen = Visible(L_, cover_, removed_);
      for (int k = 0; k < 4; ++k) known_.w[k] |= seen.w[k];
      std::vector<int> open;
      for (int t = 0; t < L_.Size(); ++t) {
        if (!removed_.Test(t) && L_.OpenAfter(t, removed_)) open.push_back(t);
      }
      if (open.empty()) return false;
      const int pick = Choose(open);
      if (!Take(pick)) return false;
    }
    return size_ == 0;
  }

 private:
  // Takes a tile into the tray; false when the tray is full afterwards.
  bool Take(int t) {
    removed_.Set(t);
    const int f = m_.face[t];
    if (tray_[f] == 2) {
      tray_[f] = 0;
      size_ -= 2;
      return true;
    }
    ++tray_[f];
    ++size_;
    return size_ < L_.capacity;
  }
  void Untake(int t, bool tripled) {
    removed_.Reset(t);
    const int f = m_.face[t];
    if (tripled) {
      tray_[f] = 2;
      size_ += 2;
    } else {
      --tray_[f];
      --size_;
    }
  }

  bool Uncovers(int t) const {
    const TileSet& c = L_.covers[t];
    for (int k = 0; k < 4; ++k) {
      if (c.w[k] & ~removed_.w[k]) return true;
    }
    return false;
  }

  // Moves worth telling apart: tiles of one face that uncover nothing are interchangeable.
  void Distinct(const std::vector<int>& tiles, std::vector<int>& out) {
    out.clear();
    ++stamp_;
    for (int t : tiles) {
      if (!Uncovers(t)) {
        if (leafSeen_[m_.face[t]] == stamp_) continue;
        leafSeen_[m_.face[t]] = stamp_;
      }
      out.push_back(t);
    }
  }

  void AddReach(int t) {
    reach_.push_back(t);
    ++inReach_[m_.face[t]];
  }

  // Opens what `t` uncovers: tiles whose face the player has seen join the reach.
  int NewlyOpen(int t) {
    int opened = 0;
    const TileSet& c = L_.covers[t];
    for (int k = 0; k < 4; ++k) {
      std::uint64_t bits = c.w[k] & ~removed_.w[k];
      while (bits) {
        const int u = k * 64 + std::countr_zero(bits);
        bits &= bits - 1;
        if (!L_.OpenAfter(u, removed_)) continue;
        ++opened;
        if (known_.Test(u)) AddReach(u);
      }
    }
    return opened;
  }

  int Judge(int opened) const {
    if (size_ == 0 && removed_.Count() == L_.Size()) return kLost;  // cleared
    int v = -kSlot * size_ + kOpened * opened;
    bool completion = false;
    for (int f : trayFaces_) {
      if (inReach_[f] < 3 - tray_[f]) v -= kPending * tray_[f];
      completion = completion || (tray_[f] == 2 && inReach_[f] > 0);
    }
    const int free = L_.capacity - size_;
    if (!completion) v -= free <= 1 ? kLastSlot : (free == 2 ? kTwoSlots : 0);
    return v;
  }

  // Best value reachable in `depth` more taps from here; deeper taps follow faces already in
  // the tray only (a player plans completions, not new faces).
  int Search(int depth, int opened) {
    int best = Judge(opened);
    if (depth == 0) return best;
    std::vector<int>& moves = movesAt_[depth];
    std::vector<int>& distinct = distinctAt_[depth];
    moves.clear();
    for (int t : reach_) {
      if (tray_[m_.face[t]] > 0) moves.push_back(t);
    }
    Distinct(moves, distinct);
    for (int t : distinct) best = std::max(best, Value(t, depth, opened));
    return best;
  }

  int Value(int t, int depth, int opened) {
    const int f = m_.face[t];
    const bool tripled = tray_[f] == 2;
    const std::size_t at =
        static_cast<std::size_t>(std::find(reach_.begin(), reach_.end(), t) - reach_.begin());
    std::swap(reach_[at], reach_.back());
    reach_.pop_back();
    --inReach_[f];
    const std::size_t mark = reach_.size();
    const bool fresh = tray_[f] == 0;
    if (fresh) trayFaces_.push_back(f);
    const bool alive = Take(t);
    if (tripled) trayFaces_.erase(std::find(trayFaces_.begin(), trayFaces_.end(), f));
    int v;
    if (!alive) {
      v = -kLost;
    } else {
      const int more = opened + NewlyOpen(t);
      v = (tripled ? kTriple : 0) + Search(depth - 1, more);
    }
    Untake(t, tripled);
    if (tripled) trayFaces_.push_back(f);
    if (fresh) trayFaces_.erase(std::find(trayFaces_.begin(), trayFaces_.end(), f));
    while (reach_.size() > mark) {
      --inReach_[m_.face[reach_.back()]];
      reach_.pop_back();
    }
    reach_.push_back(t);
    ++inReach_[f];
    std::swap(reach_[at], reach_.back());
    return v;
  }

  int Choose(const std::vector<int>& open) {
    // A triple to complete comes first; among several, the tile that uncovers most.
    int bestDone = -1, bestDoneCover = -1;
    for (int t : open) {
      if (tray_[m_.face[t]] != 2) continue;
      int c = 0;
      const TileSet& cv = L_.covers[t];
      for (int k = 0; k < 4; ++k) c += std::popcount(cv.w[k] & ~removed_.w[k]);
      if (c > bestDoneCover) bestDone = t, bestDoneCover = c;
    }
    if (bestDone >= 0) return bestDone;
    reach_.clear();
    inReach_.fill(0);
    for (int t : open) AddReach(t);
    trayFaces_.clear();
    for (int f = 0; f < m_.FaceCount(); ++f) {
      if (tray_[f] > 0) trayFaces_.push_back(f);
    }
    const int depth = std::clamp(o_.lookahead, 1, kMaxLookahead);
    std::vector<int> moves;
    Distinct(open, moves);
    int best = moves.front();
    double bestScore = -1e18;
    for (int t : moves) {
      const double score = Value(t, depth, 0) + rng_.Unit() * o_.noise;
      if (score > bestScore) bestScore = score, best = t;
    }
    return best;
  }

  const BoardModel& m_;
  const BoardLayout& L_;
  Rng& rng_;
  ThinkingOptions o_;
  std::vector<std::array<TileSet, 4>> cover_;
  TileSet removed_;
  TileSet known_;
  std::array<int, kFaceLimit> tray_{};
  int size_ = 0;
  // The look-ahead's state: tiles it may tap (open, face seen) and their count per face.
  std::vector<int> reach_;
  std::array<int, kFaceLimit> inReach_{};
  std::vector<int> trayFaces_;
  std::array<std::vector<int>, kMaxLookahead + 1> movesAt_, distinctAt_;
  std::array<int, kFaceLimit> leafSeen_{};
  int stamp_ = 0;
};

}  // namespace

TileSet VisibleTiles(const BoardLayout& layout, const TileSet& removed) {
  return Visible(layout, CellCovers(layout), removed);
}

bool PlayStageThinking(const BoardModel& model, Rng& rng, const ThinkingOptions& options) {
  return Thinker(model, rng, options).Play();
}

}  // namespace triptych::levelgen
