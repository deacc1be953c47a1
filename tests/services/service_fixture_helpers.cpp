// The fresh headless engine of one test, with the services attached as the game attaches
// them: the settings store, sound and vibration as engine services.

#include <memory>

#include "platform/core/engine.h"
#include "services/metric.h"
#include "services/platform_access.h"
#include "services/service_fixture.h"

namespace triptych::testing {

struct ServiceFixture::State {
  std::unique_ptr<engine::Engine> engine = engine::Engine::Headless();
  engine::SettingsStore* store = nullptr;
  engine::RecordingAudio* audio = nullptr;
  engine::RecordingVibration* vibration = nullptr;
};

ServiceFixture::ServiceFixture() = default;
ServiceFixture::~ServiceFixture() = default;

void ServiceFixture::SetUp() {
  state_ = std::make_unique<State>();
  engine::Engine& e = *state_->engine;
  platform_access::AttachEngine(e);
  state_->store = &e.SetService<engine::SettingsStore>(engine::SettingsStore::OpenInMemory());
  auto audio = std::make_unique<engine::RecordingAudio>();
  state_->audio = audio.get();
  e.SetService<engine::AudioService>(std::move(audio));
  auto vibration = std::make_unique<engine::RecordingVibration>();
  state_->vibration = vibration.get();
  e.SetService<engine::Vibration>(std::move(vibration));
  Metric::ClearSinks();
  recorder_ = std::make_unique<MetricRecorder>();
}

void ServiceFixture::TearDown() {
  recorder_.reset();
  Metric::ClearSinks();
  state_.reset();
}

engine::Engine& ServiceFixture::engine() { return *state_->engine; }
engine::SettingsStore& ServiceFixture::store() { return *state_->store; }
engine::RecordingAudio& ServiceFixture::audio() { return *state_->audio; }
engine::RecordingVibration& ServiceFixture::vibration() { return *state_->vibration; }

void ServiceFixture::Advance(double seconds) {
  state_->engine->StepBy(seconds);
  state_->engine->Step();  // a wait resumes in the first frame at or after its moment
}

}  // namespace triptych::testing
