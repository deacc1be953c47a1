// The fresh headless services of one test.

#include <memory>

#include "services/platform_access.h"
#include "services/metric.h"
#include "services/service_fixture.h"

namespace triptych::testing {

struct ServiceFixture::State {
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::OpenInMemory();
  engine::RecordingAudio audio;
  engine::RecordingVibration vibration;
};

ServiceFixture::ServiceFixture() = default;
ServiceFixture::~ServiceFixture() = default;

void ServiceFixture::SetUp() {
  state_ = std::make_unique<State>();
  platform_access::UseBackends({state_->store.get(), &state_->audio, &state_->vibration});
  Metric::ClearSinks();
  recorder_ = std::make_unique<MetricRecorder>();
}

void ServiceFixture::TearDown() {
  recorder_.reset();
  Metric::ClearSinks();
  platform_access::UseBackends({});
  state_.reset();
}

engine::SettingsStore& ServiceFixture::store() { return *state_->store; }
engine::RecordingAudio& ServiceFixture::audio() { return state_->audio; }
engine::RecordingVibration& ServiceFixture::vibration() { return state_->vibration; }

void ServiceFixture::Advance(double) {}

}  // namespace triptych::testing
