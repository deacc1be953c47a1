// The cloud side of the start against a real HTTP server on loopback: the version check,
// parallel downloads, and what a broken or hostile server gets (nothing stored, the file at
// hand kept, the version record untouched, a warning).

#include "startup/level_update.h"

#include <gtest/gtest.h>

#include "cloud_folder.h"
#include "formats/format.h"
#include "platform/io/folder.h"
#include "platform/io/http_cloud_store.h"
#include "platform/io/web_client.h"
#include "platform/log.h"
#include "startup/compare_versions.h"
#include "startup/level_check.h"

namespace {

using startuptest::ReadBytes;
using startuptest::ReadText;
using startuptest::Served;
using startuptest::ShippedLevel;
using startuptest::WriteFile;
using triptych::LevelUpdate;
using triptych::Version;

// Runs LevelUpdate against a data folder holding levels 1 to 3 at version 1 and a cloud that
// offers [1,2,1,1], so level 2 is newer and level 4 is new. A test fetches the cloud's versions,
// passes the differing level numbers to Start and pumps the web client until the update has
// finished or is cancelled. It then compares the level files and the version record on disk with
// what should have been stored. The record counts as the last step: it may change only when every
// file has arrived.
constexpr const char* kLocalVersions = R"({"version":[1,1,1]})";

class Update : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    ASSERT_FALSE(ShippedLevel(1).empty()) << "content not baked";
    for (int n = 1; n <= 3; ++n) WriteFile(Held(n), ShippedLevel(n));
    WriteFile(data.Path() / "Version/version.json", std::string(kLocalVersions));
    cloud.Put("Version/version.json", Served{200, R"({"version":[1,2,1,1]})"});
    // Another level's bytes play the newer level 2, so a stored download can be told from the file
    // that was there before.
    cloud.Put("Data/base2.level", ShippedLevel(6));
    cloud.Put("Data/base4.level", ShippedLevel(7));
  }
  std::filesystem::path Held(int n) const {
    return data.Path() / "Data" / ("base" + std::to_string(n) + ".level");
  }
  std::unique_ptr<LevelUpdate> Make(LevelUpdate::Limits limits = {}) {
    return std::make_unique<LevelUpdate>(store, web, folder, limits);
  }
  template <class T>
  T Await(const engine::Future<T>& future) {
    // The future is waited for by pumping the client on this thread; Get comes only afterwards.
    EXPECT_TRUE(startuptest::PumpUntil(web, [&] { return future.isReady(); }));
    return future.Get();
  }
  void Download(LevelUpdate& update) {
    std::optional<Version> loaded = Await(update.FetchVersion());
    ASSERT_TRUE(loaded.has_value());
    // Versions are compared by position: [1,1,1] against [1,2,1,1] gives levels 2 and 4, the
    // second because the local record has no fourth entry.
    update.Start(triptych::CompareVersions(Version{{1, 1, 1}}, *loaded), *loaded);
    ASSERT_TRUE(startuptest::PumpUntil(web, [&] { return update.Finished(); }));
  }
  // The stored file holds the same level as `bytes`.
  static bool SameLevel(const std::filesystem::path& stored,
                        const std::vector<std::uint8_t>& bytes) {
    // Both sides are compared as decoded levels, so a difference in encoding alone does not
    // matter. Bytes that do not decode never count as the same, not even as two equal failures.
    auto a = triptych::LevelCheck::Decode(ReadBytes(stored));
    auto b = triptych::LevelCheck::Decode(bytes);
    return a && b && *a == *b;
  }

  // The order matters: the folder needs the path of data, and the store needs the address of cloud
  // and the client. Destruction runs in reverse, so the store and the client are gone before the
  // server stops.
  startuptest::CloudFolder cloud;
  startuptest::Scratch data;
  engine::Folder folder{data.Path(), engine::Folder::Access::ReadWrite};
  engine::WebClient web;
  engine::HttpCloudStore store{cloud.Root(), web};
};

TEST_F(Update, NewFilesArriveInParallelAndTheVersionsAreRewrittenLast) {
  auto update = Make();
  Download(*update);
  EXPECT_TRUE(update->Complete());
  EXPECT_EQ(update->Stored(), 2);
  EXPECT_TRUE(SameLevel(Held(2), ShippedLevel(6)));
  EXPECT_TRUE(SameLevel(Held(4), ShippedLevel(7)));
  EXPECT_EQ(ReadBytes(Held(1)), ShippedLevel(1));  // unchanged files are not fetched
  EXPECT_EQ(cloud.Requests("Data/base1.level"), 0);
  EXPECT_EQ(ReadText(data.Path() / "Version/version.json"), R"({"version":[1,2,1,1]})");
}

