// How long one software-rendered 1080x1920 frame of 2,000 sprites takes (the headless
// screenshot path), and how long the draw list alone takes to record.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/backend/frame_renderer.h"
#include "platform/backend/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace {

// The quads are placed once in the constructor, from a fixed seed, so each run draws the same
// picture and the timed part holds no random numbers. Places start up to 60 pixels left of or
// above the canvas: a quad at x = -60 is 120 wide and covers -60 to 60, so half of it is cut off.
struct Scene2k {
  std::shared_ptr<engine::Texture> atlas = engine::Texture::Solid(256, 256, 240, 220, 200, 255);
  std::vector<engine::RectF> places;
  Scene2k() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-60.f, 1080.f), y(-60.f, 1920.f);
    for (int i = 0; i < 2000; ++i) places.push_back({x(rng), y(rng), 120.f, 120.f});
  }
  void Record(engine::DrawList& list) const {
    list.Clear({30, 20, 50, 255});
    for (std::size_t i = 0; i < places.size(); ++i) {
      // The cast keeps the low eight bits, so the red value wraps: quad 6 gets 222 and quad 7 gets
      // 259 - 256 = 3. Neighbouring quads therefore never share a tint, although they share one
      // texture and source rectangle.
      engine::Rgba8 tint{static_cast<std::uint8_t>(i * 37), 200, 255, 255};
      list.AddQuad(atlas.get(), {0, 0, 128, 128}, places[i], tint);
    }
  }
};

// Records the list anew in each iteration, so the time is recording plus drawing; the record
// benchmark below gives the first part alone. Reading the pixel in the middle of the 1080 x 1920
// frame makes the result used.
void BM_SoftwareFrame2000Sprites(benchmark::State& state) {
  Scene2k scene;
  auto device = engine::RenderDevice::CreateSoftware();
  engine::DrawList list;
  for (auto _ : state) {
    scene.Record(list);
    device->Render(list);
    benchmark::DoNotOptimize(device->PixelAt(540, 960));
  }
}
BENCHMARK(BM_SoftwareFrame2000Sprites)->Unit(benchmark::kMillisecond);

void BM_RecordDrawList2000Sprites(benchmark::State& state) {
  Scene2k scene;
  engine::DrawList list;
  for (auto _ : state) {
    scene.Record(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
}
BENCHMARK(BM_RecordDrawList2000Sprites)->Unit(benchmark::kMicrosecond);

// The same frame through the engine: 2,000 SpriteRenderers in a scene, walked, sorted and
// drawn by the headless screenshot path.

void BuildSpriteScene(engine::Scene& scene) {
  scene.CreateObject("Camera").AddComponent<engine::Camera>().orthographicSize = 5;
  // The service pointer is used without a check, so the platform services have to be attached to
  // the engine before this scene is loaded; both benchmarks below do it in that order.
  auto* library = scene.engine().service<engine::SpriteLibrary>();
  const engine::Sprite* sprite = library->Add(
      "bench/tile", engine::Texture::Solid(128, 128, 255, 248, 236, 255), {0, 0, 128, 128});
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-3.f, 3.f), y(-5.2f, 5.2f);
  for (int i = 0; i < 2000; ++i) {
    auto& g = scene.CreateObject("tile");
    g.transform().localPosition = {x(rng), y(rng)};
    auto& r = g.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.size = {0.6f, 0.6f};
    // The orders run 0 to 6 and then start again, so creation order is not drawing order and the
    // sort has real work to do. Of 2,000 sprites, orders 0 to 4 get 286 each and orders 5 and 6
    // get 285.
    r.sortingOrder = i % 7;
  }
}

// The scene is loaded and stepped once before the timing. The loop never steps the engine, so it
// measures building the draw list from an unchanged scene and rendering it, with no game logic.
void BM_EngineFrame2000Sprites(benchmark::State& state) {
  auto engine = engine::Engine::Headless();
  engine::AttachPlatformServices(*engine, {"", true});
  engine->scenes().RegisterScene(0, BuildSpriteScene);
  engine->scenes().LoadSceneImmediate(0);
  engine->Step();
  auto device = engine::RenderDevice::CreateSoftware();
  auto& frames = *engine->service<engine::FrameRenderer>();
  for (auto _ : state) {
    device->Render(frames.Build(*engine));
    benchmark::DoNotOptimize(device->PixelAt(540, 960));
  }
}
BENCHMARK(BM_EngineFrame2000Sprites)->Unit(benchmark::kMillisecond);

// The same scene without a device, so only the building of the draw list is timed. Set against the
// benchmark above, it shows how much of the frame is the drawing; note that this one reports
// microseconds and that one milliseconds.
void BM_SceneWalk2000Sprites(benchmark::State& state) {
  auto engine = engine::Engine::Headless();
  engine::AttachPlatformServices(*engine, {"", true});
  engine->scenes().RegisterScene(0, BuildSpriteScene);
  engine->scenes().LoadSceneImmediate(0);
  engine->Step();
  auto& frames = *engine->service<engine::FrameRenderer>();
  for (auto _ : state) benchmark::DoNotOptimize(frames.Build(*engine).commands().data());
}
BENCHMARK(BM_SceneWalk2000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
