#pragma once
// The key-value settings store: integers, floats and texts by key, kept in one SQLite file
// ("settings.db" in the data folder). Every Set is committed when the call returns.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Values keep the type they were written with. Reading a key with another type's getter
// (GetInt on a text, GetString on a float, ...) gives the caller's default: no conversion.
// Reads are cheap enough to do on every access. Safe to call from any thread.
class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  // Opens (or creates) the store at `path`. A file that is not a readable database is
  // moved aside as "<path>.corrupt-<time>" with a warning and the store starts empty.
  // If no file can be used at all the store lives in memory for this run (with a
  // warning). Never returns null.
  static std::unique_ptr<SettingsStore> Open(const std::string& path);
  // A store that lives only in memory (tests, tools).
  static std::unique_ptr<SettingsStore> OpenInMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;

  // False (with a warning) when the write did not reach the database.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Where the data lives: the file path, or ":memory:".
  const std::string& Path() const { return path_; }
  // True when the store fell back to memory because no file could be used.
  bool InMemory() const { return inMemory_; }

 private:
  struct Statements;
  SettingsStore(std::string path, sqlite3* db, std::unique_ptr<Statements> statements,
                bool inMemory);

  static sqlite3* OpenDatabase(const std::string& path, std::string& error, bool& damaged);
  static std::unique_ptr<Statements> Prepare(sqlite3* db, std::string& error);
  static std::unique_ptr<SettingsStore> TryOpen(const std::string& path, std::string& error,
                                                bool& damaged);

  bool Find(std::string_view key) const;
  enum class Kind { Integer, Real, Text };
  bool SetValue(std::string_view key, Kind kind, long long i, double d, std::string_view s);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  bool inMemory_ = false;
  mutable std::mutex mutex_;
};

}  // namespace engine
