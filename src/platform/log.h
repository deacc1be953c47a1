#pragma once
// The diagnostic log: levelled lines to stderr and, once a data folder is known, to
// "triptych.log" inside it. Safe to call from any thread.

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace log {

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }

// Lines below this level are dropped (default Info; TRIPTYCH_LOG=debug lowers it).
void SetMinimumLevel(LogLevel level);
// Also append every line to this file (empty path: stop writing to a file).
void SetFile(const std::string& path);
// Keep stderr quiet (tests and the bot); the file, if any, still gets every line.
void SetQuiet(bool quiet);

}  // namespace log
}  // namespace engine