TEST_F(Update, AFileThatFailsIsKeptOutAndTheVersionsStayAsTheyWere) {
  std::string html = "<!DOCTYPE html><html><body>Not here</body></html>";
  std::vector<std::uint8_t> truncated = ShippedLevel(6);
  // Half a level is a complete HTTP answer of valid beginnings, so only a check of the content can
  // refuse it.
  truncated.resize(truncated.size() / 2);
  struct Case {
    const char* what;
    Served served;
  };
  const Case cases[] = {
      {"corrupted bytes", Served{200, std::string(4000, '\x7f')}},
      {"truncated", Served{200, std::string(truncated.begin(), truncated.end())}},
      {"an HTML page", Served{200, html}},
      {"a failed request", Served{500, "oops"}},
      {"missing", Served{404, ""}},
      {"enormous", Served{200, std::string(200'000, 'x')}},
      {"dribbled a byte at a time", Served{200, std::string(5000, 'x'), 20}},
  };
  LevelUpdate::Limits limits;
  // The dribbled body would take 5000 x 20 ms = 100 s, so this limit has to end it. The enormous
  // one, at 200,000 bytes, is over the size limit below, while level 7 must still fit under it.
  limits.fileTimeout = std::chrono::milliseconds(400);
  limits.levelBytes = 100'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same state: the previous one stored level 4, and a wrongly
    // accepted file or record must not carry over.
    WriteFile(Held(2), ShippedLevel(2));
    WriteFile(data.Path() / "Version/version.json", std::string(kLocalVersions));
    std::filesystem::remove(Held(4));
    cloud.Put("Data/base2.level", c.served);
    auto update = Make(limits);
    const auto started = std::chrono::steady_clock::now();
    Download(*update);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(update->Complete());
    // Only level 2 fails and level 4 is stored, yet one failure is enough to hold the whole
    // version record back.
    EXPECT_EQ(update->Failed(), 1);
    EXPECT_EQ(ReadBytes(Held(2)), ShippedLevel(2));  // the good file at hand stays
    EXPECT_TRUE(SameLevel(Held(4), ShippedLevel(7)));
    EXPECT_EQ(ReadText(data.Path() / "Version/version.json"), kLocalVersions);
  }
}

TEST_F(Update, ABrokenOrSilentVersionRecordMeansNothingToDo) {
  const Served cases[] = {
      Served{200, "<html><body>Welcome to nginx!</body></html>"},
      Served{200, R"({"version":[1,2,)"},
      Served{503, ""},
      Served{200, std::string(2'000'000, ' ')},
      Served{200, R"({"version":[1,2,1,1]})", 200},
  };
  LevelUpdate::Limits limits;
  // The last record is valid, but its 21 bytes at 200 ms each need about 4 s, ten times this
  // limit. The 2,000,000 spaces are stopped by the size limit instead.
  limits.versionTimeout = std::chrono::milliseconds(400);
  limits.versionBytes = 1'000'000;
  for (const Served& served : cases) {
    // Cut short because one of the bodies is two million characters long.
    SCOPED_TRACE(served.body.substr(0, 40));
    cloud.Put("Version/version.json", served);
    auto update = Make(limits);
    EXPECT_FALSE(Await(update->FetchVersion()).has_value());
  }
}

TEST_F(Update, CancelledMidwayKeepsWhatArrivedAndNotTheVersions) {
  cloud.Put("Data/base4.level", Served{200, std::string(5000, 'x'), 50});  // still arriving
  auto update = Make();
  std::optional<Version> loaded = Await(update->FetchVersion());
  ASSERT_TRUE(loaded);
  update->Start({2, 4}, *loaded);
  // The stored file can only be level 2, since level 4 would need 5000 x 50 ms = 250 s.
  ASSERT_TRUE(startuptest::PumpUntil(web, [&] { return update->Stored() == 1; }));
  update->Cancel();
  EXPECT_TRUE(update->Finished());
  update.reset();  // the answers still on their way are dropped
  // The update no longer exists here, so an answer delivered by this wait and pump must not reach
  // into it.
  web.WaitForAnswer(100);
  web.Pump();
  EXPECT_TRUE(SameLevel(Held(2), ShippedLevel(6)));
  EXPECT_FALSE(std::filesystem::exists(Held(4)));
  EXPECT_EQ(ReadText(data.Path() / "Version/version.json"), kLocalVersions);
}

TEST_F(Update, OnlineOnlyWhenTheCheckAddressAnswers) {
  cloud.Put("ping", Served{200, "ok"});
  auto update = Make();
  EXPECT_TRUE(Await(update->CheckOnline(cloud.Root() + "/ping")));
  // An answer alone is not enough: the server replies to this path with 404, and that counts as
  // offline.
  EXPECT_FALSE(Await(update->CheckOnline(cloud.Root() + "/nothing-here")));
  EXPECT_FALSE(Await(update->CheckOnline("")));
}

}  // namespace
