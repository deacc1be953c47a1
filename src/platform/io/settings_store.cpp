// The SQLite-backed settings store: one table of (key, value), values typed by SQLite's own
// storage classes, statements prepared once and reused.

#include "platform/io/settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// "20261223-142501": when a damaged file was put aside.
std::string TimeStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Moves the damaged database and its journal files out of the way, keeping them for a look.
void MoveAside(const std::string& path) {
  std::string target = path + ".corrupt-" + TimeStamp();
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) {
    target = path + ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, target, ec);
  if (ec) {
    log::Warning("settings: could not move " + path + " aside: " + ec.message());
    std::filesystem::remove(path, ec);
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code sideEc;
    if (std::filesystem::exists(path + suffix, sideEc)) {
      std::filesystem::rename(path + suffix, target + suffix, sideEc);
      if (sideEc) std::filesystem::remove(path + suffix, sideEc);
    }
  }
  log::Warning("settings: " + path + " was damaged; moved to " + target + ", starting empty");
}

void Bind(sqlite3_stmt* st, int index, std::string_view text) {
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a statement when it goes out of scope, so it is ready for the next call.
struct Reset {
  sqlite3_stmt* st;
  ~Reset() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
};

}  // namespace

struct SettingsStore::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  ~Statements() {
    for (sqlite3_stmt* st : {get, set, remove, removeAll}) sqlite3_finalize(st);
  }
};

SettingsStore::SettingsStore(std::string path, sqlite3* db, std::unique_ptr<Statements> statements,
                             bool inMemory)
    : path_(std::move(path)), db_(db), statements_(std::move(statements)), inMemory_(inMemory) {}

SettingsStore::~SettingsStore() {
  statements_.reset();
  sqlite3_close_v2(db_);
}

sqlite3* SettingsStore::OpenDatabase(const std::string& path, std::string& error, bool& damaged) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // The file header is only read on first use; these statements are that first use, so a
  // damaged file shows up here. quick_check reads every page and catches the rest.
  const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; ";
  char* message = nullptr;
  rc = sqlite3_exec(db, setup, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(check);
      if (rc == SQLITE_ROW) {
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        rc = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        if (rc != SQLITE_OK) error = "integrity check: " + verdict;
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
  }
  if (rc != SQLITE_OK) {
    if (error.empty()) error = message ? message : sqlite3_errmsg(db);
    damaged = IsDamage(rc);
    sqlite3_free(message);
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

std::unique_ptr<SettingsStore::Statements> SettingsStore::Prepare(sqlite3* db, std::string& error) {
  auto st = std::make_unique<Statements>();
  struct Item {
    sqlite3_stmt** target;
    const char* sql;
  };
  const Item items[] = {
      {&st->get, "SELECT value FROM settings WHERE key = ?1"},
      {&st->set,
       "INSERT INTO settings(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&st->remove, "DELETE FROM settings WHERE key = ?1"},
      {&st->removeAll, "DELETE FROM settings"},
  };
  for (const Item& item : items) {
    if (sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.target, nullptr) !=
        SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return nullptr;
    }
  }
  return st;
}

std::unique_ptr<SettingsStore> SettingsStore::TryOpen(const std::string& path, std::string& error,
                                                      bool& damaged) {
  damaged = false;
  sqlite3* db = OpenDatabase(path, error, damaged);
  if (!db) return nullptr;
  auto statements = Prepare(db, error);
  if (!statements) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  bool memory = path == ":memory:";
  return std::unique_ptr<SettingsStore>(new SettingsStore(path, db, std::move(statements), memory));
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
  std::string error;
  bool damaged = false;
  if (auto store = TryOpen(path, error, damaged)) return store;
  // Only a file SQLite calls damaged is put aside; a locked or unreadable one is left
  // alone so nothing the player has is thrown away.
  std::error_code ec;
  if (damaged && std::filesystem::is_regular_file(path, ec)) {
    log::Warning("settings: cannot use " + path + ": " + error);
    MoveAside(path);
    error.clear();
    if (auto store = TryOpen(path, error, damaged)) return store;
  }
  log::Warning("settings: cannot open " + path + " (" + error +
               "); keeping settings in memory for this run");
  return OpenInMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  std::string error;
  bool damaged = false;
  auto store = TryOpen(":memory:", error, damaged);
  if (!store) log::Error("settings: in-memory database failed: " + error);
  return store;
}

// Looks the key up with the shared read statement; true when a row is ready to read.
bool SettingsStore::Find(std::string_view key) const {
  sqlite3_stmt* st = statements_->get;
  Bind(st, 1, key);
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    log::Warning("settings: could not read \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
  }
  return false;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = statements_->get;
  Reset reset{st};
  if (!Find(key) || sqlite3_column_type(st, 0) != SQLITE_INTEGER) return def;
  return static_cast<int>(sqlite3_column_int64(st, 0));
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = statements_->get;
  Reset reset{st};
  if (!Find(key) || sqlite3_column_type(st, 0) != SQLITE_FLOAT) return def;
  return static_cast<float>(sqlite3_column_double(st, 0));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = statements_->get;
  Reset reset{st};
  if (!Find(key) || sqlite3_column_type(st, 0) != SQLITE_TEXT) return std::string(def);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
}

bool SettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  Reset reset{statements_->get};
  return Find(key);
}

bool SettingsStore::SetValue(std::string_view key, Kind kind, long long i, double d,
                             std::string_view s) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = statements_->set;
  Reset reset{st};
  Bind(st, 1, key);
  switch (kind) {
    case Kind::Integer:
      sqlite3_bind_int64(st, 2, i);
      break;
    case Kind::Real:
      sqlite3_bind_double(st, 2, d);
      break;
    case Kind::Text:
      Bind(st, 2, s);
      break;
  }
  // Autocommit: the row is committed to the WAL before step returns.
  if (sqlite3_step(st) != SQLITE_DONE) {
    log::Warning("settings: could not store \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
  return SetValue(key, Kind::Integer, value, 0, {});
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
  return SetValue(key, Kind::Real, 0, value, {});
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return SetValue(key, Kind::Text, 0, 0, value);
}

bool SettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = statements_->remove;
  Reset reset{st};
  Bind(st, 1, key);
  if (sqlite3_step(st) != SQLITE_DONE) {
    log::Warning("settings: could not delete \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool SettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = statements_->removeAll;
  Reset reset{st};
  if (sqlite3_step(st) != SQLITE_DONE) {
    log::Warning(std::string("settings: could not delete all: ") + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

}  // namespace engine
