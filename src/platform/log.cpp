/*
 * Writes log lines to standard error and, once a file is set, to that file as well with a local
 * time stamp. All calls share one state behind one mutex, so lines from different threads do not
 * mix and settings may change while others log. The minimum level filters both outputs, while
 * quiet affects only standard error.
 */
#include "platform/log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine::log {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minimum = LogLevel::Info;
  bool quiet = false;
  std::ofstream file;
  LogState() {
    if (const char* env = std::getenv("TRIPTYCH_LOG");
        env != nullptr && std::string(env) == "debug") {
      minimum = LogLevel::Debug;
    }
  }
};

LogState& State() {
  // Built at the first call, so logging also works during static initialisation; TRIPTYCH_LOG is
  // read then and not again.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (level < s.minimum) return;
  if (!s.quiet || level >= LogLevel::Error) {
    std::cerr << "[" << LevelName(level) << "] " << message << '\n';
  }
  if (s.file.is_open()) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    s.file << stamp << " [" << LevelName(level) << "] " << message << '\n';
    // Flushed per line, so the last lines are not left in the stream's buffer if the program
    // crashes.
    s.file.flush();
  }
}

void SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

// Appends to an existing file; an empty path only ends file logging.
void SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}

}  // namespace engine::log
