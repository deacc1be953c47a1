// JSON-lines analytics sink.

#include "services/file_metric_sink.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace triptych {

// Appends metric records to a file, one JSON object per line. The file is opened and closed within
// every Send, so no handle is kept and a path that could not be opened is simply tried again at
// the next event.
FileMetricSink::FileMetricSink(std::string path) : path_(std::move(path)) {}

std::string FileMetricSink::Line(const MetricRecord& record) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // The ordered object keeps the parameters in the record's order; a repeated key keeps its first
  // place and takes the last value.
  for (const auto& [key, value] : record.texts) params[key] = value;
  nlohmann::ordered_json line = {{"event", record.name},
                                 {"time", record.unixMillis},
                                 {"user", record.userId},
                                 {"params", std::move(params)}};
  // Replace rather than throw on text that is not valid UTF-8.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileMetricSink::Send(const MetricRecord& record) {
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (out) out << Line(record) << '\n';
  if (!out) {
    if (!warned_) engine::log::Warning("analytics: cannot append to " + path_);
    warned_ = true;
    return;
  }
  // A success re-arms the warning, so a later run of failures is reported again.
  warned_ = false;
}

}  // namespace triptych
