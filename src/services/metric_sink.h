#pragma once
// Where analytics events go. `Metric::Log` hands every event to each installed sink and then
// flushes them; a sink must never throw and never block the caller for long.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/metric_value.h"

namespace triptych {

struct MetricRecord {
  std::string name;
  MetricParams values;                                     // as the caller gave them
  std::vector<std::pair<std::string, std::string>> texts;  // the same, turned to text
  std::string userId;
  std::int64_t unixMillis = 0;
};

class MetricSink {
 public:
  virtual ~MetricSink() = default;
  virtual void Send(const MetricRecord& record) = 0;
  virtual void Flush() {}
};

}  // namespace triptych
