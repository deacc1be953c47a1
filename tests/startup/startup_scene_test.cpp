// The start screen as the player meets it, on the headless engine against a fake cloud
// folder on loopback: the first-start copy, the confirm window, the download bar, skipping,
// a broken file, a server that never answers, no connection; each ends in the main scene.

#include <gtest/gtest.h>

#include "../screenshot_check.h"
#include "cloud_folder.h"
#include "platform/backend/platform_services.h"
#include "platform/backend/screenshot.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/io/io_engine_link.h"
#include "platform/io/io_services.h"
#include "platform/log.h"
#include "scenes/app_context.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/recording_metric_sink.h"
#include "startup/remote_download.h"

namespace {

using startuptest::ReadText;
using startuptest::Served;
using startuptest::ShippedLevel;
using startuptest::WriteFile;

// Starts the whole game headless and plays it from outside, by stepping frames and tapping objects
// found by their path. Start loads scene 0, the start screen, and a test has come through once
// scene 1 is active. The content, data and cloud folders outlive a Start, so a second one in the
// same test acts as the player's next launch, with the files the first left behind. The metric
// recorder is made anew each time, so its counts belong to the latest launch.
class StartScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    ASSERT_FALSE(ShippedLevel(1).empty()) << "content not baked";
    // A small game content folder: three levels, the baked art and texts.
    for (int n = 1; n <= 3; ++n)
      WriteFile(Content("Data/base" + std::to_string(n) + ".level"), ShippedLevel(n));
    WriteFile(Content("Version/version.json"), std::string(R"({"version":[1,1,1]})"));
    // The art, texts and sounds are only linked; the levels and their version record are this
    // test's own, which keeps the first-start copy down to three files.
    for (const char* part : {"sprites", "texts", "sounds"})
      std::filesystem::create_directory_symlink(std::filesystem::path(TRIPTYCH_ASSETS) / part,
                                                Content(part));
    // By default the player is online, level 2 has a newer version and level 4 is new.
    cloud.Put("ping", Served{200, "ok"});
    cloud.Put("Version/version.json", Served{200, R"({"version":[1,2,1,1]})"});
    cloud.Put("Data/base2.level", ShippedLevel(6));
    cloud.Put("Data/base4.level", ShippedLevel(7));
    triptych::Metric::ClearSinks();
  }
  void TearDown() override {
    // The game is destroyed first, while the recorder and the cloud server it may still use exist.
    game.reset();
    recorder.reset();
    triptych::Metric::ClearSinks();
  }
  std::filesystem::path Content(const std::string& name) const { return content.Path() / name; }
  std::filesystem::path Held(const std::string& name) const { return data.Path() / name; }

  // A start of the game with these settings ("key=value").
  void Start(std::vector<std::string> settings = {}) {
    // The old game goes before the new one is built, so two never work on the same data folder at
    // once.
    game.reset();
    game = engine::Engine::Headless();
    engine::PlatformOptions options;
    options.assetsDir = TRIPTYCH_ASSETS;
    engine::AttachPlatformServices(*game, options);
    // Both addresses point at the loopback server, so the version check, the downloads and the
    // online check stay on this machine.
    settings.push_back("cloud_store_root=" + cloud.Root());
    settings.push_back("connectivity_check_url=" + cloud.Root() + "/ping");
    // The file services get the small content folder, while the platform services and the scenes
    // take the full baked assets.
    auto io = engine::IoServices::Start(engine::IoOptions{
        data.Path().string(), content.Path(), data.Path() / "no-config.json", settings});
    engine::IoEngineLink::Attach(*game, std::move(io));
    recorder = std::make_unique<triptych::MetricRecorder>();
    triptych::AppContext context;
    context.assetsDir = TRIPTYCH_ASSETS;
    context.headless = true;
    // The scenes have to be registered before one can be loaded by its index.
    triptych::RegisterScenes(*game, context);
    game->scenes().LoadSceneImmediate(0);
  }
  // Steps frames (with a little real time for the loopback server) until `done`.
  bool StepUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      game->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, because the last step may have brought it about.
    return done();
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* object = game->scenes().activeScene().Find(path);
    // An object that exists but is switched off, itself or through a parent, does not count as
    // shown.
    return object != nullptr && object->activeInHierarchy();
  }
  bool InMainScene() const { return game->scenes().activeSceneIndex() == 1; }
  void Tap(const std::string& path) {
    engine::GameObject* object = game->scenes().activeScene().Find(path);
    ASSERT_NE(object, nullptr) << path;
    // The tap goes through the input at the object's position, as a finger's would, and the step
    // after it lets the game handle it.
    game->service<engine::Input>()->Tap(object->transform().position());
    game->Step();
  }
  void Shot(const std::string& name) {
    const auto dir = std::filesystem::path(TRIPTYCH_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::SaveScreenshot(*game, (dir / name).string()));
    // The start-up screen is flat purple around its title, spinner and button.
    EXPECT_TRUE(triptych::testing::ShowsSomething((dir / name).string(), 97));
  }
  std::string HeldVersions() const { return ReadText(Held("Version/version.json")); }
  std::vector<std::uint8_t> HeldLevel(int n) const {
    return startuptest::ReadBytes(Held("Data/base" + std::to_string(n) + ".level"));
  }

  startuptest::CloudFolder cloud;
  startuptest::Scratch content, data;
  std::unique_ptr<engine::Engine> game;
  std::unique_ptr<triptych::MetricRecorder> recorder;
};

