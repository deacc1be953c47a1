// How long one software-rendered 1080x1920 frame of 2,000 sprites takes (the headless
// screenshot path), and how long the draw list alone takes to record.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/render/draw_list.h"
#include "platform/render/render_device.h"
#include "platform/render/texture.h"

namespace {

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
      engine::Rgba8 tint{static_cast<std::uint8_t>(i * 37), 200, 255, 255};
      list.AddQuad(atlas.get(), {0, 0, 128, 128}, places[i], tint);
    }
  }
};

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

}  // namespace
