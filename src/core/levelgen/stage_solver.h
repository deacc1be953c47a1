#pragma once
// Finds a winning order of taps for one stage without boosters, or proves there is none.
// Depth-first over the tiles taken so far, remembering dead positions; a tray count per
// face is all the tray state that matters (triples leave at once in this view, which is
// what a player gets by waiting for them to vanish).

#include <cstdint>
#include <vector>

#include "core/levelgen/board_model.h"

namespace triptych::levelgen {

enum class SolveOutcome { Won, NoWin, Undecided };

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::Undecided;
  std::vector<int> taps;   // a winning order of tile numbers when Won
  std::int64_t nodes = 0;  // positions visited
};

// Positions to visit before giving up with Undecided.
inline constexpr std::int64_t kDefaultSolveBudget = 2'000'000;

SolveResult SolveStage(const BoardModel& model, std::int64_t budget = kDefaultSolveBudget);

enum class ReplayOutcome { Cleared, Alive, Lost, CoveredTap };

// Plays taps on the model: Cleared when board and tray end empty, Alive when play could go
// on, Lost when a tap filled the tray, CoveredTap when a tap was not on an open tile.
ReplayOutcome Replay(const BoardModel& model, const std::vector<int>& taps);

inline bool ReplayWins(const BoardModel& model, const std::vector<int>& taps) {
  return Replay(model, taps) == ReplayOutcome::Cleared;
}

}  // namespace triptych::levelgen
