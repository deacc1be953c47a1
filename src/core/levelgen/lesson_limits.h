#pragma once
// What the first levels must offer their lessons: level 1 guides the player triple by
// triple over an open board, levels 5, 7 and 9 need six taps before their booster lesson
// (level 5 with something left in the tray to release, level 7 with stacks the return
// lesson can rearrange). Each check returns the problems found, empty when the stage fits.

#include <string>
#include <vector>

#include "core/levelgen/board_model.h"

namespace triptych::levelgen {

enum class Lesson { None, Guided, Release, Return, Refresh };

inline constexpr int kGuidedLevel = 1;
inline constexpr int kReleaseLessonLevel = 5;
inline constexpr int kReturnLessonLevel = 7;
inline constexpr int kRefreshLessonLevel = 9;
// Taps the player makes before a booster lesson starts.
inline constexpr int kTapsBeforeLesson = 6;
// The return lesson rearranges at most this many faces and stack positions.
inline constexpr int kReturnLessonMaxFaces = 6;
inline constexpr int kReturnLessonMaxPositions = 6;

Lesson LessonOf(int level);

// Shape limits that do not depend on the deal (the return lesson's and the tray size).
std::vector<std::string> CheckLessonShape(Lesson lesson, const FullInfo& stage,
                                          const BoardLayout& layout);

// Limits that depend on the faces of one deal.
std::vector<std::string> CheckLessonDeal(Lesson lesson, const BoardModel& model);

}  // namespace triptych::levelgen
