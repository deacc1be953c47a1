#pragma once
// Analytics events as debug lines of the diagnostic log: the name, then "userID" and every
// parameter as text, in order.

#include "services/metric_sink.h"

namespace triptych {

class LogMetricSink : public MetricSink {
 public:
  void Send(const MetricRecord& record) override;
  static std::string Line(const MetricRecord& record);
};

}  // namespace triptych
