// HTTP analytics sink: queue on the caller's thread, post batches on the worker.

#include "services/http_metric_sink.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/log.h"

namespace triptych {
namespace {

// Turns metric records into JSON on the caller's thread and posts them in batches from one worker
// thread. Send appends to a bounded queue, Flush sets a flag and wakes the worker, and Run takes
// the whole queue and hands it to the transport. The mutex guards the queue and the flush flag and
// is not held during a post, so callers do not wait for the network. The atomic stop flag ends
// both the worker's wait and a running curl transfer.
nlohmann::json TypedValue(const MetricValue& value) {
  struct Visitor {
    nlohmann::json operator()(std::int64_t v) const { return v; }
    nlohmann::json operator()(double v) const { return v; }
    nlohmann::json operator()(bool v) const { return v; }
    nlohmann::json operator()(const std::string& v) const { return v; }
    nlohmann::json operator()(const MetricEnum& v) const { return v.name; }
    nlohmann::json operator()(const MetricTimeSpan& v) const {
      return std::chrono::duration<double>(v.value).count();
    }
  };
  return std::visit(Visitor{}, value.storage());
}

// Claiming all the bytes tells curl the body was consumed; a smaller count would fail the
// transfer.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// A non-zero result makes curl abandon the transfer, so the destructor need not wait for the full
// timeout.
int AbortOnStop(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

HttpMetricSink::HttpMetricSink(std::string endpoint, Transport transport)
    : endpoint_(std::move(endpoint)), transport_(transport ? std::move(transport) : CurlPost) {
  // Started in the body, once every member that Run uses has been initialised.
  worker_ = std::thread([this] { Run(); });
}

// Setting the flag under the mutex keeps the worker from missing the wake-up between testing its
// condition and going to sleep. Events still queued are discarded, and the join keeps the members
// alive until Run has returned.
HttpMetricSink::~HttpMetricSink() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string HttpMetricSink::EventJson(const MetricRecord& record) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : record.values) params[key] = TypedValue(value);
  nlohmann::ordered_json event = {{"event", record.name},
                                  {"time", record.unixMillis},
                                  {"user", record.userId},
                                  {"params", std::move(params)}};
  return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void HttpMetricSink::Send(const MetricRecord& record) {
  // Serialised before locking, so the worker is held up only for the queue operation.
  std::string json = EventJson(record);
  std::lock_guard lock(mutex_);
  // With 1000 events waiting, the next one pushes out the oldest and the count stays at 1000.
  if (queued_.size() >= kMaxQueued) {
    queued_.pop_front();
    if (!warnedDrop_) engine::log::Warning("analytics: endpoint queue full, dropping old events");
    warnedDrop_ = true;
  }
  queued_.push_back(std::move(json));
}

void HttpMetricSink::Flush() {
  {
    std::lock_guard lock(mutex_);
    flushRequested_ = true;
  }
  wake_.notify_one();
}

void HttpMetricSink::Run() {
  for (;;) {
    std::vector<std::string> batch;
    {
      std::unique_lock lock(mutex_);
      // A flush made during a post is not lost: the flag stays set and is seen here when the
      // worker returns.
      wake_.wait(lock, [this] { return stop_ || (flushRequested_ && !queued_.empty()); });
      if (stop_) return;
      flushRequested_ = false;
      batch.assign(std::make_move_iterator(queued_.begin()),
                   std::make_move_iterator(queued_.end()));
      queued_.clear();
      warnedDrop_ = false;
    }
    // The events are already JSON text, so they are joined by hand: A and B become
    // {"events":[A,B]}.
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i];
    body += "]}";
    std::string error;
    const bool ok = transport_(endpoint_, body, stop_, error);
    // Only the first failure of a run is logged, and one caused by shutdown is not.
    if (!ok && !failing_ && !stop_) {
      engine::log::Warning("analytics: posting to the endpoint failed (" + error +
                           "); events dropped");
    }
    failing_ = !ok;
  }
}

bool HttpMetricSink::CurlPost(const std::string& url, const std::string& body,
                              const std::atomic<bool>& stop, std::string& error) {
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    error = "cannot start a request";
    return false;
  }
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // Curl does not copy this buffer, so body has to outlive the perform call below.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 3000L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 8000L);
  // Keeps curl from using signals for its timeouts, which is unsuitable off the main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  // Curl calls the progress callback only with this switched off, and the stop check depends on
  // it.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortOnStop);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stop));
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    error = curl_easy_strerror(code);
    return false;
  }
  // An HTTP error such as 500 still counts as a completed transfer for curl, so the status needs
  // its own test.
  if (status < 200 || status >= 300) {
    error = "status " + std::to_string(status);
    return false;
  }
  return true;
}

}  // namespace triptych
