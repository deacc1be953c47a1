// Speed of the settings store: reads happen on every access to an amount, so they must
// stay in the microseconds; writes are committed each time. The write benchmarks run at
// the durability the game uses (Full: each commit waits for the disk) and, as the baseline
// of the same run, at Normal (durable against a crash of the game, not a power cut).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/io/settings_store.h"

namespace {

using Durability = engine::SettingsStore::Durability;

struct BenchStore {
  explicit BenchStore(Durability durability = Durability::Full) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "triptych-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    store = engine::SettingsStore::Open((dir / "settings.db").string(), durability);
    for (int i = 0; i < 200; ++i) store->SetInt("key" + std::to_string(i), i);
    store->SetString("timer_close", "12/23/2026 14:25:01");
    store->SetFloat("Music", 0.5f);
  }
  ~BenchStore() {
    store.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::SettingsStore> store;
};

void BM_GetIntHit(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("key150", -1));
}
BENCHMARK(BM_GetIntHit);

void BM_GetIntMissing(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("absent", -1));
}
BENCHMARK(BM_GetIntMissing);

void BM_GetString(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetString("timer_close"));
}
BENCHMARK(BM_GetString);

void BM_HasKey(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->HasKey("Music"));
}
BENCHMARK(BM_HasKey);

Durability Of(const benchmark::State& state) {
  return state.range(0) == 0 ? Durability::Full : Durability::Normal;
}

void Label(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "synchronous=FULL (the game)"
                                     : "synchronous=NORMAL (baseline)");
}

void BM_SetIntCommitted(benchmark::State& state) {
  BenchStore b(Of(state));
  int n = 0;
  for (auto _ : state) b.store->SetInt("Coins", ++n);
  Label(state);
}
BENCHMARK(BM_SetIntCommitted)->Arg(0)->Arg(1)->UseRealTime();

// A reward that pays three amounts: one batch, one commit.
void BM_BatchOfThree(benchmark::State& state) {
  BenchStore b(Of(state));
  int n = 0;
  for (auto _ : state) {
    auto batch = b.store->Batch();
    batch.SetInt("Coins", ++n);
    batch.SetInt("RELEASE_AMOUNT", n);
    batch.SetInt("REFRESH", n);
    batch.Commit();
  }
  Label(state);
}
BENCHMARK(BM_BatchOfThree)->Arg(0)->Arg(1)->UseRealTime();

void BM_OpenExisting(benchmark::State& state) {
  BenchStore b;
  const std::string path = b.store->Path();
  for (auto _ : state) benchmark::DoNotOptimize(engine::SettingsStore::Open(path));
}
BENCHMARK(BM_OpenExisting);

}  // namespace
