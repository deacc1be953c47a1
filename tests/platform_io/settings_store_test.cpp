// The settings store: values, defaults and types, persistence across processes, damage.

#include "platform/io/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/log.h"
#include "temp_dir.h"

namespace {

using engine::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::SetQuiet(true); }
  std::string DbPath() const { return dir.File("settings.db"); }
  iotest::TempDir dir;
};

TEST_F(SettingsStoreTest, ValuesReadBackWithTheirTypeAndOthersGetTheDefault) {
  auto store = SettingsStore::Open(DbPath());
  ASSERT_FALSE(store->InMemory());
  store->SetInt("Coins", 250);
  store->SetFloat("Music", 0.75f);
  store->SetString("timer_close", "12/23/2026 14:25:01");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Default int -1, float -1.5, text "def": a value of another type reads as the default.
  const Case cases[] = {
      {"Coins", 250, -1.5f, "def"},
      {"Music", -1, 0.75f, "def"},
      {"timer_close", -1, -1.5f, "12/23/2026 14:25:01"},
      {"never-written", -1, -1.5f, "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(store->GetString(c.key, "def"), c.asString);
  }
  EXPECT_TRUE(store->HasKey("Music"));
  EXPECT_FALSE(store->HasKey("never-written"));
}

TEST_F(SettingsStoreTest, ExtremeValuesAndAwkwardKeysRoundTrip) {
  auto store = SettingsStore::Open(DbPath());
  const std::string awkward[] = {"", "key with spaces", "quote' \"; DROP TABLE settings; --",
                                 "Ключ", std::string("nul\0inside", 10)};
  int n = 0;
  for (const std::string& key : awkward) store->SetInt(key, ++n);
  n = 0;
  for (const std::string& key : awkward) EXPECT_EQ(store->GetInt(key, -1), ++n) << key;

  store->SetInt("max", std::numeric_limits<int>::max());
  store->SetInt("min", std::numeric_limits<int>::min());
  store->SetFloat("tiny", 1e-30f);
  store->SetFloat("whole", 3.0f);
  store->SetString("binary", std::string("a\0b", 3));
  store->SetString("empty", "");
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetFloat("tiny"), 1e-30f);
  EXPECT_EQ(store->GetFloat("whole", -1), 3.0f);
  EXPECT_EQ(store->GetInt("whole", -1), -1);  // still a float, even when whole
  EXPECT_EQ(store->GetString("binary"), std::string("a\0b", 3));
  EXPECT_EQ(store->GetString("empty", "def"), "");
  EXPECT_TRUE(store->HasKey("empty"));
}

TEST_F(SettingsStoreTest, OverwriteChangesTypeAndDeletesForgetKeys) {
  auto store = SettingsStore::Open(DbPath());
  store->SetInt("a", 1);
  store->SetString("a", "now text");
  EXPECT_EQ(store->GetInt("a", -1), -1);
  EXPECT_EQ(store->GetString("a"), "now text");

  store->SetInt("b", 2);
  store->SetInt("c", 3);
  EXPECT_TRUE(store->DeleteKey("a"));
  EXPECT_TRUE(store->DeleteKey("not-there"));
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetString("a", "gone"), "gone");
  EXPECT_EQ(store->GetInt("b"), 2);

  EXPECT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  store->SetInt("b", 5);  // still usable afterwards
  EXPECT_EQ(store->GetInt("b"), 5);
}

TEST_F(SettingsStoreTest, ValuesSurviveReopeningAndAnotherProcess) {
  {
    auto store = SettingsStore::Open(DbPath());
    store->SetInt("Level", 12);
    store->SetString("out", "then");
  }
  // A child process writes while this one still holds the store open, then dies without
  // any shutdown; what it set must be there.
  auto store = SettingsStore::Open(DbPath());
  EXPECT_EQ(store->GetInt("Level"), 12);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto own = SettingsStore::Open(DbPath());
    bool ok = own->GetInt("Level") == 12 && own->SetInt("Level", 13) &&
              own->SetFloat("Volume", 0.5f) && own->DeleteKey("out");
    ::_exit(ok ? 0 : 1);  // no destructors: like a crash right after the calls returned
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(store->GetInt("Level"), 13);
  EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
  EXPECT_FALSE(store->HasKey("out"));
  store.reset();
  auto fresh = SettingsStore::Open(DbPath());
  EXPECT_EQ(fresh->GetInt("Level"), 13);
}

