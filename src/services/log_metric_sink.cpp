// Diagnostic-log analytics sink.

#include "services/log_metric_sink.h"

#include "platform/log.h"

namespace triptych {

// Formats a metric record as one line of space-separated key=value pairs and writes it at debug
// level; values are not quoted or escaped.
std::string LogMetricSink::Line(const MetricRecord& record) {
  std::string line = "analytics " + record.name + " userID=" + record.userId;
  for (const auto& [key, value] : record.texts) line += " " + key + "=" + value;
  return line;
}

void LogMetricSink::Send(const MetricRecord& record) { engine::log::Debug(Line(record)); }

}  // namespace triptych
