// The headless game fixture shared by the scenario and booster tests.

#include <unistd.h>

#include <fstream>

#include "../screenshot_check.h"
#include "core/game_manager.h"
#include "core/loader.h"
#include "core/tile_view.h"
#include "economy/get_time.h"
#include "formats/format.h"
#include "headless_game.h"
#include "platform/backend/platform_services.h"
#include "platform/backend/screenshot.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/io/settings_store.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "scenes/app_context.h"
#include "screens/chest_reward_window.h"
#include "services/ad_watcher.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/notification_manager.h"
#include "startup/remote_download.h"

namespace triptych::testing {

// Builds, drives and clears away a complete headless game for one test. SetUp fills a private
// player folder, creates the engine with its test services and resets the state that outlives a
// scene. Play or StartWindowOf then registers the scenes and loads scene 0, and the waiting
// helpers step frames until scene 1 is ready. Taps go through the input service and take effect in
// the frame stepped right after them. The level builders at the end make small stages that
// WriteLevel must store before the level is loaded.
void HeadlessGame::SetUp() {
  engine::log::SetQuiet(true);
  // The process id and test name keep tests running in parallel out of each other's folders.
  folder = std::filesystem::temp_directory_path() /
           ("triptych_game_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "Data");
  // The player folder as the first start leaves it (a plain copy: the start-up's own,
  // crash-safe one syncs every file and is tested on its own), so the start-up goes
  // straight on and the levels a test writes are the ones played.
  for (const char* part : {"Data", "Version"}) {
    std::filesystem::copy(std::filesystem::path(TRIPTYCH_LEVELS) / part, folder / part,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  game = engine::Engine::Headless();
  engine::PlatformOptions options;
  options.assetsDir = TRIPTYCH_ASSETS;
  engine::AttachPlatformServices(*game, options);
  // Registered after the platform services are attached, so that the test's store is the one in
  // use. The engine owns it; `store` is a borrowed pointer that dies with `game`.
  store = &game->SetService<engine::SettingsStore>(engine::SettingsStore::OpenInMemory());
  store->SetInt(RemoteDownload::kFirstTimeKey, 0);
  game->SetService<engine::Files>(std::make_unique<engine::Files>(folder, TRIPTYCH_ASSETS));
  audio = engine::RecordedAudio(*game);
  Metric::ClearSinks();
  metrics = std::make_unique<MetricRecorder>();
  // What outlives a scene load but not the process: a test starts as a new process would.
  UIManager::SetNewIn(false);
  UIManager::NeedShowEndless = false;
  GameManager::PlayOnce(0);
  GetTime::Reset();
  AdWatcher::Instance().Reset();
  NotificationManager::Reset();
}

void HeadlessGame::TearDown() {
  // The texts outlive the test (one per process): the next test starts in English.
  if (auto* texts = Localizer::Instance()) texts->ChooseLanguage(Localizer::kDefaultLanguage);
  // The engine goes before the recorder, so anything reported while the scenes shut down still
  // finds it, and before the folder its file service works in.
  game.reset();
  metrics.reset();
  Metric::ClearSinks();
  std::filesystem::remove_all(folder);
}

void HeadlessGame::WriteLevel(int number, const ExportInfo& level) {
  const auto bytes = Format::ToByteArray(level);
  // The loader's own path function names the file, so the level replaces the copied one of the
  // same number.
  std::ofstream out(Loader::LevelPath(folder.string(), number), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void HeadlessGame::Play(int number, bool dev, unsigned seed) {
  AppContext context;
  context.assetsDir = TRIPTYCH_ASSETS;
  context.headless = true;
  context.level = number;
  context.dev = dev;
  context.seed = seed;
  RegisterScenes(*game, context);
  game->scenes().LoadSceneImmediate(0);
  if (beforeLevelStart) {
    // The limit is in frames: 60 is one second. A failed ASSERT leaves only Play, not the calling
    // test.
    ASSERT_TRUE(game->StepUntil([this] { return game->scenes().activeSceneIndex() == 1; }, 60));
    beforeLevelStart();
  }
  ASSERT_TRUE(WaitForPlay()) << "level " << number << " did not start";
}

void HeadlessGame::StartWindowOf(int level, bool dev) {
  AppContext context;
  context.assetsDir = TRIPTYCH_ASSETS;
  context.headless = true;
  context.level = level;
  context.dev = dev;
  RegisterScenes(*game, context);
  game->scenes().LoadSceneImmediate(0);
  // Unlike Play, this never presses start; it waits up to 5 s for the start window and leaves it
  // open.
  ASSERT_TRUE(RunUntil(
      [] { return UIManager::Instance() != nullptr && UIManager::Instance()->settingsBehavour; },
      5));
  Run(1.5);
}

bool HeadlessGame::WaitForPlay() {
  const bool started = game->StepUntil(
      [this] {
        if (game->scenes().activeSceneIndex() != 1) return false;
        // Looked up anew each frame, because a scene load replaces these objects.
        UIManager* ui = UIManager::Instance();
        LevelScreen* screen = ui != nullptr ? ui->levelScreen.get() : nullptr;
        // Behind the start window: the start button, then the difficulty window's play.
        if (autoStart && screen != nullptr && ui->settingsBehavour && !ui->started &&
            !ui->loading()) {
          // A chest reward on show is claimed first, and the level starts only once the chests are
          // checked. The `started` test above keeps StartGame from being called again for a
          // running level.
          ChestRewardWindow* chest = ui->chestWindow.get();
          if (chest != nullptr && chest->visible() && !chest->claimed) chest->Claim();
          if (ui->chestsChecked()) ui->StartGame();
        }
        return screen != nullptr && ui->started && screen->Board().gameManager.InputEnabled() &&
               GameManager::GameState == State::Playing;
      },
      60 * 12);
  Run(2.5);  // taps are taken half-way through the falling-in; let it finish
  // The failure is recorded without stopping the test; the false result lets the caller decide.
  if (!started) {
    UIManager* ui = UIManager::Instance();
    ADD_FAILURE() << "scene " << game->scenes().activeSceneIndex() << " ui " << (ui != nullptr)
                  << " started " << (ui != nullptr && ui->started) << " settings "
                  << (ui != nullptr && ui->settingsBehavour) << " state "
                  << static_cast<int>(GameManager::GameState.get());
  }
  return started;
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, double seconds) {
  // Seconds become whole frames, 60 to the second, so 0.5 s allows 30 steps however long they
  // really take.
  return game->StepUntil(done, static_cast<int>(seconds * 60));
}

void HeadlessGame::Run(double seconds) {
  // Adds up sixtieths in floating point, so rounding may cost one extra frame; don't rely on an
  // exact count.
  for (double t = 0; t < seconds; t += 1.0 / 60) game->Step();
}

LevelScreen& HeadlessGame::Screen() const { return *UIManager::Instance()->levelScreen.get(); }

Busters& HeadlessGame::Bar() const { return *Busters::Instance(); }

void HeadlessGame::TapTile(Card* card) {
  engine::Camera* camera = Screen().MainCamera();
  // The cast is unchecked: the card's view must be a TileView, as on the level screen.
  auto* view = static_cast<TileView&>(card->View()).Object();
  // Tiles lie in the world and need the camera to find their screen point; TapObject's targets
  // already have screen positions.
  game->service<engine::Input>()->Tap(camera->WorldToScreenPoint(view->transform().position()));
  game->Step();
}

void HeadlessGame::TapObject(const engine::GameObject& object) {
  game->service<engine::Input>()->Tap(object.transform().position());
  game->Step();
}

void HeadlessGame::TapBooster(Boosters booster) {
  BoosterVision* vision = Bar().Vision(booster);
  ASSERT_NE(vision, nullptr);
  TapObject(vision->gameObject());
}

engine::GameObject* HeadlessGame::Find(const std::string& path) const {
  return game->scenes().activeScene().Find(path);
}

bool HeadlessGame::Shown(const std::string& path) const {
  const engine::GameObject* g = Find(path);
  // A missing object counts as not shown, and so does an active one under an inactive parent.
  return g != nullptr && g->activeInHierarchy();
}

void HeadlessGame::Shot(const std::string& name) {
  const auto dir = std::filesystem::path(TRIPTYCH_BINARY_DIR) / "screenshots";
  // The name may contain a subfolder, such as "home/settings_en.png", which is created first.
  std::filesystem::create_directories((dir / name).parent_path());
  ASSERT_TRUE(engine::SaveScreenshot(*game, (dir / name).string()));
  EXPECT_TRUE(ShowsSomething((dir / name).string()));
}

std::vector<Card*> HeadlessGame::OpenTiles() const {
  std::vector<Card*> open;
  for (Card* c : Board().gameManager.Cards) {
    // The pointers still belong to the game manager.
    if (!c->Hidden && c->Active) open.push_back(c);
  }
  return open;
}

FullInfo RowStage(const std::string& faces, int maxRow) {
  FullInfo s;
  s.cardsType = 2;
  // Tiles are two units wide: "AAA" gives x = 0, 2, 4 and a map 6 wide.
  s.map = {maxRow, 2, static_cast<int>(2 * faces.size())};
  for (std::size_t i = 0; i < faces.size(); ++i) {
    CardInfo c;
    c.Xpos = static_cast<int>(2 * i);
    c.Ypos = 0;
    c.layer = 0;
    c.cardColor = {CardColor::GREEN};
    // The letter's distance from 'A' is the face: 'A' is 0 and 'H' is 7, so equal letters make
    // matching tiles.
    c.colorNum = {faces[i] - 'A'};
    s.cards.push_back(c);
  }
  return s;
}

ExportInfo OneStageLevel(const FullInfo& stage) {
  ExportInfo e;
  e.FinalInfos.push_back({{stage}, 0});
  return e;
}

std::vector<std::uint8_t> ShippedLevelBytes(int number) {
  // Read from the shipped levels, not the player folder, so WriteLevel has no effect on the
  // result.
  const auto path = std::filesystem::path(TRIPTYCH_LEVELS) / "Data" /
                    ("base" + std::to_string(number) + ".level");
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // Stream buffer iterators take the bytes raw; formatted ones would skip whitespace values.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace triptych::testing
