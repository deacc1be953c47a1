// Players against the solver on small stages.

#include "core/levelgen/player_check.h"

#include "core/levelgen/board_model.h"
#include "core/levelgen/bot_playout.h"
#include "core/levelgen/face_deal.h"
#include "core/levelgen/rng.h"
#include "core/levelgen/stage_solver.h"
#include "core/levelgen/thinking_player.h"

namespace triptych::levelgen {

// All deals and players draw from one random stream, so a change in how many numbers a player uses
// also changes the deals that follow.
PlayerCheck CheckPlayers(const std::vector<ExportInfo>& levels, const PlayerCheckOptions& o) {
  PlayerCheck out;
  Rng rng(o.seed);
  for (const ExportInfo& level : levels) {
    for (const FinalInfo& variant : level.FinalInfos) {
      for (const FullInfo& stage : variant.finalInfo) {
        BoardLayout layout;
        // Stages that are too large or have no valid layout are left out of every count.
        if (TileCount(stage) > o.maxTiles || !BuildLayout(stage, layout)) continue;
        ++out.stages;
        // A fixed-face stage is the same on every deal: the players' own chances vary.
        for (int d = 0; d < o.deals; ++d) {
          const BoardModel model = MakeModel(layout, DealStage(stage, layout, rng));
          ++out.deals;
          // Undecided deals are dropped here too: they count as dealt, but not as winnable.
          if (SolveStage(model, o.budget).outcome != SolveOutcome::Won) continue;
          ++out.winnable;
          // Each player gets the same board, so their wins can be compared directly.
          out.thinking += PlayStageThinking(model, rng);
          out.bestTile += PlayStage(model, MovePolicy::BestTile, rng);
          out.random += PlayStage(model, MovePolicy::Random, rng);
        }
      }
    }
  }
  return out;
}

}  // namespace triptych::levelgen