// Damaged files are put aside and the store starts empty and works.
TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string content;
  };
  // A real database with many rows whose last data page is then overwritten: the header
  // and schema still read fine, only a full check finds the damage.
  std::string damagedPage = [&] {
    {
      auto real = SettingsStore::Open(dir.File("real.db"));
      for (int i = 0; i < 300; ++i)
        real->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    sqlite3* db = nullptr;
    sqlite3_open(dir.File("real.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(dir.File("real.db"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t i = bytes.size() - 4096 + 8; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(0xA5);
    return bytes;
  }();
  const Case cases[] = {
      {"text", "this is not a database at all, just words"},
      {"garbage header", std::string(8192, '\x7f')},
      {"damaged data page", damagedPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    iotest::TempDir own;
    const std::string path = own.File("settings.db");
    iotest::WriteRaw(path, c.content);
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->InMemory());
    EXPECT_FALSE(store->HasKey("x"));
    EXPECT_TRUE(store->SetInt("x", 7));
    EXPECT_EQ(store->GetInt("x"), 7);

    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(own.Path())) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        ++asideCount;
        std::ifstream in(entry.path(), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), c.content);
      }
    }
    EXPECT_EQ(asideCount, 1);
  }
}

TEST_F(SettingsStoreTest, UnusablePathFallsBackToMemory) {
  auto store = SettingsStore::Open(dir.File("no/such/folder/settings.db"));
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->InMemory());
  EXPECT_TRUE(store->ProgressUnsaved());
  EXPECT_FALSE(SettingsStore::OpenInMemory()->ProgressUnsaved());
  EXPECT_TRUE(store->SetInt("k", 4));
  EXPECT_EQ(store->GetInt("k"), 4);
}

