// The level's clock without an engine: steps in time order on two timelines, and routines
// that wait on it, end with their guard's owner, and end with a warning when they throw.

#include "core/level_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"

namespace triptych {
namespace {

// Notes its own end, however the routine ends.
struct Leaving {
  std::vector<std::string>* log;
  ~Leaving() { log->push_back("gone"); }
};

LevelRoutine Steps(LevelClock& clock, std::vector<std::string>& log) {
  Leaving leaving{&log};
  log.push_back("start");
  co_await clock.Wait(1, TimeKind::Game);
  log.push_back("game 1");
  co_await clock.Wait(0.5, TimeKind::Real);
  log.push_back("real 0.5");
}

TEST(LevelClock, RoutineReadsTopDownOnBothTimelines) {
  LevelClock clock;
  std::vector<std::string> log;
  clock.Start(Steps(clock, log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  clock.Advance(0.9, 0.9);
  EXPECT_EQ(log.size(), 1u);
  clock.Advance(0, 5);  // real time alone does not move a game-time wait (time scale 0)
  EXPECT_EQ(log.size(), 1u);
  clock.Advance(0.1, 0.4);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "game 1"}));
  clock.Advance(0.5, 0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "game 1", "real 0.5", "gone"}));
  EXPECT_EQ(clock.Routines(), 0u);
}

TEST(LevelClock, RoutineEndsWithItsGuardsOwnerOrWithTheClock) {
  std::vector<std::string> log;
  {
    LevelClock clock;
    auto owner = std::make_shared<int>(0);
    clock.Start(Steps(clock, log), owner);
    owner.reset();
    clock.Advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "gone"}));
    EXPECT_EQ(clock.Routines(), 0u);
  }
  log.clear();
  {
    LevelClock clock;
    clock.Start(Steps(clock, log));
    clock.Advance(1, 0);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"start", "game 1", "gone"}));
}

LevelRoutine Failing(LevelClock& clock, std::vector<std::string>& log) {
  Leaving leaving{&log};
  co_await clock.Wait(1);
  throw std::runtime_error("no tile");
}

TEST(LevelClock, RoutineThatThrowsEndsWithAWarningAndTheClockGoesOn) {
  engine::log::SetQuiet(true);
  LevelClock clock;
  std::vector<std::string> log;
  int later = 0;
  clock.Start(Failing(clock, log));
  clock.After(2, [&] { ++later; });
  clock.Advance(3);
  EXPECT_EQ(log, (std::vector<std::string>{"gone"}));
  EXPECT_EQ(later, 1);
  EXPECT_EQ(clock.Routines(), 0u);
}

}  // namespace
}  // namespace triptych
