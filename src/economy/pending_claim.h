#pragma once
// A won level is owed to the player from the moment of the win: the win is recorded at
// once ("pending_claim" = the won level), and the claim pays the level's reward, moves the
// level number on and clears the record in one commit of the settings store. So closing
// the game in the win window loses nothing, and the next start completes the claim
// exactly once before anything else.

#include "economy/reward.h"

namespace triptych {

class PendingClaim {
 public:
  // The won level, or 0 when nothing is owed.
  static int Pending();
  // `movesLevel` false: a one-off start of a level, which pays but keeps the stored level.
  static void Record(int level, bool movesLevel = true);

  struct Result {
    int level = 0;  // the level whose reward was paid (0: nothing was owed)
    Reward reward;
  };
  // Pays what is owed. The stored level number moves on when the win was recorded so and
  // the stored level still is the won one.
  static Result Complete();
};

}  // namespace triptych
