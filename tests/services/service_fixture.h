#pragma once
// A fresh headless engine for one test: an empty in-memory settings store, recording sound
// and vibration, and no analytics sinks but a recorder.

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/recording_audio.h"
#include "platform/core/engine.h"
#include "platform/device/recording_devices.h"
#include "platform/io/settings_store.h"
#include "services/recording_metric_sink.h"

namespace triptych::testing {

class ServiceFixture : public ::testing::Test {
 protected:
  ServiceFixture();
  ~ServiceFixture() override;
  void SetUp() override;
  void TearDown() override;

  engine::Engine& engine();
  engine::SettingsStore& store();
  engine::RecordingAudio& audio();
  engine::RecordingVibration& vibration();
  RecordingMetricSink& metrics() { return recorder_->sink(); }
  // Moves the engine's clocks on (delayed sounds fire on real time).
  void Advance(double seconds);

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::unique_ptr<MetricRecorder> recorder_;
};

}  // namespace triptych::testing
