#pragma once
// Eases: pure remaps of normalised time 0..1 (0 -> 0 and 1 -> 1; some overshoot between).

namespace engine {

enum class Ease {
  Default,  // OutQuad
  Linear,
  InQuart,
  InOutQuad,
  InOutExpo,
  OutBounce,
  InBounce,
  InBack,
  OutElastic,
  OutCirc,
  OutQuad,
  InQuad,
  OutBack,
  InOutSine,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
