// Speed of the board rules: building a big layered stage (placement, deal, open/covered
// evaluation) and playing it tap by tap through the tray.

#include <benchmark/benchmark.h>

#include "core/core_random.h"
#include "core/level_board.h"
#include "platform/log.h"

namespace {

using namespace triptych;

// Layers of tiles on a width x width grid, each layer shifted by one cell.
FullInfo BigStage(int width, int layers) {
  FullInfo s;
  s.cardsType = 0;
  s.map = {7, width, width};
  int tiles = 0;
  for (int l = 0; l < layers; ++l) {
    for (int x = l % 2; x + 1 < width; x += 2) {
      for (int y = l % 2; y + 1 < width; y += 2) {
        CardInfo c;
        c.Xpos = x;
        c.Ypos = y;
        c.layer = l;
        s.cards.push_back(c);
        ++tiles;
      }
    }
  }
  while (tiles % 3 != 0) {
    s.cards.pop_back();
    --tiles;
  }
  s.cardColors = {{CardColor::GREEN, tiles / 3}};
  return s;
}

ExportInfo Level(const FullInfo& stage) {
  ExportInfo e;
  e.FinalInfos.push_back({{stage}, 0});
  return e;
}

void BuildStage(benchmark::State& state) {
  engine::log::SetQuiet(true);
  const ExportInfo level = Level(BigStage(static_cast<int>(state.range(0)), 4));
  for (auto _ : state) {
    LevelServices services;
    LevelBoard board(services);
    board.loader.StartGame(level);
    benchmark::DoNotOptimize(board.gameManager.Cards.size());
  }
  state.SetLabel(std::to_string(level.FinalInfos[0].finalInfo[0].cards.size()) + " tiles");
}
BENCHMARK(BuildStage)->Arg(10)->Arg(16)->Arg(22)->Unit(benchmark::kMicrosecond);

// Takes open tiles, preferring faces the tray already holds, until the stage ends.
void PlayStage(benchmark::State& state) {
  engine::log::SetQuiet(true);
  const ExportInfo level = Level(BigStage(static_cast<int>(state.range(0)), 4));
  std::size_t taps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SeedCoreRandom(7);
    LevelServices services;
    auto board = std::make_unique<LevelBoard>(services);
    board->loader.StartGame(level);
    board->gameManager.InitInput();
    board->clock.Advance(0.5);
    bool over = false;
    GameManager::Lost.Subscribe(ListenerSlot::After, [&] { over = true; });
    GameManager::FinalWon.Subscribe(ListenerSlot::After, [&] { over = true; });
    state.ResumeTiming();
    while (!over && !board->gameManager.Cards.empty()) {
      Card* pick = nullptr;
      for (Card* c : board->gameManager.Cards) {
        if (c->Hidden) continue;
        if (pick == nullptr || board->lower.GetUniqCount(c) > board->lower.GetUniqCount(pick))
          pick = c;
      }
      if (pick == nullptr) break;
      board->Tap(pick);
      ++taps;
      board->clock.Advance(0.3);
    }
    state.PauseTiming();
    board.reset();
    state.ResumeTiming();
  }
  state.counters["taps"] =
      benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
}
BENCHMARK(PlayStage)->Arg(10)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
