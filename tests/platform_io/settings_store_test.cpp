// The settings store: values, defaults and types, persistence across processes, damage.

#include "platform/io/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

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
  EXPECT_TRUE(store->SetInt("k", 4));
  EXPECT_EQ(store->GetInt("k"), 4);
}

}  // namespace
