// Configuration: the file, its absence or damage, overrides and the typed getters.

#include "platform/io/config.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "temp_dir.h"

namespace {

using engine::Config;

// Fixture for the tests that load a configuration from disk. Logging is silenced because broken
// files are fed in on purpose, and Write puts its text under one fixed name in the test's own
// temporary folder, handing back the path that Config::Load takes.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::SetQuiet(true); }
  std::filesystem::path Write(const std::string& text) {
    auto path = dir.Path() / "config.json";
    iotest::WriteRaw(path, text);
    return path;
  }
  iotest::TempDir dir;
};

TEST_F(ConfigTest, FileValuesAndOverridesWithOverridesWinning) {
  // The text holds a // line, which standard JSON does not allow, so the load succeeds only if the
  // parser skips comments.
  auto path = Write(R"({
    // comments are allowed
    "time_source_url": "https://time.test/",
    "cloud_store_root": "https://cdn.test/triptych",
    "analytics_endpoint": "https://stats.test/e",
    "retries": 3, "ratio": 0.5, "verbose": true
  })");
  // Each override is key=value text. cloud_store_root and retries stand in the file too, so they
  // show who wins, support_url exists only here, and the last entry has no '=' at all.
  Config config =
      Config::Load(path, {"cloud_store_root=http://127.0.0.1:9000/store",
                          "support_url=https://help.test/a=b", "retries=5", "broken-override"});
  ASSERT_TRUE(config.Source().has_value());
  EXPECT_EQ(config.TimeSourceUrl(), "https://time.test/");
  EXPECT_EQ(config.CloudStoreRoot(), "http://127.0.0.1:9000/store");
  EXPECT_EQ(config.SupportUrl(), "https://help.test/a=b");  // only the first '=' splits
  EXPECT_EQ(config.AnalyticsEndpoint(), "https://stats.test/e");
  EXPECT_EQ(config.PrivacyUrl(), "");
  // The file holds the number 3 and the override the text "5", so the getter has to convert text
  // as well as take the later value.
  EXPECT_EQ(config.GetInt("retries"), 5);
  EXPECT_EQ(config.GetDouble("ratio"), 0.5);
  EXPECT_TRUE(config.GetBool("verbose"));
  EXPECT_FALSE(config.Has("broken-override"));
}

TEST_F(ConfigTest, MissingOrBrokenFileGivesOfflineDefaultsButKeepsOverrides) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file at all
  };
  // The broken contents fail in different ways: an object cut off after its key, valid JSON whose
  // top level is an array, and a file with no bytes.
  const Case cases[] = {{"missing", nullptr},
                        {"not json", "{\"time_source_url\": "},
                        {"not an object", "[1, 2]"},
                        {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The missing case uses a name this test never writes, so it doesn't depend on what another
    // case left in config.json.
    auto path = c.content ? Write(c.content) : dir.Path() / "absent.json";
    Config config = Config::Load(path, {"connectivity_check_url=http://127.0.0.1:1/"});
    EXPECT_FALSE(config.Source().has_value());
    EXPECT_EQ(config.TimeSourceUrl(), "");
    EXPECT_EQ(config.CloudStoreRoot(), "");
    EXPECT_EQ(config.AdAppId(), "");
    EXPECT_EQ(config.ConnectivityCheckUrl(), "http://127.0.0.1:1/");
  }
}

TEST(ConfigGetters, ValuesConvertOrFallBackToTheDefault) {
  Config config;
  config.Set("int_text", "42");
  config.Set("neg", "-7");
  config.Set("float_text", "2.5");
  config.Set("word", "yes");
  config.Set("junk", "12abc");
  // 99999999999 is beyond the 32-bit int maximum of 2147483647, so GetInt must give the default,
  // not a wrapped number, while a double holds it exactly.
  config.Set("huge", "99999999999");
  config.Set("empty", "");
  struct Case {
    const char* key;
    int asInt;
    double asDouble;
    bool asBool;
  };
  // Defaults: -1, -1.0, false.
  const Case cases[] = {
      {"int_text", 42, 42.0, false},  {"neg", -7, -7.0, false},
      {"float_text", -1, 2.5, false}, {"word", -1, -1.0, true},
      {"junk", -1, -1.0, false},      {"huge", -1, 99999999999.0, false},
      {"empty", -1, -1.0, false},     {"absent", -1, -1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The defaults are -1 and -1.0, values that no row converts to, so a fallback can't be
    // mistaken for a conversion. "12abc" must fall back too: leading digits alone are not enough.
    EXPECT_EQ(config.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(config.GetDouble(c.key, -1.0), c.asDouble);
    EXPECT_EQ(config.GetBool(c.key, false), c.asBool);
  }
  EXPECT_EQ(config.GetString("absent", "fallback"), "fallback");
}

TEST(ConfigDefaults, DefaultPathFollowsXdgThenHome) {
  // The old values are copied into strings because a later setenv may invalidate the pointer
  // getenv returned. The environment belongs to the whole process, so it has to be put back for
  // the tests that follow.
  std::string oldXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/p", 1);
  ::setenv("XDG_CONFIG_HOME", "/xdg/conf", 1);
  EXPECT_EQ(Config::DefaultPath(), "/xdg/conf/triptych/config.json");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME.
  EXPECT_EQ(Config::DefaultPath(), "/home/p/.config/triptych/config.json");
  // An empty saved string stands for "was not set", so the variable is removed again, not left
  // behind as an empty one.
  oldXdg.empty() ? ::unsetenv("XDG_CONFIG_HOME") : ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
  ::setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
