#pragma once
// The lessons of the first levels, in their first, thin form: which boosters may be used.
// None before the level starts; every one once ShowTutorial has run at the level start.

#include <array>

#include "core/core_types.h"
#include "core/lesson_hooks.h"

namespace triptych {

class TutorialManager : public LessonHooks {
 public:
  // The one of the running level screen (made on first use, reset with each screen).
  static TutorialManager& Instance();
  // A new level screen: nothing is allowed until its level starts.
  static void Reset();

  // The level has started: the lesson of the level (none yet) begins.
  void ShowTutorial();
  bool CanUse(Boosters booster) const override { return allowed_[static_cast<int>(booster)]; }

  // The lesson's reshuffle asks for a prepared deal (never, until lessons exist).
  bool need_special_refresh = false;
  bool NeedSpecialRefresh() const override { return need_special_refresh; }
  // The prepared deal of a lesson's reshuffle (no lesson prepares one yet).
  void TutorialRefresh() override {}

 private:
  std::array<bool, 3> allowed_{false, false, false};
};

}  // namespace triptych