TEST_F(SettingsStoreTest, BatchStoresAllOfItsWritesOrNone) {
  auto store = SettingsStore::Open(DbPath());
  store->SetInt("Hearts", 5);
  store->SetInt("BoughtHearts", 0);
  {
    auto batch = store->Batch();
    EXPECT_TRUE(batch.SetInt("Hearts", 4));
    store->SetInt("BoughtHearts", 1);       // a plain write on this thread joins the batch
    EXPECT_EQ(store->GetInt("Hearts"), 4);  // this thread sees its own batch
    // Another process sees nothing of it before the commit.
    EXPECT_TRUE(iotest::RunInChild({}, [&] {
      auto other = SettingsStore::Open(DbPath());
      return other->GetInt("Hearts") == 5 && other->GetInt("BoughtHearts") == 0;
    }));
    EXPECT_TRUE(batch.Commit());
    EXPECT_FALSE(batch.Commit());
    EXPECT_FALSE(batch.SetInt("Hearts", 0));  // after the commit it is closed
  }
  EXPECT_EQ(store->GetInt("Hearts"), 4);
  EXPECT_EQ(store->GetInt("BoughtHearts"), 1);

  {  // dropped without a commit: rolled back
    auto batch = store->Batch();
    batch.SetInt("Hearts", 0);
    batch.DeleteKey("BoughtHearts");
  }
  EXPECT_EQ(store->GetInt("Hearts"), 4);
  EXPECT_TRUE(store->HasKey("BoughtHearts"));

  {  // an inner batch joins the outer one; a dropped inner part sinks the whole
    auto outer = store->Batch();
    outer.SetInt("Coins", 100);
    {
      auto inner = store->Batch();
      inner.SetInt("Boosters", 3);
      EXPECT_TRUE(inner.Commit());
    }
    {
      auto dropped = store->Batch();
      dropped.SetInt("Paint", 1);
    }
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_FALSE(store->HasKey("Coins"));
  EXPECT_FALSE(store->HasKey("Boosters"));

  // Another thread waits for an open batch instead of reading half of it.
  std::atomic<int> seen{-1};
  {
    auto batch = store->Batch();
    batch.SetInt("Hearts", 3);
    std::thread reader([&] { seen = store->GetInt("Hearts"); });
    ::usleep(20'000);
    EXPECT_EQ(seen, -1);
    batch.SetInt("BoughtHearts", 2);
    batch.Commit();
    reader.join();
  }
  EXPECT_EQ(seen, 3);
  store.reset();
  auto reopened = SettingsStore::Open(DbPath());
  EXPECT_EQ(reopened->GetInt("Hearts"), 3);
  EXPECT_EQ(reopened->GetInt("BoughtHearts"), 2);
}

TEST_F(SettingsStoreTest, StoredValuesOutOfRangeAreMendedWithAWarning) {
  {
    sqlite3* db = nullptr;
    SettingsStore::Open(DbPath()).reset();
    sqlite3_open(DbPath().c_str(), &db);
    sqlite3_exec(db,
                 "INSERT INTO settings VALUES('level', 1099511627776), ('low', -3), "
                 "('coins', -50), ('fine', 7), ('text', 'x')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  auto store = SettingsStore::Open(DbPath());
  EXPECT_EQ(store->GetInt("level"), INT_MAX);  // not the low bits (0)
  EXPECT_EQ(store->GetIntInRange("level", 1, 1, 500), 500);
  EXPECT_EQ(store->GetIntInRange("low", 1, 1, 500), 1);
  EXPECT_EQ(store->GetIntInRange("coins", 0, 0, 1'000'000), 0);
  EXPECT_EQ(store->GetIntInRange("fine", 1, 1, 500), 7);
  EXPECT_EQ(store->GetIntInRange("text", 9, 1, 500), 9);
  EXPECT_EQ(store->GetIntInRange("absent", 1, 1, 500), 1);
  // Mended values were written back.
  EXPECT_EQ(store->GetInt("level"), 500);
  EXPECT_EQ(store->GetInt("low"), 1);
  EXPECT_EQ(store->GetInt("coins"), 0);
}

// A data folder the game may read but not write: the player keeps what they have, is told
// that nothing can be saved, and the file is never replaced by a fresh one.
TEST_F(SettingsStoreTest, ReadOnlyStorePlaysWithItsValuesAndNeverStartsFresh) {
  const std::filesystem::path folder = dir.Path() / "data";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "settings.db").string();
  for (bool cleanClose : {true, false}) {
    SCOPED_TRACE(cleanClose ? "closed cleanly" : "after a crash, journal still there");
    {
      auto store = SettingsStore::Open(path);
      store->SetInt("level", 37);
      store->SetInt("Coins", 1200);
      if (!cleanClose) {
        ASSERT_TRUE(iotest::RunInChild({}, [&] {
          auto own = SettingsStore::Open(path);
          own->SetInt("Coins", 1300);
          ::_exit(0);  // no close: the log keeps the write
          return true;
        }));
      }
    }
    const int coins = cleanClose ? 1200 : 1300;
    iotest::ReadOnlyGuard readOnly(folder);
    EXPECT_TRUE(iotest::RunInChild({.unprivileged = true}, [&] {
      auto store = SettingsStore::Open(path);
      bool ok = store->ProgressUnsaved() && store->GetInt("level") == 37 &&
                store->GetInt("Coins") == coins;
      // Play goes on in memory.
      ok = ok && store->SetInt("level", 38) && store->GetInt("level") == 38;
      auto batch = store->Batch();
      ok = ok && batch.SetInt("Coins", 5) && batch.Commit() && store->GetInt("Coins") == 5;
      return ok;
    }));
    auto after = SettingsStore::Open(path);
    EXPECT_FALSE(after->ProgressUnsaved());
    EXPECT_EQ(after->GetInt("level"), 37);
    EXPECT_EQ(after->GetInt("Coins"), coins);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
}

// The disk fills up during play: the file keeps the last stored values, the game goes on
// with its values in memory and says so; a batch caught in the middle is kept whole.
TEST_F(SettingsStoreTest, FullDiskDuringPlayKeepsTheLastStoredValues) {
  {
    auto store = SettingsStore::Open(DbPath());
    store->SetInt("Hearts", 5);
    store->SetInt("BoughtHearts", 0);
  }
  // Room for the database, its 32 KiB shared-memory index and a few log pages, not for a
  // 64 KiB text.
  constexpr long kRoom = 48 * 1024;
  ASSERT_LT(std::filesystem::file_size(DbPath()), 16 * 1024u);
  EXPECT_TRUE(iotest::RunInChild({.fileBytes = kRoom}, [&] {
    auto store = SettingsStore::Open(DbPath());
    if (store->ProgressUnsaved()) return false;
    const std::string big(64 * 1024, 'x');
    auto batch = store->Batch();
    bool ok = batch.SetInt("Hearts", 4) && batch.SetString("Picture", big) &&
              batch.SetInt("BoughtHearts", 1) && batch.Commit();
    return ok && store->ProgressUnsaved() && store->GetInt("Hearts") == 4 &&
           store->GetInt("BoughtHearts") == 1 && store->GetString("Picture") == big &&
           store->SetInt("Hearts", 3) && store->GetInt("Hearts") == 3;
  }));
  auto after = SettingsStore::Open(DbPath());
  EXPECT_EQ(after->GetInt("Hearts"), 5);
  EXPECT_EQ(after->GetInt("BoughtHearts"), 0);
  EXPECT_FALSE(after->HasKey("Picture"));
}
}  // namespace
