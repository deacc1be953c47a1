// One frame of engine logic: 2,000 objects with an Update, 500 running tweens and 500
// suspended routines; plus the cost of a whole scene swap and of a busy event dispatch.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override {
    angle += 90.0f * time().deltaTime();
    transform().localRotation = angle;
  }
};

engine::Task<> Sleeper() {
  for (;;) co_await engine::WaitForSeconds(3600);
}

void Populate(engine::Engine& e, engine::Scene& scene, int objects, int tweens, int routines) {
  for (int i = 0; i < objects; ++i) {
    auto& g = scene.CreateObject("o" + std::to_string(i));
    auto& s = g.AddComponent<Spinner>();
    if (i < tweens) e.tweens().MoveLocal(g.transform(), {100, float(i)}, 1.0f).SetLoops(-1, true);
    if (i < routines) s.StartRoutine(Sleeper());
  }
}

void BM_LogicFrame(benchmark::State& state) {
  auto e = engine::Engine::Headless();
  Populate(*e, e->scenes().activeScene(), 2000, 500, 500);
  e->Step();  // everything started
  for (auto _ : state) e->Step();
  state.counters["objects"] = double(e->scenes().objectCount());
  state.counters["tweens"] = double(e->tweens().count());
  state.counters["routines"] = double(e->routines().count());
}
BENCHMARK(BM_LogicFrame)->Unit(benchmark::kMicrosecond);

void BM_SceneSwap2000Objects(benchmark::State& state) {
  auto e = engine::Engine::Headless();
  e->scenes().RegisterScene(1, [&](engine::Scene& s) { Populate(*e, s, 2000, 0, 0); });
  for (auto _ : state) {
    e->scenes().LoadScene(1);
    e->Step();  // tears down the previous copy, builds and wakes the new one
  }
}
BENCHMARK(BM_SceneSwap2000Objects)->Unit(benchmark::kMillisecond);

void BM_EventDispatch100Listeners(benchmark::State& state) {
  engine::Event<int> ev;
  int sum = 0;
  for (int i = 0; i < 100; ++i) ev.Subscribe([&sum](int v) { sum += v; });
  for (auto _ : state) ev.Invoke(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventDispatch100Listeners);

}  // namespace
