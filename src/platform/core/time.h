#pragma once
// Frame time as the game sees it: scaled and unscaled deltas, game time (stops at time
// scale 0), unscaled time and the real time since start-up.
//
// A frame's raw delta is clamped to maxDeltaTime (0.1 s by default) before it feeds
// deltaTime, unscaledDeltaTime, time() and unscaledTime(), so a stall (a breakpoint, a
// slow disk) never makes animations or game-time waits jump. realtimeSinceStartup() is
// never clamped: real-time waits and millisecond delays use it, so they stay true to the
// clock (a virtual clock jump of 1800 s is seen whole there).

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kDefaultMaxDelta = 0.1f;

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  // Negative scales are treated as 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  int64_t frameCount() const { return frameCount_; }
  float maxDeltaTime() const { return maxDelta_; }
  void SetMaxDeltaTime(float seconds) { maxDelta_ = seconds > 0 ? seconds : kDefaultMaxDelta; }

  // Sets the origin of real time (the engine does it when it is made).
  void Start(double clockSeconds);
  // Called by the engine at the start of each frame with the clock's reading.
  void BeginFrame(double clockSeconds);

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float maxDelta_ = kDefaultMaxDelta;
  double time_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  double startSeconds_ = 0;
  double lastSeconds_ = 0;
  bool started_ = false;
  int64_t frameCount_ = 0;
};

}  // namespace engine
