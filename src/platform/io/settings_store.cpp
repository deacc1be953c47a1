// The SQLite-backed settings store: one table of (key, value), values typed by SQLite's own
// storage classes, statements prepared once and reused; batches are transactions, and a
// file that stops taking writes is swapped for a copy in memory.

#include "platform/io/settings_store.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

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

namespace {

// Errors that mean "this file cannot be written now" (as opposed to a busy or damaged one):
// the store then keeps going in memory.
bool IsWriteFailure(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

// "file:" URI of a path, every byte outside the plain set percent-encoded.
std::string FileUri(const std::string& path, const char* query) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
}

// A new in-memory database holding everything `source` holds (nullptr and *error when the
// copy fails), with the schema in place.
sqlite3* CopyToMemory(sqlite3* source, std::string& error) {
  sqlite3* memory = nullptr;
  if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    error = "cannot open a database in memory";
    sqlite3_close_v2(memory);
    return nullptr;
  }
  int rc = SQLITE_OK;
  if (source != nullptr) {
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
    if (backup == nullptr) {
      rc = sqlite3_errcode(memory);
    } else {
      sqlite3_backup_step(backup, -1);
      rc = sqlite3_backup_finish(backup);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(memory, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = std::string("copying the stored values failed: ") +
            (source ? sqlite3_errmsg(source) : sqlite3_errstr(rc));
    sqlite3_close_v2(memory);
    return nullptr;
  }
  sqlite3_extended_result_codes(memory, 1);
  return memory;
}

}  // namespace

// One change to the store, kept while a batch is open so it can be replayed.
struct SettingsStore::Op {
  enum class Type { Set, Delete, DeleteAll };
  enum class Kind { Integer, Real, Text };
  Type type = Type::Set;
  Kind kind = Kind::Integer;
  std::string key;
  long long i = 0;
  double d = 0;
  std::string s;
};

struct SettingsStore::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  ~Statements() {
    for (sqlite3_stmt* st : {get, set, remove, removeAll}) sqlite3_finalize(st);
  }
};

// ---- the batch --------------------------------------------------------------------------

SettingsBatch::SettingsBatch(SettingsStore& store) : store_(&store), lock_(store.mutex_) {
  store_->BeginBatch();
}

SettingsBatch::SettingsBatch(SettingsBatch&& other) noexcept
    : store_(std::exchange(other.store_, nullptr)), lock_(std::move(other.lock_)) {}

SettingsBatch::~SettingsBatch() {
  if (store_ != nullptr && lock_.owns_lock()) store_->DropBatch();
}

bool SettingsBatch::SetInt(std::string_view key, int value) {
  return lock_.owns_lock() && store_->SetInt(key, value);
}

bool SettingsBatch::SetFloat(std::string_view key, float value) {
  return lock_.owns_lock() && store_->SetFloat(key, value);
}

bool SettingsBatch::SetString(std::string_view key, std::string_view value) {
  return lock_.owns_lock() && store_->SetString(key, value);
}

bool SettingsBatch::DeleteKey(std::string_view key) {
  return lock_.owns_lock() && store_->DeleteKey(key);
}

bool SettingsBatch::Commit() {
  if (store_ == nullptr || !lock_.owns_lock()) return false;
  const bool ok = store_->CommitBatch();
  lock_.unlock();
  return ok;
}

// ---- opening ----------------------------------------------------------------------------

SettingsStore::SettingsStore(std::string path, sqlite3* db, std::unique_ptr<Statements> statements,
                             bool inMemory)
    : path_(std::move(path)), db_(db), statements_(std::move(statements)), inMemory_(inMemory) {}

SettingsStore::~SettingsStore() {
  statements_.reset();
  sqlite3_close_v2(db_);
}

