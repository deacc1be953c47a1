// Playing a stage with the auto-player's policies against a timed model of the tray.

#include "core/levelgen/bot_playout.h"

#include <algorithm>
#include <vector>

namespace triptych::levelgen {

namespace {

// Milliseconds of the tray's triple removal and of the auto-player's pace.
constexpr int kMovePauseMs = 300;
constexpr int kRemoveStartMs = 460;
constexpr int kRemoveStepMs = 120;

struct Group {
  int face = 0;
  int size = 0;
  int completedAt = -1;  // time the third tile arrived, -1 while open
  bool listed = true;
};

struct Slot {
  int tile = 0;
  int face = 0;
  int group = 0;
  int heightInGroup = 0;  // 0 = first tile of its group
};

class TimedTray {
 public:
  explicit TimedTray(int capacity) : capacity_(capacity) {}

  // Lets the removals due by `now` happen.
  void AdvanceTo(int now) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      Group& grp = groups_[g];
      if (!grp.listed || grp.completedAt < 0) continue;
      const int start = grp.completedAt + kRemoveStartMs;
      // Tiles leave from the last to the first: height 2 at start, 1 at +120, 0 at +240.
      slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                  [&](const Slot& s) {
                                    return s.group == static_cast<int>(g) &&
                                           start + (2 - s.heightInGroup) * kRemoveStepMs <= now;
                                  }),
                   slots_.end());
      if (start + 3 * kRemoveStepMs <= now) grp.listed = false;
    }
  }

  // Adds a tile; false when the tray is full afterwards (the stage is lost).
  bool Add(int tile, int face, int now) {
    int g = -1;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      if (groups_[i].listed && groups_[i].face == face && groups_[i].size <= 2) {
        g = static_cast<int>(i);
        break;
      }
    }
    if (g < 0) {
      groups_.push_back({face, 0, -1, true});
      g = static_cast<int>(groups_.size()) - 1;
    }
    Slot s{tile, face, g, groups_[g].size};
    ++groups_[g].size;
    auto last =
        std::find_if(slots_.rbegin(), slots_.rend(), [&](const Slot& o) { return o.group == g; });
    if (last == slots_.rend())
      slots_.push_back(s);
    else
      slots_.insert(last.base(), s);
    if (groups_[g].size == 3) groups_[g].completedAt = now;
    int full = 0;
    for (const Group& grp : groups_) full += grp.listed && grp.size == 3;
    return static_cast<int>(slots_.size()) - 3 * full < capacity_;
  }

  bool Empty() const { return slots_.empty(); }
  bool Settled() const {
    for (const Group& grp : groups_) {
      if (grp.listed) return false;
    }
    return true;
  }
  const std::vector<Slot>& Slots() const { return slots_; }

 private:
  int capacity_;
  std::vector<Group> groups_;
  std::vector<Slot> slots_;
};

int PickBest(const BoardModel& m, const TimedTray& tray, const std::vector<int>& open, Rng& rng) {
  // Face indices by count in the tray, highest first, ties by first appearance.
  std::vector<std::pair<int, int>> tally;  // (index, count)
  for (const Slot& s : tray.Slots()) {
    const int index = m.faceOf[s.face].index;
    auto it =
        std::find_if(tally.begin(), tally.end(), [&](const auto& p) { return p.first == index; });
    if (it == tally.end())
      tally.push_back({index, 1});
    else
      ++it->second;
  }
  std::stable_sort(tally.begin(), tally.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [index, count] : tally) {
    for (int t : open) {
      if (m.faceOf[m.face[t]].index == index) return t;
    }
  }
  return open[rng.Below(open.size())];
}

}  // namespace

bool PlayStage(const BoardModel& m, MovePolicy policy, Rng& rng) {
  const BoardLayout& L = *m.layout;
  TimedTray tray(L.capacity);
  TileSet removed;
  int now = 0;
  std::vector<int> open;
  for (int taken = 0; taken < L.Size(); ++taken, now += kMovePauseMs) {
    tray.AdvanceTo(now);
    open.clear();
    for (int t = 0; t < L.Size(); ++t) {
      if (!removed.Test(t) && L.OpenAfter(t, removed)) open.push_back(t);
    }
    if (open.empty()) return false;  // cannot happen on a sound board
    const int pick = (policy == MovePolicy::BestTile && !tray.Empty())
                         ? PickBest(m, tray, open, rng)
                         : open[rng.Below(open.size())];
    removed.Set(pick);
    if (!tray.Add(pick, m.face[pick], now)) return false;
  }
  tray.AdvanceTo(now + kRemoveStartMs + 3 * kRemoveStepMs);
  return tray.Empty() && tray.Settled();
}

}  // namespace triptych::levelgen
