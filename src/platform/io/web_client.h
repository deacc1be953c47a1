#pragma once
// Asynchronous web requests on one worker thread (libcurl multi interface, started with the
// first request). Answers are queued and handed to their callbacks on the thread that calls
// Pump() — the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io/web_request.h"

namespace engine {

class WebClient {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(const WebResponse&)>;

  WebClient();
  // Cancels whatever is still running and joins the worker; queued answers are dropped.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a request; `done` runs later from Pump(), exactly once, unless the request is
  // cancelled or the client shuts down first. Certificates are always checked.
  RequestId Send(WebRequest request, Callback done);
  RequestId Get(std::string url, Callback done);

  // Drops the request: its callback will not run.
  void Cancel(RequestId id);
  // Queues `fn` to run from the next Pump() (for answers known at once, so callers see
  // every answer the same way: later, on the main thread).
  void Post(std::function<void()> fn);

  // Runs the callbacks of every answer that has arrived; returns how many ran.
  int Pump();
  // Requests started and not yet handed back (or cancelled).
  int Pending() const;
  // Blocks until an answer is ready to pump or `timeoutMs` passes (tools and tests that
  // have no frame loop). True when something is ready.
  bool WaitForAnswer(int timeoutMs) const;

  // The schemes a redirect of a request to `url` may lead to: never less safe than the
  // request (an https request is not handed to plain http, where anyone on the way could
  // read or change the answer).
  static const char* RedirectSchemes(std::string_view url);

  // Stops the worker: running transfers are aborted, no callback runs afterwards.
  // Returns promptly whatever the network does. Called by the destructor.
  void Shutdown();

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
