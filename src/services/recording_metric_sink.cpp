// The recording analytics sink used by tests.

#include "services/recording_metric_sink.h"

#include <memory>

#include "services/metric.h"

namespace triptych {

// Answers questions by scanning the recorded events in order of arrival, comparing names exactly.
int RecordingMetricSink::Count(std::string_view name) const {
  int count = 0;
  for (const auto& e : events_) count += e.name == name ? 1 : 0;
  return count;
}

// The pointer leads into events_, so a later Send or Clear can invalidate it.
const MetricRecord* RecordingMetricSink::Last(std::string_view name) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

// One matching event is enough, even if later ones of that name differ.
bool RecordingMetricSink::Sent(std::string_view name, std::string_view parameter,
                               std::string_view text) const {
  for (const auto& e : events_) {
    if (e.name != name) continue;
    for (const auto& [key, value] : e.texts) {
      if (key == parameter && value == text) return true;
    }
  }
  return false;
}

MetricRecorder::MetricRecorder() {
  // Metric takes ownership; sink_ only borrows the sink until RemoveSink.
  sink_ =
      static_cast<RecordingMetricSink*>(Metric::AddSink(std::make_unique<RecordingMetricSink>()));
}

MetricRecorder::~MetricRecorder() { Metric::RemoveSink(sink_); }

}  // namespace triptych
