// Routines: game-time and real-time waits, ownership, results, killing, promises.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/log.h"
#include "probe.h"

using engine::Engine;
using engine::Task;

namespace {

// Runs coroutines on a headless engine, steps it by hand and reads flags, counters and logs to see
// how far each one got. The Task functions write through references to the test's own locals, so
// those must stay valid while the routine can still run. StartRoutine ties a routine to a
// component, often the empty Host below, and the routine ends when that owner goes inactive or is
// destroyed; StartDetached has no such owner. Time moves only through Step, one frame of 1/60 s
// here, or StepBy, which takes the frame length in seconds.
struct Host : engine::Component {};

// No scene is loaded first: a fresh headless engine already has an active scene that accepts
// objects.
Host& MakeHost(Engine& e, const std::string& name = "host") {
  return e.scenes().activeScene().CreateObject(name).AddComponent<Host>();
}

// The coroutine frame keeps a reference to the flag, not a copy, so the caller's bool has to
// outlive the wait.
Task<> SetAfterGameTime(bool& done, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  done = true;
}
Task<> SetAfterRealTime(bool& done, float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  done = true;
}
// Takes milliseconds, unlike the two helpers above: 500 here matches their 0.5f.
Task<> SetAfterDelay(bool& done, int ms) {
  co_await engine::Delay(ms);
  done = true;
}

TEST(Routines, GameTimeWaitStopsAtTimeScaleZeroWhileRealTimeGoesOn) {
  auto e = Engine::Headless();
  Host& h = MakeHost(*e);
  bool game = false, real = false, delay = false;
  h.StartRoutine(SetAfterGameTime(game, 0.5f));
  h.StartRoutine(SetAfterRealTime(real, 0.5f));
  h.StartRoutine(SetAfterDelay(delay, 500));
  // Set before the first Step, so game time gains exactly nothing and can be compared with 0.0
  // below. The 60 frames still add one real second, twice what the real-time wait and the Delay
  // need.
  e->time().SetTimeScale(0);
  for (int i = 0; i < 60; ++i) e->Step();
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  EXPECT_TRUE(delay);
  EXPECT_EQ(e->time().time(), 0.0);

  e->time().SetTimeScale(1);
  // The paused frames counted for nothing, so the full half second is still to go; 29 frames give
  // about 0.483 s.
  for (int i = 0; i < 29; ++i) e->Step();
  EXPECT_FALSE(game);
  e->Step();  // exactly 30 frames of 1/60 s: due now, not a frame late
  EXPECT_TRUE(game);
}

TEST(Routines, LongStallIsClampedForGameTimeButNotForRealTime) {
  auto e = Engine::Headless();
  Host& h = MakeHost(*e);
  bool game = false, real = false;
  h.StartRoutine(SetAfterGameTime(game, 60));
  h.StartRoutine(SetAfterRealTime(real, 1800));
  // One single frame of 1800 s. The real clock takes all of it and the 1800 s wait falls due,
  // while game time grows by no more than kDefaultMaxDelta, which does not reach the 60 s wait.
  e->StepBy(1800);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  EXPECT_FLOAT_EQ(e->time().deltaTime(), engine::Time::kDefaultMaxDelta);
  EXPECT_NEAR(e->time().realtimeSinceStartup(), 1800, 1e-6);
}

TEST(Routines, StoppedWhenItsOwnerIsDisabledDeactivatedOrDestroyed) {
  struct Case {
    const char* name;
    void (*stop)(Host&);
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
  const Case cases[] = {
      {"component disabled", [](Host& h) { h.SetEnabled(false); }},
      {"object deactivated", [](Host& h) { h.gameObject().SetActive(false); }},
      {"parent deactivated",
       [](Host& h) { h.transform().parent()->gameObject().SetActive(false); }},
      {"object destroyed", [](Host& h) { h.gameObject().Destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Engine::Headless();
    auto& parent = e->scenes().activeScene().CreateObject("parent");
    // Made a child in every case, because the "parent deactivated" row needs a parent to switch
    // off.
    Host& h = e->scenes().activeScene().CreateObject("h", &parent.transform()).AddComponent<Host>();
    int ticks = 0;
    bool unwound = false;
    // Lives inside the coroutine frame, so its destructor tells a destroyed routine from one that
    // is merely never resumed.
    struct Guard {
      bool* flag;
      ~Guard() { *flag = true; }
    };
    // State comes in as parameters, not captures: captures stay in the closure object and are not
    // copied into the coroutine frame, so they would dangle if the closure died first.
    auto loop = [](int& t, bool& u) -> Task<> {
      Guard g{&u};
      for (;;) {
        ++t;
        co_await engine::NextFrame();
      }
    };
    engine::Routine r = h.StartRoutine(loop(ticks, unwound));
    e->Step();
    // One tick from the stretch before the first wait, one from the resume in this frame.
    EXPECT_EQ(ticks, 2);
    c.stop(h);
    e->Step();
    EXPECT_TRUE(unwound);  // destroyed at its suspension point, destructors run
    EXPECT_FALSE(r.isRunning());
    e->Step();
    EXPECT_EQ(ticks, 2);
  }
}

TEST(Routines, StartOnAnInactiveComponentIsRefused) {
  auto e = Engine::Headless();
  Host& h = MakeHost(*e);
  h.gameObject().SetActive(false);
  bool done = false;
  // A refused start still hands back a Routine that can be queried; it reports not running and
  // nothing is added to the engine's count.
  auto r = h.StartRoutine(SetAfterGameTime(done, 0));
  EXPECT_FALSE(r.isRunning());
  EXPECT_EQ(e->routines().count(), 0u);
}

// Costs one frame per call, which is what the step counts in the test below rely on.
Task<int> Answer(int base) {
  co_await engine::NextFrame();
  co_return base * 2;
}
Task<std::string> Nested() {
  int a = co_await Answer(10);
  int b = co_await Answer(a);
  co_return std::to_string(b);
}

TEST(Routines, AwaitingTasksReturnsTheirResults) {
  auto e = Engine::Headless();
  std::string got;
  auto outer = [](std::string& out) -> Task<> { out = co_await Nested(); };
  e->StartDetached(outer(got));
  // Resumes Answer(10), which returns 20; Nested carries on in the same frame and waits again
  // inside Answer(20). The second Step returns 40 through Nested to the outer task at once, with
  // no extra frame per level.
  e->Step();
  EXPECT_EQ(got, "");
  e->Step();
  EXPECT_EQ(got, "40");
  EXPECT_EQ(e->routines().count(), 0u);
}

TEST(Routines, PredicatesAndPromises) {
  auto e = Engine::Headless();
  Host& h = MakeHost(*e);
  bool open = true;
  std::vector<std::string> log;
  engine::Promise<bool> ad;
  auto flow = [](bool& isOpen, engine::Future<bool> reward,
                 std::vector<std::string>& out) -> Task<> {
    // The predicate sees the test's own variable through the reference, so a change made between
    // two Steps counts at the next check.
    co_await engine::WaitWhile([&] { return isOpen; });
    out.push_back("closed");
    bool watched = co_await reward;
    out.push_back(watched ? "rewarded" : "skipped");
  };
  h.StartRoutine(flow(open, ad.GetFuture(), log));
  e->Step();
  EXPECT_TRUE(log.empty());
  open = false;
  e->Step();
  EXPECT_EQ(log, (std::vector<std::string>{"closed"}));
  ad.SetValue(true);
  ad.SetValue(false);  // only the first value counts
  e->Step();
  EXPECT_EQ(log, (std::vector<std::string>{"closed", "rewarded"}));
}

TEST(Routines, AbandonedPromiseCompletesWithADefault) {
  auto e = Engine::Headless();
  int result = -1;
  // Held by pointer so that the promise can be destroyed while the routine still waits on its
  // future. The result starts at -1 to tell the default 0 from "never written".
  auto future = std::make_unique<engine::Promise<int>>();
  auto wait = [](engine::Future<int> f, int& out) -> Task<> { out = co_await f; };
  e->StartDetached(wait(future->GetFuture(), result));
  future.reset();
  e->Step();
  EXPECT_EQ(result, 0);
}

TEST(Routines, RoutineThatDisablesItsOwnerStopsAtItsNextWait) {
  auto e = Engine::Headless();
  Host& h = MakeHost(*e);
  int steps = 0;
  auto self = [](Host& host, int& s) -> Task<> {
    ++s;
    // The routine is executing at this moment, and a coroutine may only be destroyed while
    // suspended, so the stop has to wait for the co_await below.
    host.gameObject().SetActive(false);
    ++s;  // still runs up to the next wait
    co_await engine::NextFrame();
    ++s;
  };
  h.StartRoutine(self(h, steps));
  e->Step();
  e->Step();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(e->routines().count(), 0u);
}

TEST(Routines, DetachedRoutineOutlivesTheObjectThatStartedIt) {
  auto e = Engine::Headless();
  Host& h = MakeHost(*e);
  bool done = false;
  // The task touches only the test's flag and nothing of the host, so it can go on after the
  // object is gone. Its 0.1 s take about 6 of the 10 frames.
  e->StartDetached(SetAfterGameTime(done, 0.1f));
  h.gameObject().Destroy();
  for (int i = 0; i < 10; ++i) e->Step();
  EXPECT_TRUE(done);
}

}  // namespace

namespace {

TEST(Routines, MayBeStartedFromAwake) {
  struct Starter : engine::Component {
    explicit Starter(bool* flag) : done(flag) {}
    // Awake comes before OnEnable, yet the start must be accepted here; if it were refused as for
    // an inactive component, the flag would stay false.
    void Awake() override { StartRoutine(SetAfterGameTime(*done, 0)); }
    bool* done;
  };
  bool done = false;
  auto e = Engine::Headless();
  e->scenes().activeScene().CreateObject("s").AddComponent<Starter>(&done);
  e->Step();
  EXPECT_TRUE(done);
}

}  // namespace

namespace {

// Reports the end of the scope that holds it, whether by a normal return or by destruction of a
// suspended frame.
struct Flag {
  bool* set;
  ~Flag() { *set = true; }
};

Task<int> Inner(bool& innerUnwound) {
  Flag f{&innerUnwound};
  co_await engine::WaitForSeconds(100);
  co_return 1;
}

Task<> Outer(bool& innerUnwound, bool& outerUnwound, bool& finished) {
  Flag f{&outerUnwound};
  co_await Inner(innerUnwound);
  finished = true;
}

TEST(Routines, KillingARoutineUnwindsTheTasksItAwaits) {
  // Declared before the engine so that they outlive it: if the ASSERT below returned early, frames
  // destroyed at engine shutdown would still write to them.
  bool inner = false, outer = false, finished = false;
  auto e = Engine::Headless();
  Host& h = MakeHost(*e);
  engine::Routine r = h.StartRoutine(Outer(inner, outer, finished));
  e->Step();
  ASSERT_TRUE(r.isRunning());
  // Takes effect at once: both frames, Outer waiting on Inner and Inner in its 100 s wait, are
  // gone before the next line, with no Step between.
  h.StopRoutine(r);
  EXPECT_TRUE(inner);
  EXPECT_TRUE(outer);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(r.isRunning());
}

}  // namespace

namespace {

struct Unwound {
  std::vector<std::string>* log;
  const char* name;
  ~Unwound() { log->push_back(std::string(name) + " unwound"); }
};

// Waits a frame first, so the throw happens while the engine resumes the routine and not inside
// StartRoutine.
Task<int> ThrowsAfterAFrame(std::vector<std::string>& log) {
  Unwound u{&log, "inner"};
  co_await engine::NextFrame();
  throw std::runtime_error("lost the tile");
}

Task<> CatchesWhatItAwaits(std::vector<std::string>& log) {
  try {
    (void)co_await ThrowsAfterAFrame(log);
  } catch (const std::runtime_error& e) {
    // The inner frame's locals are destroyed before this handler runs, hence "inner unwound" ahead
    // of "caught" in the log.
    log.push_back(std::string("caught ") + e.what());
  }
  // A further wait after the catch shows that the routine is still scheduled, not just allowed to
  // finish its current stretch.
  co_await engine::NextFrame();
  log.push_back("went on");
}

Task<> LetsItThrough(std::vector<std::string>& log) {
  Unwound u{&log, "outer"};
  (void)co_await ThrowsAfterAFrame(log);
  log.push_back("never");
}

Task<> Ticks(int& ticks) {
  for (;;) {
    co_await engine::NextFrame();
    ++ticks;
  }
}

// An exception from an awaited task reaches the routine that awaits it; one nobody catches
// ends its routine (destructors run, an error in the log) and leaves the owner's other
// routines running.
TEST(Routines, ExceptionsReachTheAwaiterOrEndTheRoutineAlone) {
  auto e = Engine::Headless();
  // The process id keeps test processes running side by side from sharing a log file.
  const auto logFile = std::filesystem::temp_directory_path() /
                       ("triptych_routine_log_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(logFile);
  engine::log::SetQuiet(true);
  engine::log::SetFile(logFile.string());
  Host& host = MakeHost(*e);
  std::vector<std::string> caught, through;
  int ticks = 0;
  engine::Routine a = host.StartRoutine(CatchesWhatItAwaits(caught));
  engine::Routine b = host.StartRoutine(LetsItThrough(through));
  engine::Routine c = host.StartRoutine(Ticks(ticks));
  // Frame 1 brings both throws and frame 2 the "went on"; the other two show that Ticks keeps
  // gaining one per frame.
  for (int i = 0; i < 4; ++i) e->Step();
  engine::log::SetFile("");
  EXPECT_EQ(caught, (std::vector<std::string>{"inner unwound", "caught lost the tile", "went on"}));
  EXPECT_EQ(through, (std::vector<std::string>{"inner unwound", "outer unwound"}));
  EXPECT_FALSE(a.isRunning());
  EXPECT_FALSE(b.isRunning());
  EXPECT_TRUE(c.isRunning());
  EXPECT_EQ(ticks, 4);
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("a routine ended with an error: lost the tile"), std::string::npos);
  std::filesystem::remove(logFile);
}

}  // namespace
