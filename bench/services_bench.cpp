// What the services cost per call: a resource spend on the real SQLite settings store (every
// amount is read and written through the store, never cached), an analytics event through
// the JSON-lines sink, a text lookup and an effect request.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "economy/resources_manager.h"
#include "platform/audio/recording_audio.h"
#include "platform/io/settings_store.h"
#include "services/file_metric_sink.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace {

// Gives one benchmark its own settings file in a folder named after the process, and connects the
// global services to it. The constructor needs folder to be initialised first. The backends are
// handed over as raw pointers into this object, so it must be created before the services are used
// and live until the last call.
struct Services {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("triptych_services_bench_" + std::to_string(::getpid()));
  std::unique_ptr<engine::SettingsStore> store;
  engine::RecordingAudio audio;
  Services() {
    std::filesystem::create_directories(folder);
    store = engine::SettingsStore::Open((folder / "settings.db").string());
    triptych::platform_access::UseBackends({store.get(), &audio, nullptr});
    triptych::Metric::ClearSinks();
  }
  ~Services() {
    triptych::Metric::ClearSinks();
    // The order matters: the global access lets go of the pointers before the store they point to
    // is destroyed, and the store is closed before its folder is deleted.
    triptych::platform_access::UseBackends({});
    store.reset();
    std::filesystem::remove_all(folder);
  }
};

void BM_ReadHearts(benchmark::State& state) {
  Services s;
  auto& rm = triptych::ResourcesManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(rm.Hearts());
}
BENCHMARK(BM_ReadHearts);

// Adds 30 coins and takes 30 away, so each iteration ends on the million it began with. The figure
// is for all three calls together, not for one spend.
void BM_SpendAndAddCoinsOnDisk(benchmark::State& state) {
  Services s;
  auto& rm = triptych::ResourcesManager::Instance();
  rm.SetCoins(1'000'000);
  for (auto _ : state) {
    rm.AddCoins(30, false);
    rm.SpendRefresh(1);  // refused: no stock; one read
    rm.AddCoins(-30, false);
  }
}
BENCHMARK(BM_SpendAndAddCoinsOnDisk);

// The sink is added after Services is built, because its constructor clears the sinks. The file
// grows by the events of the whole run and goes with the folder.
void BM_MetricEventToFile(benchmark::State& state) {
  Services s;
  triptych::Metric::AddSink(
      std::make_unique<triptych::FileMetricSink>((s.folder / "analytics.jsonl").string()));
  for (auto _ : state) triptych::Metric::LevelFinishEvent(12, "win", 2, 41, 4, 120, true);
}
BENCHMARK(BM_MetricEventToFile);

void BM_GetText(benchmark::State& state) {
  Services s;
  // The localizer is global, so any earlier one is dropped before the texts are loaded, and this
  // one is dropped at the end.
  triptych::Localizer::Destroy();
  triptych::Localizer::CreateFromFolder(TRIPTYCH_SOURCE_DIR "/assets/texts");
  for (auto _ : state) benchmark::DoNotOptimize(triptych::Localizer::GetText("Next level"));
  triptych::Localizer::Destroy();
}
BENCHMARK(BM_GetText);

void BM_PlayEffect(benchmark::State& state) {
  Services s;
  for (auto _ : state) {
    triptych::Music::Play("core_tap");
    // The recorder keeps the requests it gets, so the list is emptied once it passes 10,000 to
    // bound the memory of a long run. The check itself is part of the time.
    if (s.audio.requests().size() > 10000) s.audio.Clear();
  }
}
BENCHMARK(BM_PlayEffect);

}  // namespace
