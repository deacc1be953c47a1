#pragma once
// What the board and booster rules ask the lessons: whether a booster may be used now, and
// whether a reshuffle must deal the lesson's prepared board instead of a random one. The
// tutorials implement it; a board without lessons uses NoLessons (everything allowed).

#include "core/core_types.h"

namespace triptych {

class LessonHooks {
 public:
  virtual ~LessonHooks() = default;

  virtual bool CanUse(Boosters booster) const = 0;
  virtual bool NeedSpecialRefresh() const = 0;
  // Called after a reshuffle when NeedSpecialRefresh() said so.
  virtual void TutorialRefresh() = 0;
};

class NoLessons : public LessonHooks {
 public:
  bool CanUse(Boosters) const override { return true; }
  bool NeedSpecialRefresh() const override { return false; }
  void TutorialRefresh() override {}
};

}  // namespace triptych
