#pragma once
// The timeline of one level screen: delayed steps in game time (they stop while the time
// scale is 0) and in real time. The screen advances it every frame; tests advance it by
// hand. Steps scheduled with a guard are dropped once the guard's owner is gone, so a tile
// or a tray that disappears takes its pending steps with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace triptych {

enum class TimeKind { Game, Real };

class LevelClock {
 public:
  using Step = std::function<void()>;

  void After(double seconds, TimeKind kind, Step step, std::weak_ptr<void> guard = {});
  void After(double seconds, Step step) { After(seconds, TimeKind::Game, std::move(step)); }

  // Moves both timelines on; steps fire in time order, ties in scheduling order. Steps
  // scheduled while advancing fire in the same call when their time has come.
  void Advance(double gameSeconds, double realSeconds);
  void Advance(double seconds) { Advance(seconds, seconds); }

  double GameNow() const { return now_[0]; }
  double RealNow() const { return now_[1]; }
  std::size_t Pending() const { return pending_.size(); }
  void CancelAll() { pending_.clear(); }

 private:
  struct Entry {
    double due;
    TimeKind kind;
    std::uint64_t order;
    Step step;
    std::weak_ptr<void> guard;
    bool guarded;
  };
  bool PopDue(double gameLimit, double realLimit, Entry& out);

  std::vector<Entry> pending_;
  double now_[2] = {0, 0};
  std::uint64_t order_ = 0;
};

}  // namespace triptych