sqlite3* SettingsStore::OpenDatabase(const std::string& path, Durability durability,
                                     std::string& error, bool& damaged) {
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
  // synchronous=FULL: in WAL mode each commit waits until the log is on the disk, so a
  // write that returned survives a power cut, not only a crash of the game.
  const char* setup = durability == Durability::Full
                          ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                          : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; ";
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
  // A file the system lets us read but not write opens "successfully" read-only.
  if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) {
    rc = SQLITE_READONLY;
    error = "the file is read-only";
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

std::unique_ptr<SettingsStore> SettingsStore::TryOpen(const std::string& path,
                                                      Durability durability, std::string& error,
                                                      bool& damaged) {
  damaged = false;
  sqlite3* db = path == ":memory:" ? CopyToMemory(nullptr, error)
                                   : OpenDatabase(path, durability, error, damaged);
  if (!db) return nullptr;
  auto statements = Prepare(db, error);
  if (!statements) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  bool memory = path == ":memory:";
  return std::unique_ptr<SettingsStore>(new SettingsStore(path, db, std::move(statements), memory));
}

// The values of a file that cannot be opened for writing, copied into memory. Read-only:
// the file and its journal are never changed. A log that cannot be shared read-only (no
// "-shm" and no right to make one) is read as the database file alone.
std::unique_ptr<SettingsStore> SettingsStore::OpenCopy(const std::string& path,
                                                       std::string& error) {
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* source = nullptr;
    const std::string uri = FileUri(path, query);
    int rc = sqlite3_open_v2(uri.c_str(), &source,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3* memory = rc == SQLITE_OK ? CopyToMemory(source, error) : nullptr;
    if (rc != SQLITE_OK) error = source ? sqlite3_errmsg(source) : sqlite3_errstr(rc);
    sqlite3_close_v2(source);
    if (memory == nullptr) continue;
    auto statements = Prepare(memory, error);
    if (!statements) {
      sqlite3_close_v2(memory);
      continue;
    }
    auto store = std::unique_ptr<SettingsStore>(
        new SettingsStore(path, memory, std::move(statements), true));
    store->unsaved_ = true;
    return store;
  }
  return nullptr;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path, Durability durability) {
  std::string error;
  bool damaged = false;
  if (auto store = TryOpen(path, durability, error, damaged)) return store;
  // Only a file SQLite calls damaged is put aside; a locked or unreadable one is left
  // alone so nothing the player has is thrown away.
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(path, ec);
  if (damaged && exists) {
    log::Warning("settings: cannot use " + path + ": " + error);
    MoveAside(path);
    error.clear();
    if (auto store = TryOpen(path, durability, error, damaged)) return store;
    // The folder would not even take a fresh file: play in memory.
  } else if (exists) {
    std::string copyError;
    if (auto store = OpenCopy(path, copyError)) {
      log::Warning("settings: cannot write " + path + " (" + error +
                   "); playing with its values, but nothing of this run will be kept");
      return store;
    }
    error += "; reading it failed too: " + copyError;
  }
  log::Warning("settings: cannot open " + path + " (" + error +
               "); keeping settings in memory for this run");
  auto store = OpenInMemory();
  store->unsaved_ = true;
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  std::string error;
  bool damaged = false;
  auto store = TryOpen(":memory:", Durability::Full, error, damaged);
  if (!store) log::Error("settings: in-memory database failed: " + error);
  return store;
}

// ---- reading ----------------------------------------------------------------------------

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
  const long long value = sqlite3_column_int64(st, 0);
  // A value no int can hold was not written by this game: the nearest int, not its low
  // bits (2^40 would otherwise read as 0).
  if (value < INT_MIN || value > INT_MAX) {
    const int nearest = value < 0 ? INT_MIN : INT_MAX;
    log::Warning("settings: stored \"" + std::string(key) + "\" = " + std::to_string(value) +
                 " does not fit an integer; reading " + std::to_string(nearest));
    return nearest;
  }
  return static_cast<int>(value);
}

