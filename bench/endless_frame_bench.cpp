// One frame of the endless scene at its fastest (0.7 s row steps at double speed) with all
// seven columns full down to the red line, against an empty frame of the same engine as the
// baseline. The board sinks by moving one parent, so the tile count should barely show.

#include <benchmark/benchmark.h>

#include "endless/main_controller.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "scenes/app_context.h"
#include "services/platform_access.h"

namespace {

using namespace triptych;

// A run whose board has filled up to just above the red line, then at top speed.
MainController& FullFastRun(engine::Engine& e) {
  e.scenes().LoadSceneImmediate(2);
  e.Step();
  MainController& c = *MainController::Instance();
  while (c.rowCount() < 11 * MainController::COLUMNS && !c.lost) e.Step();
  c.lerpTime = MainController::MIN_LERP_TIME;
  c.SpeedUp();
  return c;
}

void BM_EndlessFullBoardFastest(benchmark::State& state) {
  engine::log::SetQuiet(true);
  auto e = engine::Engine::Headless();
  AppContext context;
  context.headless = true;
  context.endless = true;
  context.lessons = false;
  RegisterScenes(*e, context);
  MainController* c = &FullFastRun(*e);
  long tiles = 0, frames = 0;
  for (auto _ : state) {
    if (c->lost) {
      state.PauseTiming();
      c = &FullFastRun(*e);
      state.ResumeTiming();
    }
    e->Step();
    tiles += c->rowCount();
    ++frames;
  }
  state.counters["tiles"] = frames > 0 ? double(tiles) / double(frames) : 0;
}
BENCHMARK(BM_EndlessFullBoardFastest)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameBaseline(benchmark::State& state) {
  auto e = engine::Engine::Headless();
  e->scenes().activeScene().CreateObject("Main Camera").AddComponent<engine::Camera>();
  e->Step();
  for (auto _ : state) e->Step();
}
BENCHMARK(BM_EmptyFrameBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
