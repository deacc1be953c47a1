#pragma once
// The whole game on a headless engine for one test: a fresh player folder, an in-memory
// settings store, recorded sound and analytics, the game's own scenes (start-up, then the
// level screen) and taps on the screen where things are drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/boosters/busters.h"
#include "core/level_screen.h"
#include "formats/level_records.h"
#include "platform/audio/recording_audio.h"
#include "platform/core/engine.h"
#include "screens/ui_manager.h"
#include "services/recording_metric_sink.h"

namespace engine {
class GameObject;
class SettingsStore;
}  // namespace engine

namespace triptych::testing {

class HeadlessGame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts a level file into the player folder (the start-up keeps it over the shipped one).
  void WriteLevel(int number, const ExportInfo& level);
  // Runs the start-up scene with `play --level number [--dev] [--seed seed]` and waits
  // until the level has started and taps are taken.
  void Play(int number, bool dev = false, unsigned seed = 0);
  // Runs in Play once the main scene is up, before its level starts (the start window's
  // moment: pre-level boosters are chosen then).
  std::function<void()> beforeLevelStart;
  void Run(double seconds);
  // Waits until the level screen of a freshly loaded scene 1 takes taps; with autoStart a
  // start window on the way is passed as the play control would.
  bool WaitForPlay();
  // The start window of `level` (a one-off start) shown and left open, 1.5 s on.
  void StartWindowOf(int level, bool dev = false);
  // Steps until `done` or `seconds` of game frames have run.
  bool RunUntil(const std::function<bool()>& done, double seconds);

  // A pointer tap where the tile is drawn, then one frame.
  void TapTile(Card* card);
  // A pointer tap on the middle of a screen object, then one frame.
  void TapObject(const engine::GameObject& object);
  void TapBooster(Boosters booster);
  // An object of the active scene by path ("Windows/WinWindow/Panel/Button").
  engine::GameObject* Find(const std::string& path) const;
  bool Shown(const std::string& path) const;

  // The last frame as build/screenshots/<name> ("home/settings_en.png"), checked not blank.
  void Shot(const std::string& name);

  LevelScreen& Screen() const;
  LevelBoard& Board() const { return Screen().Board(); }
  Busters& Bar() const;
  std::vector<Card*> OpenTiles() const;

  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> game;
  engine::SettingsStore* store = nullptr;
  engine::RecordingAudio* audio = nullptr;
  std::unique_ptr<MetricRecorder> metrics;
  bool autoStart = true;
};

// A fixed-face stage: open tiles side by side on one row; letter 'A' + i is face (GREEN, i).
FullInfo RowStage(const std::string& faces, int maxRow = 7);
ExportInfo OneStageLevel(const FullInfo& stage);
// The bytes of a shipped, baked level file (empty when content is not baked).
std::vector<std::uint8_t> ShippedLevelBytes(int number);

}  // namespace triptych::testing
