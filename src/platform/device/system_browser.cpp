// SystemBrowser: xdg-open through posix_spawn.
#include "platform/device/system_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "platform/log.h"

// Hands a web address to xdg-open as a child process and returns without waiting for it. Open
// returning true means only that the program started; its exit status is dropped by the detached
// thread, whose waitpid keeps the finished child from lingering as a zombie.
extern char** environ;

namespace engine {

bool SystemBrowser::Acceptable(const std::string& url) {
  bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  for (char c : url) {
    // The cast keeps UTF-8 bytes, negative where char is signed, from counting as control
    // characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return scheme && url.size() < 4096;
}

bool SystemBrowser::Open(const std::string& url) {
  if (!Acceptable(url)) {
    log::Warning("refusing to open \"" + url + "\" in the browser: not an http(s) address");
    return false;
  }
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    log::Warning("cannot start xdg-open for " + url);
    return false;
  }
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace engine
