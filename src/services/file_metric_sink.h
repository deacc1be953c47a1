#pragma once
// Analytics events appended to a JSON-lines file ("analytics.jsonl" in the data folder), one
// object per event: {"event", "time" (Unix ms), "user", "params" (every value as text)}.

#include <string>

#include "services/metric_sink.h"

namespace triptych {

class FileMetricSink : public MetricSink {
 public:
  explicit FileMetricSink(std::string path);
  void Send(const MetricRecord& record) override;
  const std::string& path() const { return path_; }
  static std::string Line(const MetricRecord& record);

 private:
  std::string path_;
  bool warned_ = false;  // one warning for a file that cannot be written, not one per event
};

}  // namespace triptych
