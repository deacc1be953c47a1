#pragma once
// Small helpers shared by many screens: a duration as "hh:mm:ss", removing or hiding an
// object a little later, and whether a colour is near white.

#include <chrono>
#include <string>

#include "platform/core/math.h"

namespace engine {
class GameObject;
}

namespace triptych {

struct Extentions {
  // Whole hours (the total, so more than 99 hours give three digits), minutes, seconds,
  // each at least two digits: 36:05:07. A negative duration counts as zero.
  static std::string Parse(std::chrono::seconds ts);
  // After time seconds (whole milliseconds) and 20 ms more, destroys g if it still exists.
  static void Destroy(engine::GameObject* g, float time);
  // After the same wait, if g still exists: hides it, stops its tweens, then destroys it.
  static void Deactive(engine::GameObject* g, float time);
  // Red, green and blue, each rounded to two decimals, all above 0.9.
  static bool Available(engine::Color c);
};

}  // namespace triptych
