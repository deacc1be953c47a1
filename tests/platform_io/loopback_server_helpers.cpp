// The routes of the loopback test server.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "loopback_server.h"

namespace iotest {

// Registers the routes, then binds, starts the listening thread and waits until the server runs. A
// finished object can therefore take requests at once, and its port is known.
LoopbackServer::LoopbackServer() {
  server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "Wed, 23 Dec 2026 12:34:56 GMT");
    res.set_header("X-Triptych-Test", "yes");
    res.set_content("hello, tiles", "text/plain");
  });
  server.Get("/echo-header", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("X-Token"), "text/plain");
  });
  server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
    std::string bytes;
    // Sends each byte value once, including zero and line ends, so a client that treats the body
    // as text would show up.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    res.set_content(bytes, "application/octet-stream");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such thing", "text/plain");
  });
  server.Get("/redirect",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
  // Redirects to itself without end, so a client gets out only through its own redirect limit.
  server.Get("/loop",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(100'000, 'x'), "text/plain");
  });
  server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
    // No length up front: the cap has to be enforced while the body streams in.
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      // The offset counts the bytes sent so far. With chunks of 10,000 the calls come at 0, 10,000
      // and so on up to 90,000, and the call at 100,000 ends the body.
      if (offset >= 100'000) {
        sink.done();
        return true;
      }
      std::string chunk(10'000, 'y');
      return sink.write(chunk.data(), chunk.size());
    });
  });
  server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    HoldUntilReleased(10'000);
    res.set_content("late", "text/plain");
  });
  server.Get(R"(/store/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    // httplib answers HEAD requests through the Get handlers, so they have to be told apart here
    // to be counted.
    if (req.method == "HEAD") {
      // Handlers run on the server's own threads while a test asks for the count from another, so
      // both sides take the lock.
      std::lock_guard lock(mutex_);
      ++headRequests_;
    }
    const std::string path = req.matches[1];
    if (path == "Version/version.json") {
      res.set_content(R"({"version":[1,2,1,1]})", "application/json");
    } else if (path == "Data/base1.level") {
      // The length is explicit because the data starts with a zero byte: three raw bytes and the
      // five letters make 8.
      res.set_content(std::string("\x00\x01\x02level", 8), "application/octet-stream");
    } else if (path == "Data/odd name.level") {
      res.set_content("spaced", "text/plain");
    } else {
      res.status = 404;
    }
  });
  // Binding happens before the thread starts, so the system-chosen port is stored before anything
  // can ask for a URL.
  port_ = server.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: releasing first lets a held "/slow" handler finish, which would otherwise
// delay the stop by up to ten seconds. The thread must be joined, since destroying a joinable
// std::thread ends the program.
LoopbackServer::~LoopbackServer() {
  Release();
  server.stop();
  thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// The flag is never set back, so any later "/slow" request is answered without waiting.
void LoopbackServer::Release() {
  std::lock_guard lock(mutex_);
  release_ = true;
  released_.notify_all();
}

int LoopbackServer::HeadRequests() const {
  std::lock_guard lock(mutex_);
  return headRequests_;
}

void LoopbackServer::HoldUntilReleased(int maxMs) {
  std::unique_lock lock(mutex_);
  // The condition covers a release that came before the wait as well as spurious wake-ups. The
  // time limit keeps a forgotten release from blocking forever.
  released_.wait_for(lock, std::chrono::milliseconds(maxMs), [this] { return release_; });
}

// The condition is checked before the clock, so one that already holds returns true without
// pumping, even with no time left.
bool PumpUntil(engine::WebClient& web, const std::function<bool()>& done, int maxMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    web.WaitForAnswer(50);
    web.Pump();
  }
  return true;
}

// Binds to port 0, left so by the zeroed address, and asks the system which port it picked. As
// listen is never called, connections to it are refused.
ClosedPort::ClosedPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

// The port stays reserved only as long as this socket is open.
ClosedPort::~ClosedPort() { ::close(fd_); }

}  // namespace iotest
