#pragma once
// A sink that keeps every event it is sent, for tests: "was lvl_finish sent with level 5?".
// MetricRecorder installs one for the life of a scope and removes it afterwards.

#include <string>
#include <string_view>
#include <vector>

#include "services/metric_sink.h"

namespace triptych {

class RecordingMetricSink : public MetricSink {
 public:
  void Send(const MetricRecord& record) override { events_.push_back(record); }
  void Flush() override { ++flushes_; }

  const std::vector<MetricRecord>& events() const { return events_; }
  int flushes() const { return flushes_; }
  void Clear() { events_.clear(); }
  // How many events of this name were sent.
  int Count(std::string_view name) const;
  // The last event of this name (nullptr when none).
  const MetricRecord* Last(std::string_view name) const;
  // Whether an event of this name was sent with the parameter in this text form.
  bool Sent(std::string_view name, std::string_view parameter, std::string_view text) const;

 private:
  std::vector<MetricRecord> events_;
  int flushes_ = 0;
};

// Records every event sent while it exists (other sinks keep working).
class MetricRecorder {
 public:
  MetricRecorder();
  ~MetricRecorder();
  MetricRecorder(const MetricRecorder&) = delete;
  MetricRecorder& operator=(const MetricRecorder&) = delete;
  RecordingMetricSink& sink() { return *sink_; }
  RecordingMetricSink* operator->() { return sink_; }

 private:
  RecordingMetricSink* sink_;
};

}  // namespace triptych
