// Headless play of whole levels through the game's rule classes.

#include "core/levelgen/board_playout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/level_board.h"

namespace triptych::levelgen {

namespace {

// Plays a level from start to final win or loss on a private board, with virtual time moved on by
// hand between taps. An attempt first stores the settings that pick the variant, then loads the
// level, starts the tiles and input, and loops over collecting open tiles, tapping one and
// advancing the clock. The win and loss listeners end the loop through two counters. BoardWinRate
// repeats this with one random generator running through its attempts in turn.
constexpr double kMoveSeconds = 0.3;
// Taps (and waits) before an attempt counts as stuck.
constexpr int kMaxSteps = 4000;

// Tries the tray's most frequent face first, ties in tray order: a tray of 4, 7, 7, 2 looks for an
// open 7, then 4, then 2. Null means no open tile matches.
Card* PickBest(const std::vector<Card*>& tray, const std::vector<Card*>& open) {
  std::vector<std::pair<int, int>> tally;  // face index, count; first appearance order
  for (const Card* c : tray) {
    auto it = std::find_if(tally.begin(), tally.end(),
                           [&](const auto& p) { return p.first == c->Index; });
    if (it == tally.end())
      tally.push_back({c->Index, 1});
    else
      ++it->second;
  }
  std::stable_sort(tally.begin(), tally.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& entry : tally) {
    for (Card* c : open) {
      if (c->Index == entry.first) return c;
    }
  }
  return nullptr;
}

}  // namespace

bool PlayLevelOnBoard(const ExportInfo& level, int number, int variant, MovePolicy policy,
                      Rng& rng) {
  LevelServices services;
  const LevelContext::OwnRandom random{rng.Next() | 1U};
  services.SetInt("level", number);
  // The failed attempts that select this variant.
  int attempts = 0;
  // Sums the attempts of the variants before this one: with 3, 2, 5 and variant 2 the total is 5.
  for (int v = 0; v < variant && v < static_cast<int>(level.FinalInfos.size()); ++v) {
    attempts += level.FinalInfos[v].attempts;
  }
  services.SetInt("LevelAttempt" + std::to_string(number), attempts);
  // A board of its own on its own random source: playouts may run on several threads.
  auto board = std::make_unique<LevelBoard>(services, LevelBoard::Layout{}, random);
  int finalWon = 0, lost = 0;
  board->context.FinalWon.Subscribe(ListenerSlot::After, [&] { ++finalWon; });
  board->context.Lost.Subscribe(ListenerSlot::After, [&] { ++lost; });
  board->loader.StartGame(level);
  bool result = false;
  if (board->loader.Loaded()) {
    board->gameManager.SetCardsStart();
    board->gameManager.InitInput();
    board->clock.Advance(GameManager::START_DELAY);
    std::vector<Card*> open;
    for (int step = 0; step < kMaxSteps && finalWon == 0 && lost == 0; ++step) {
      open.clear();
      for (Card* c : board->gameManager.Cards) {
        if (c->Active && !c->Hidden) open.push_back(c);
      }
      // With nothing open the step only lets time pass, so tiles still moving can settle; it
      // counts towards kMaxSteps all the same.
      if (!open.empty()) {
        Card* pick = nullptr;
        if (policy == MovePolicy::BestTile && !board->lower.Cards.empty())
          pick = PickBest(board->lower.Cards, open);
        if (pick == nullptr) pick = open[rng.Below(open.size())];
        board->Tap(pick);
      }
      board->clock.Advance(kMoveSeconds);
    }
    // Running out of steps leaves finalWon at 0, so a stuck attempt counts as not won.
    result = finalWon > 0 && lost == 0;
  }
  return result;
}

double BoardWinRate(const ExportInfo& level, int number, int variant, MovePolicy policy,
                    int attempts, std::uint64_t seed) {
  Rng rng(seed);
  int wins = 0;
  for (int a = 0; a < attempts; ++a) wins += PlayLevelOnBoard(level, number, variant, policy, rng);
  return attempts > 0 ? static_cast<double>(wins) / attempts : 0;
}

}  // namespace triptych::levelgen
