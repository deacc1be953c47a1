// The stage solver: depth-first search with memoised dead positions, a safe forced move
// and interchangeable-tile pruning.

#include "core/levelgen/stage_solver.h"

#include <algorithm>
#include <unordered_set>

namespace triptych::levelgen {

namespace {

class Search {
 public:
  Search(const BoardModel& m, std::int64_t budget)
      : m_(m), L_(*m.layout), budget_(budget), tray_(m.FaceCount(), 0), left_(m.FaceCount(), 0) {
    for (int f : m.face) ++left_[f];
  }

  SolveResult Run() {
    SolveResult r;
    const bool won = L_.capacity > 0 && Step();
    r.nodes = nodes_;
    if (won) {
      r.outcome = SolveOutcome::Won;
      r.taps = path_;
    } else {
      r.outcome = aborted_ ? SolveOutcome::Undecided : SolveOutcome::NoWin;
    }
    return r;
  }

 private:
  struct Move {
    int tile;
    int rank;  // lower is tried first
  };

  bool Step() {
    if (static_cast<int>(path_.size()) == L_.Size()) return true;
    if (++nodes_ > budget_) {
      aborted_ = true;
      return false;
    }
    if (dead_.count(removed_)) return false;
    std::vector<Move> moves = Moves();
    for (const Move& mv : moves) {
      Take(mv.tile);
      if (Step()) return true;
      Untake(mv.tile);
      if (aborted_) return false;
    }
    dead_.insert(removed_);
    return false;
  }

  bool Remaining(const TileSet& s) const {
    for (int i = 0; i < 4; ++i) {
      if (s.w[i] & ~removed_.w[i]) return true;
    }
    return false;
  }

  std::vector<Move> Moves() const {
    std::vector<Move> moves;
    std::vector<char> leafSeen(m_.FaceCount(), 0);
    std::vector<int> openOfFace(m_.FaceCount(), 0);
    std::vector<int> open;
    for (int t = 0; t < L_.Size(); ++t) {
      if (!removed_.Test(t) && L_.OpenAfter(t, removed_)) {
        open.push_back(t);
        ++openOfFace[m_.face[t]];
      }
    }
    for (int t : open) {
      const int f = m_.face[t];
      const bool completes = tray_[f] == 2;
      if (!completes && size_ + 1 >= L_.capacity) continue;  // the tray would be full
      // Completing a triple with the last tile of its face never hurts: take it alone.
      if (completes && left_[f] == 1) return {{t, 0}};
      // Two open tiles of one face that lie over nothing left are interchangeable.
      const bool leaf = !Remaining(L_.covers[t]);
      if (leaf) {
        if (leafSeen[f]) continue;
        leafSeen[f] = 1;
      }
      int rank;
      if (completes)
        rank = 0;
      else if (tray_[f] == 1)
        rank = openOfFace[f] >= 2 ? 1 : 2;
      else
        rank = openOfFace[f] >= 3 ? 3 : (openOfFace[f] == 2 ? 4 : 6);
      rank = rank * 64 - std::min(63, L_.covers[t].Count());
      moves.push_back({t, rank});
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.rank < b.rank; });
    return moves;
  }

  void Take(int t) {
    const int f = m_.face[t];
    removed_.Set(t);
    --left_[f];
    path_.push_back(t);
    if (tray_[f] == 2) {
      tray_[f] = 0;
      size_ -= 2;
    } else {
      ++tray_[f];
      ++size_;
    }
  }

  void Untake(int t) {
    const int f = m_.face[t];
    removed_.Reset(t);
    ++left_[f];
    path_.pop_back();
    if (tray_[f] == 0) {
      tray_[f] = 2;
      size_ += 2;
    } else {
      --tray_[f];
      --size_;
    }
  }

  const BoardModel& m_;
  const BoardLayout& L_;
  std::int64_t budget_;
  std::int64_t nodes_ = 0;
  bool aborted_ = false;
  TileSet removed_;
  std::vector<int> tray_;  // tiles of each face in the tray (0..2)
  std::vector<int> left_;  // tiles of each face still on the board
  int size_ = 0;           // tiles in the tray
  std::vector<int> path_;
  std::unordered_set<TileSet, TileSetHash> dead_;
};

}  // namespace

SolveResult SolveStage(const BoardModel& model, std::int64_t budget) {
  // A face whose tile count is not a multiple of three can never leave the tray.
  std::vector<int> count(model.FaceCount(), 0);
  for (int f : model.face) ++count[f];
  for (int c : count) {
    if (c % 3 != 0) return {SolveOutcome::NoWin, {}, 0};
  }
  return Search(model, budget).Run();
}

ReplayOutcome Replay(const BoardModel& model, const std::vector<int>& taps) {
  const BoardLayout& L = *model.layout;
  TileSet removed;
  std::vector<int> tray(model.FaceCount(), 0);
  int size = 0;
  for (int t : taps) {
    if (t < 0 || t >= L.Size() || removed.Test(t) || !L.OpenAfter(t, removed))
      return ReplayOutcome::CoveredTap;
    removed.Set(t);
    const int f = model.face[t];
    if (tray[f] == 2) {
      tray[f] = 0;
      size -= 2;
    } else {
      if (size + 1 >= L.capacity) return ReplayOutcome::Lost;
      ++tray[f];
      ++size;
    }
  }
  return removed.Count() == L.Size() && size == 0 ? ReplayOutcome::Cleared : ReplayOutcome::Alive;
}

}  // namespace triptych::levelgen
