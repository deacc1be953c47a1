#pragma once
// The key-value settings store: integers, floats and texts by key, kept in one SQLite file
// ("settings.db" in the data folder). Every Set, and every committed batch, has reached the
// disk when the call returns (WAL journal, synchronous=FULL): a crash or a power cut after
// that keeps it.
//
// Several keys that belong together change in one batch, so no crash can store half of it:
//
//   auto batch = settings.Batch();
//   batch.SetInt("Hearts", hearts - 1);
//   batch.SetInt("BoughtHearts", bought + 1);
//   batch.Commit();            // both or neither; without Commit, neither
//
// When the file cannot be written (a read-only data folder, a full disk) the store goes on
// with a copy of its values in memory, so the game keeps playing with what the player has;
// ProgressUnsaved() then says so, and nothing of that run is kept.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore;

// One group of writes that is stored at once: all of them or none. Made by
// SettingsStore::Batch() and used in one place on one thread, like a lock:
// - while it is open, this thread holds the store: reads on this thread see the batch's
//   writes, other threads wait until it is committed or dropped;
// - plain SetInt/SetFloat/SetString/DeleteKey calls on the store from this thread while
//   the batch is open (say, by a helper the caller uses) are part of the batch;
// - a batch opened while another is open on the same thread joins it: only the outermost
//   Commit stores, and if any part is dropped or fails, nothing is stored;
// - a batch that goes out of scope without Commit is rolled back.
class SettingsBatch {
 public:
  SettingsBatch(SettingsBatch&& other) noexcept;
  SettingsBatch& operator=(SettingsBatch&&) = delete;
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
  ~SettingsBatch();

  // False (with a warning) when the write failed; the batch will then store nothing.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);

  // Stores every write of the batch at once. True when they are all stored (for a batch
  // inside another: when nothing failed so far). A batch commits once; later calls and
  // writes after it return false.
  bool Commit();

 private:
  friend class SettingsStore;
  explicit SettingsBatch(SettingsStore& store);

  SettingsStore* store_ = nullptr;
  std::unique_lock<std::recursive_mutex> lock_;
};

// Values keep the type they were written with. Reading a key with another type's getter
// (GetInt on a text, GetString on a float, ...) gives the caller's default: no conversion.
// Reads are cheap enough to do on every access. Safe to call from any thread.
class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  // How hard each commit waits for the disk. Full is what the game uses; Normal (only
  // durable up to a crash of the program, not a power cut) exists so the benchmark can
  // show what Full costs.
  enum class Durability { Full, Normal };

  // Opens (or creates) the store at `path`.
  // - A file that is not a readable database is moved aside as "<path>.corrupt-<time>"
  //   with a warning and the store starts empty.
  // - A file that can be read but not written (read-only file or folder, full disk) is
  //   copied into memory: the game plays with the stored values, ProgressUnsaved() is true
  //   and the file is left as it is.
  // - If no file can be used at all, the store starts empty in memory, ProgressUnsaved()
  //   is true, and an existing file is never touched.
  // Never returns null.
  static std::unique_ptr<SettingsStore> Open(const std::string& path,
                                             Durability durability = Durability::Full);
  // A store that lives only in memory by choice (tests, tools); ProgressUnsaved() is false.
  static std::unique_ptr<SettingsStore> OpenInMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;

  // An integer that must lie in lo..hi. A stored value outside (a damaged or hand-edited
  // store, or one written by an older game) is mended to the nearest bound, written back,
  // and a warning names the key and both values. A missing key gives `def` unchanged.
  int GetIntInRange(std::string_view key, int def, int lo, int hi);

  // False (with a warning) when the write did not reach the store. Once the file cannot
  // be written, writes go to the copy in memory and return true (see ProgressUnsaved).
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // A group of writes that is stored at once; see SettingsBatch.
  [[nodiscard]] SettingsBatch Batch();

  // Where the data lives: the file path, or ":memory:".
  const std::string& Path() const { return path_; }
  // True when the values live in memory (by choice or because no file could be used).
  bool InMemory() const { return inMemory_; }
  // True when the player's values were meant for a file but can no longer be written
  // there (read-only or full data folder): this run's progress will not be kept. Once set
  // it stays set until the game ends. Cheap enough to ask every frame.
  bool ProgressUnsaved() const { return unsaved_.load(std::memory_order_relaxed); }

 private:
  friend class SettingsBatch;
  struct Statements;
  struct Op;

  SettingsStore(std::string path, sqlite3* db, std::unique_ptr<Statements> statements,
                bool inMemory);

  static sqlite3* OpenDatabase(const std::string& path, Durability durability, std::string& error,
                               bool& damaged);
  static std::unique_ptr<Statements> Prepare(sqlite3* db, std::string& error);
  static std::unique_ptr<SettingsStore> TryOpen(const std::string& path, Durability durability,
                                                std::string& error, bool& damaged);
  static std::unique_ptr<SettingsStore> OpenCopy(const std::string& path, std::string& error);

  bool Find(std::string_view key) const;
  bool Perform(const Op& op);
  int Run(const Op& op);
  bool ReplayPending();
  bool MoveToMemory(const std::string& why);
  int Exec(const char* sql);

  void BeginBatch();
  bool CommitBatch();
  void DropBatch();

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  bool inMemory_ = false;
  std::atomic<bool> unsaved_{false};
  mutable std::recursive_mutex mutex_;
  // The open batch of the thread holding mutex_: how deep, whether a part failed, and its
  // writes so far (replayed into memory if the file fails in the middle of it).
  int batchDepth_ = 0;
  bool batchFailed_ = false;
  std::vector<Op> pending_;
};

}  // namespace engine