int SettingsStore::GetIntInRange(std::string_view key, int def, int lo, int hi) {
  std::lock_guard lock(mutex_);
  long long value = 0;
  {
    sqlite3_stmt* st = statements_->get;
    Reset reset{st};
    if (!Find(key) || sqlite3_column_type(st, 0) != SQLITE_INTEGER) return def;
    value = sqlite3_column_int64(st, 0);
  }
  if (value >= lo && value <= hi) return static_cast<int>(value);
  const int mended = value < lo ? lo : hi;
  log::Warning("settings: stored \"" + std::string(key) + "\" = " + std::to_string(value) +
               " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; mended to " +
               std::to_string(mended));
  SetInt(key, mended);
  return mended;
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

// ---- writing ----------------------------------------------------------------------------

int SettingsStore::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int SettingsStore::Run(const Op& op) {
  sqlite3_stmt* st = op.type == Op::Type::Set      ? statements_->set
                     : op.type == Op::Type::Delete ? statements_->remove
                                                   : statements_->removeAll;
  Reset reset{st};
  if (op.type != Op::Type::DeleteAll) Bind(st, 1, op.key);
  if (op.type == Op::Type::Set) {
    switch (op.kind) {
      case Op::Kind::Integer:
        sqlite3_bind_int64(st, 2, op.i);
        break;
      case Op::Kind::Real:
        sqlite3_bind_double(st, 2, op.d);
        break;
      case Op::Kind::Text:
        Bind(st, 2, op.s);
        break;
    }
  }
  int rc = sqlite3_step(st);
  return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
}

bool SettingsStore::ReplayPending() {
  for (const Op& op : pending_) {
    if (Run(op) != SQLITE_OK) return false;
  }
  return true;
}

// The file cannot take writes any more: go on with a copy of its last stored values in
// memory. The file itself keeps those values for the next start.
bool SettingsStore::MoveToMemory(const std::string& why) {
  if (inMemory_) return false;
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  std::string error;
  sqlite3* memory = CopyToMemory(db_, error);
  auto statements = memory ? Prepare(memory, error) : nullptr;
  unsaved_ = true;
  if (!statements) {
    sqlite3_close_v2(memory);
    log::Warning("settings: cannot write " + path_ + " (" + why + ") and " + error);
    return false;
  }
  statements_ = std::move(statements);
  sqlite3_close_v2(db_);
  db_ = memory;
  inMemory_ = true;
  log::Warning("settings: cannot write " + path_ + " (" + why +
               "); it keeps the values stored so far, and this run's changes are kept in "
               "memory only");
  return true;
}

bool SettingsStore::Perform(const Op& op) {
  std::lock_guard lock(mutex_);
  if (batchDepth_ > 0) {
    if (batchFailed_) return false;
    pending_.push_back(op);
  }
  int rc = Run(op);
  if (rc == SQLITE_OK) return true;
  std::string why = sqlite3_errmsg(db_);
  if (IsWriteFailure(rc) && MoveToMemory(why)) {
    rc = batchDepth_ > 0 ? (Exec("BEGIN IMMEDIATE") == SQLITE_OK && ReplayPending()
                                ? SQLITE_OK
                                : sqlite3_extended_errcode(db_))
                         : Run(op);
    if (rc == SQLITE_OK) return true;
    why = sqlite3_errmsg(db_);
  }
  const char* what = op.type == Op::Type::Set ? "store" : "delete";
  log::Warning("settings: could not " + std::string(what) + " \"" + op.key + "\": " + why);
  if (batchDepth_ > 0) batchFailed_ = true;
  return false;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
  return Perform({Op::Type::Set, Op::Kind::Integer, std::string(key), value, 0, {}});
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
  return Perform({Op::Type::Set, Op::Kind::Real, std::string(key), 0, value, {}});
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Perform({Op::Type::Set, Op::Kind::Text, std::string(key), 0, 0, std::string(value)});
}

bool SettingsStore::DeleteKey(std::string_view key) {
  return Perform({Op::Type::Delete, Op::Kind::Integer, std::string(key), 0, 0, {}});
}

bool SettingsStore::DeleteAll() {
  return Perform({Op::Type::DeleteAll, Op::Kind::Integer, "(all keys)", 0, 0, {}});
}

SettingsBatch SettingsStore::Batch() { return SettingsBatch(*this); }

// Called with mutex_ held by the new batch.
void SettingsStore::BeginBatch() {
  if (batchDepth_++ > 0) return;
  batchFailed_ = false;
  pending_.clear();
  int rc = Exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK && IsWriteFailure(rc) && MoveToMemory(sqlite3_errmsg(db_)))
    rc = Exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    log::Warning(std::string("settings: cannot start a batch of writes: ") + sqlite3_errmsg(db_));
    batchFailed_ = true;
  }
}

bool SettingsStore::CommitBatch() {
  if (--batchDepth_ > 0) return !batchFailed_;
  bool ok = !batchFailed_;
  if (ok) {
    int rc = Exec("COMMIT");
    if (rc != SQLITE_OK) {
      std::string why = sqlite3_errmsg(db_);
      ok = IsWriteFailure(rc) && MoveToMemory(why) && Exec("BEGIN IMMEDIATE") == SQLITE_OK &&
           ReplayPending() && Exec("COMMIT") == SQLITE_OK;
      if (!ok) log::Warning("settings: could not store a batch of writes: " + why);
    }
  }
  if (!ok) {
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    log::Warning("settings: a batch of " + std::to_string(pending_.size()) +
                 " writes was not stored; the values before it stay");
  }
  pending_.clear();
  return ok;
}

void SettingsStore::DropBatch() {
  if (--batchDepth_ > 0) {
    batchFailed_ = true;
    return;
  }
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  pending_.clear();
}

}  // namespace engine
