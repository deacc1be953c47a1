#pragma once
// A fake cloud folder on 127.0.0.1 for the start-up tests: a real HTTP server that serves
// whatever each test puts under a path, well or badly (an error status, a body dribbled a
// byte at a time), plus the helpers the tests share.

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback_server.h"
#include "platform/io/web_client.h"
#include "temp_dir.h"

namespace startuptest {

struct Served {
  int status = 200;
  std::string body;
  int msPerByte = 0;  // > 0: the body dribbles out one byte at a time
};

class CloudFolder {
 public:
  CloudFolder();
  ~CloudFolder();

  // The root address: the folder's files are under it as "Version/version.json" etc.
  std::string Root() const;
  void Put(const std::string& path, Served served);
  void Put(const std::string& path, const std::vector<std::uint8_t>& bytes);
  int Requests(const std::string& path) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Served> files_;
  std::map<std::string, int> requests_;
  std::atomic<bool> stopping_{false};
};

// The bytes of shipped level file n (the baked content).
std::vector<std::uint8_t> ShippedLevel(int n);
// A temp folder removed afterwards.
using Scratch = iotest::TempDir;
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadText(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
using iotest::PumpUntil;

}  // namespace startuptest