TEST_F(StartScreen, FirstStartCopiesThenAsksAndSkippingAsksAgainNextTime) {
  Start();
  ASSERT_TRUE(StepUntil([&] { return Shown("Canvas/LoadingConfirmWindow"); }));
  Shot("startup_confirm.png");
  EXPECT_EQ(HeldLevel(3), ShippedLevel(3));
  EXPECT_EQ(HeldVersions(), R"({"version":[1,1,1]})");
  // The finished copy is reported in a metric of its own, apart from the download's dwl_check.
  EXPECT_TRUE((*recorder)->Sent("dwl_resource", "completed", "True"));

  Tap("Canvas/LoadingConfirmWindow/Panel/Later");
  ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
  EXPECT_EQ(HeldVersions(), R"({"version":[1,1,1]})");
  EXPECT_EQ(HeldLevel(2), ShippedLevel(2));

  // The next start: no copy, and the same two files are offered again.
  Start();
  ASSERT_TRUE(StepUntil([&] { return Shown("Canvas/LoadingConfirmWindow"); }));
  // The recorder is new since the second Start, so zero means that this launch copied nothing.
  EXPECT_EQ((*recorder)->Count("dwl_resource"), 0);
  // The server counts over both launches: being asked, or choosing Later, fetches no level file.
  EXPECT_EQ(cloud.Requests("Data/base2.level"), 0);
}

TEST_F(StartScreen, DownloadingFillsTheBarAndStoresTheFilesThenTheVersions) {
  const std::vector<std::uint8_t> level7 = ShippedLevel(7);
  // At 1 ms or more for each byte, level 4 is still on its way when level 2 is stored, which gives
  // the test a moment to look at a half-done download.
  cloud.Put("Data/base4.level", Served{200, std::string(level7.begin(), level7.end()), 1});
  Start();
  ASSERT_TRUE(StepUntil([&] { return Shown("Canvas/LoadingConfirmWindow"); }));
  Tap("Canvas/LoadingConfirmWindow/Panel/Download");
  ASSERT_TRUE(StepUntil([&] { return Shown("Canvas/LoadingWaitWindow"); }));
  // The copy had put the shipped level 2 here, so different bytes mean that the download has
  // replaced it.
  ASSERT_TRUE(StepUntil([&] { return HeldLevel(2) != ShippedLevel(2); }));
  Shot("startup_download.png");  // one of two files in, the other still arriving
  // The record is still the old one with level 2 already replaced; written now, it would claim a
  // level 4 that has not arrived.
  EXPECT_EQ(HeldVersions(), R"({"version":[1,1,1]})");
  game->Focus(false);  // the player looks away: the download so far is reported once
  game->Focus(true);
  EXPECT_TRUE((*recorder)->Sent("dwl_check", "completed", "False"));
  EXPECT_EQ((*recorder)->Count("dwl_check"), 1);
  // More frames than usual, for the slow level 4 to come in.
  ASSERT_TRUE(StepUntil([&] { return InMainScene(); }, 3000));
  EXPECT_EQ(HeldVersions(), R"({"version":[1,2,1,1]})");
  EXPECT_FALSE(HeldLevel(4).empty());
  EXPECT_TRUE((*recorder)->Sent("dwl_check", "completed", "True"));
  // One report from looking away and one from the end of the download.
  EXPECT_EQ((*recorder)->Count("dwl_check"), 2);
}

TEST_F(StartScreen, WithAutoDownloadABrokenFileIsKeptOutAndThePlayGoesOn) {
  cloud.Put("Data/base2.level", Served{200, "<html>502 Bad Gateway</html>"});
  // With this setting the download begins without the confirm window, so the test taps nothing.
  Start({"cloud_auto_download=true"});
  ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
  EXPECT_EQ(HeldLevel(2), ShippedLevel(2));
  EXPECT_FALSE(HeldLevel(4).empty());
  // Level 4 was stored, but the failed level 2 keeps the whole record at the old versions.
  EXPECT_EQ(HeldVersions(), R"({"version":[1,1,1]})");
  EXPECT_TRUE((*recorder)->Sent("dwl_check", "completed", "False"));
}

TEST_F(StartScreen, AServerThatNeverAnswersGetsAPlayNowWayOut) {
  // 400 bytes at one a second take over six minutes, so the version check is still waiting when
  // the button appears.
  cloud.Put("Version/version.json", Served{200, std::string(400, ' '), 1000});
  Start();
  ASSERT_TRUE(StepUntil([&] { return Shown("Canvas/PlayNow"); }));
  // The button must not appear early, while an ordinary slow answer could still come.
  EXPECT_GE(game->time().realtimeSinceStartup(), triptych::RemoteDownload::PLAY_NOW_AFTER);
  Shot("startup_play_now.png");
  Tap("Canvas/PlayNow");
  ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
  EXPECT_EQ(HeldVersions(), R"({"version":[1,1,1]})");
}

TEST_F(StartScreen, OfflineGoesStraightToTheMainScene) {
  // The server is reachable, but an error status from the check address already counts as offline.
  cloud.Put("ping", Served{503, ""});
  Start();
  ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
  // Offline, the version record is not even asked for.
  EXPECT_EQ(cloud.Requests("Version/version.json"), 0);
  // The first-start copy needs no connection, so the shipped levels are in place all the same.
  EXPECT_EQ(HeldLevel(1), ShippedLevel(1));
}

}  // namespace
