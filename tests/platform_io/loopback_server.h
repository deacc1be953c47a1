#pragma once
// A real HTTP server on 127.0.0.1 for the web and cloud tests, plus a pump helper.

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/io/web_client.h"

namespace iotest {

class LoopbackServer {
 public:
  LoopbackServer();  // serves the routes listed in loopback_server_helpers.cpp
  ~LoopbackServer();

  std::string Url(const std::string& path) const;
  int Port() const { return port_; }
  // Lets handlers that are holding an answer back ("/slow") finish.
  void Release();
  int HeadRequests() const;

  httplib::Server server;

 private:
  void HoldUntilReleased(int maxMs);

  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  int headRequests_ = 0;
};

// Pumps `web` until `done()` holds or `maxMs` of waiting passed; true when done.
bool PumpUntil(engine::WebClient& web, const std::function<bool()>& done, int maxMs = 10'000);

// A loopback port where nothing listens (bound but not listening, so nobody else takes it).
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace iotest
