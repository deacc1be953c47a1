#pragma once
// The one-time migration of an old installation: a player who was already past level 7
// when painting came gets one paint per level reached, once.

namespace triptych {

class CheckNewCustomer {
 public:
  static constexpr const char* kCheckedKey = "CheckedNew";
  // Levels up to this one pay no paints.
  static constexpr int kFreeLevels = 7;

  // Runs the migration unless it ran before. The paints and the "ran" flag are stored
  // together, so a crash in between can neither lose nor double them.
  static void Check();
  static bool Checked();
};

}  // namespace triptych
