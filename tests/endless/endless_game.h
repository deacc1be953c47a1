#pragma once
// The endless scene on a headless engine for one test: a fresh player folder, an in-memory
// settings store, recorded sound and analytics, local time in UTC, and presses on tiles
// where they are drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "endless/endless_card.h"
#include "endless/main_controller.h"
#include "platform/audio/recording_audio.h"
#include "platform/core/engine.h"
#include "services/recording_metric_sink.h"

namespace engine {
class SettingsStore;
}

namespace triptych::testing {

class EndlessGame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the wall clock to this local (UTC) date and time.
  void SetClock(int year, int month, int day, int hour, int minute);
  // The endless scene as `play --endless` opens it (the lesson only when `lesson`); `run`
  // starts the run at once, else the start button waits.
  void OpenEndless(bool lesson = false, bool run = true);
  void Run(double seconds);
  // A press and release on the tile where it is drawn, then one frame.
  void Press(EndlessCard* card);
  // A press on the first tile held while the pointer slides over the others, then release.
  void Drag(const std::vector<EndlessCard*>& cards);
  // A screen object's middle, tapped.
  void TapObject(const std::string& path);
  bool Shown(const std::string& path) const;
  void Shot(const std::string& name);

  MainController& Controller() const;
  RecordingMetricSink& events() { return metrics->sink(); }
  // Choosable tiles (not the newest of their column), lowest rows first.
  std::vector<EndlessCard*> Choosable() const;
  // Gives these tiles the number n, with its face.
  void Number(const std::vector<EndlessCard*>& cards, int n) const;

  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> game;
  engine::SettingsStore* store = nullptr;
  engine::RecordingAudio* audio = nullptr;
  std::unique_ptr<MetricRecorder> metrics;
};

}  // namespace triptych::testing
