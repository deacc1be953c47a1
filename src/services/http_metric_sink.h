#pragma once
// Analytics events posted to an HTTP endpoint as JSON, in batches, from a worker thread of
// its own: Send only queues, Flush wakes the worker, and play never waits for the network.
// A failed post is dropped with a warning (one per run of failures).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "services/metric_sink.h"

namespace triptych {

class HttpMetricSink : public MetricSink {
 public:
  // Posts `body` (JSON) to `url`; true on a 2xx answer, otherwise false with `error` set.
  // Runs on the worker thread; should give up soon after `stop` turns true.
  using Transport = std::function<bool(const std::string& url, const std::string& body,
                                       const std::atomic<bool>& stop, std::string& error)>;

  static constexpr std::size_t kMaxQueued = 1000;  // older events are dropped beyond this

  explicit HttpMetricSink(std::string endpoint, Transport transport = {});
  ~HttpMetricSink() override;
  HttpMetricSink(const HttpMetricSink&) = delete;
  HttpMetricSink& operator=(const HttpMetricSink&) = delete;

  void Send(const MetricRecord& record) override;
  void Flush() override;

  // One event as the endpoint receives it: values keep their types (numbers, booleans,
  // texts; enumeration values by name; time spans in seconds).
  static std::string EventJson(const MetricRecord& record);
  // The default transport: libcurl, http and https only, certificates checked, short timeouts.
  static bool CurlPost(const std::string& url, const std::string& body,
                       const std::atomic<bool>& stop, std::string& error);

 private:
  void Run();

  std::string endpoint_;
  Transport transport_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queued_;
  bool flushRequested_ = false;
  std::atomic<bool> stop_{false};
  bool failing_ = false;     // worker thread only
  bool warnedDrop_ = false;  // under mutex_
  std::thread worker_;
};

}  // namespace triptych
