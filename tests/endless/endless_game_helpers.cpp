// The headless endless fixture.

#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "core/core_random.h"
#include "endless/endless_ui.h"
#include "endless/main_controller.h"
#include "endless_game.h"
#include "platform/backend/platform_services.h"
#include "platform/backend/screenshot.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/io/settings_store.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "scenes/app_context.h"
#include "screens/ui_manager.h"
#include "services/ad_watcher.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/notification_manager.h"
#include "services/platform_access.h"

namespace triptych::testing {

void EndlessGame::SetUp() {
  engine::log::SetQuiet(true);
  // The third argument overwrites a TZ already in the environment, and tzset makes the C library
  // take up the new zone. Local time then equals UTC, which is what lets SetClock build its dates
  // with timegm.
  setenv("TZ", "UTC", 1);
  tzset();
  // The process id keeps test processes running side by side out of each other's folder. Within
  // one process the test name separates the folders, and the removal below clears leftovers under
  // a reused name.
  folder = std::filesystem::temp_directory_path() /
           ("triptych_endless_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  game = engine::Engine::Headless();
  platform_access::AttachEngine(*game);
  engine::PlatformOptions options;
  options.assetsDir = TRIPTYCH_ASSETS;
  engine::AttachPlatformServices(*game, options);
  store = &game->SetService<engine::SettingsStore>(engine::SettingsStore::OpenInMemory());
  game->SetService<engine::Files>(std::make_unique<engine::Files>(folder, TRIPTYCH_ASSETS));
  audio = engine::RecordedAudio(*game);
  Metric::ClearSinks();
  metrics = std::make_unique<MetricRecorder>();
  // A fixed seed makes the random draws the same on every run; TearDown seeds again with 0.
  SeedCoreRandom(7);
  SetClock(2026, 3, 10, 10, 0);
  AdWatcher::Instance().Reset();
  NotificationManager::Reset();
  // What outlives a scene load but not the process: a test starts as a new process would
  // (a run that went back to the main screen leaves these set for the next test).
  UIManager::SetNewIn(false);
  UIManager::NeedShowEndless = false;
  MainController::wasEndless = false;
  EndlessUI::lostEndless = false;
}

void EndlessGame::TearDown() {
  // Has to come before game.reset(), while the engine still exists; without a localizer there is
  // nothing to put back.
  if (auto* texts = Localizer::Instance()) texts->ChooseLanguage(Localizer::kDefaultLanguage);
  game.reset();
  metrics.reset();
  Metric::ClearSinks();
  SeedCoreRandom(0);
  std::filesystem::remove_all(folder);
}

// Needs the engine, so SetUp calls it after creating one. tm counts years from 1900 and months
// from 0: 10 March 2026 becomes 126, 2, 10. Seconds stay 0, and the clock takes milliseconds.
void EndlessGame::SetClock(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  const std::time_t s = timegm(&t);
  game->virtualClock()->SetUnixMillis(static_cast<int64_t>(s) * 1000);
}

void EndlessGame::OpenEndless(bool lesson, bool run) {
  AppContext context;
  context.assetsDir = TRIPTYCH_ASSETS;
  context.headless = true;
  context.endless = run;
  context.lessons = lesson;
  RegisterScenes(*game, context);
  game->scenes().LoadSceneImmediate(2);
  // Waits for both conditions because Controller() dereferences the instance unchecked. A failed
  // ASSERT leaves only this helper; the calling test carries on.
  ASSERT_TRUE(game->StepUntil(
      [this] {
        return game->scenes().activeSceneIndex() == 2 && MainController::Instance() != nullptr;
      },
      120));
  game->Step();
}

void EndlessGame::Run(double seconds) {
  // Counts frames of 1/60 s, not game time, so it also steps while the time scale is 0. At double
  // speed Run(1.0) covers about two seconds of play.
  for (double t = 0; t < seconds; t += 1.0 / 60) game->Step();
}

MainController& EndlessGame::Controller() const { return *MainController::Instance(); }

namespace {
// Tiles move with the board, so the point holds only for the current frame; callers ask again
// after each step.
engine::Vec2 ScreenOf(EndlessCard* card) {
  engine::Camera* camera = engine::Camera::Main(card->engine().scenes());
  return camera->WorldToScreenPoint(card->transform().position());
}
}  // namespace

void EndlessGame::Press(EndlessCard* card) {
  game->service<engine::Input>()->Tap(ScreenOf(card));
  game->Step();
}

// Needs at least one tile. Each move gets its own frame, so the tiles are passed one after another
// instead of the pointer jumping to the last.
void EndlessGame::Drag(const std::vector<EndlessCard*>& cards) {
  auto* input = game->service<engine::Input>();
  input->InjectPointerDown(ScreenOf(cards.front()));
  game->Step();
  for (std::size_t i = 1; i < cards.size(); ++i) {
    input->InjectPointerMove(ScreenOf(cards[i]));
    game->Step();
  }
  input->InjectPointerUp(ScreenOf(cards.back()));
  game->Step();
}

void EndlessGame::TapObject(const std::string& path) {
  engine::GameObject* g = game->scenes().activeScene().Find(path);
  ASSERT_NE(g, nullptr) << path;
  // Unlike a tile's, this position goes to the input without a camera conversion.
  game->service<engine::Input>()->Tap(g->transform().position());
  game->Step();
}

// False for a missing object as well as for one hidden by itself or by a parent.
bool EndlessGame::Shown(const std::string& path) const {
  const engine::GameObject* g = game->scenes().activeScene().Find(path);
  return g != nullptr && g->activeInHierarchy();
}

void EndlessGame::Shot(const std::string& name) {
  const auto dir = std::filesystem::path(TRIPTYCH_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(engine::SaveScreenshot(*game, (dir / name).string()));
}

std::vector<EndlessCard*> EndlessGame::Choosable() const {
  // (ScreenOf is defined above.)
  std::vector<EndlessCard*> out;
  const MainController& c = Controller();
  // Walks the ranks from the bottom, across the columns. With columns of 2 and 1 tiles, k = 0
  // visits both, k = 1 only the first, and k = 2 finds none and ends the scan.
  for (std::size_t k = 0;; ++k) {
    bool any = false;
    for (const auto& column : c.CardsColumns) {
      if (k >= column.size()) continue;
      // Set before the filter below, so a rank with no choosable tile does not end the scan early.
      any = true;
      EndlessCard* card = column[k];
      // Below the header, where a press reaches the tile.
      if (card->pos.y > 0 && !card->isDestroyed && ScreenOf(card).y > 420) out.push_back(card);
    }
    if (!any) break;
  }
  return out;
}

void EndlessGame::Number(const std::vector<EndlessCard*>& cards, int n) const {
  const EndlessFace face = Controller().initer.GetCertain(n);
  for (EndlessCard* c : cards) c->TransformCardInto(face.index, face.sprite);
}

}  // namespace triptych::testing
