#pragma once
// What the endless board asks of its first-run lesson (which lives with the tutorials):
// to rewrite the fresh board's bottom row when the lesson is due, whether it holds time
// (the tiles then take presses at time scale 0), and whether it has been passed.

#include <string_view>

namespace triptych {

class EndlessLesson {
 public:
  static constexpr std::string_view kPassedKey = "EndlessTutoriualPassed";

  virtual ~EndlessLesson() = default;

  // Called at the end of the board's set-up.
  virtual void InitFirstRow() = 0;

  // Time stands still for the lesson: the tiles take presses all the same.
  static bool TimeStopped;
  // The stored flag (1 once the lesson is done).
  static bool passed();
};

}  // namespace triptych
