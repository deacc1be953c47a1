// The level screen on a headless engine: a level file is read, its tiles are drawn and fall
// in, a pointer tap on the screen flies a tile into the tray, sounds are recorded; frames
// of a level at rest, with pairs in the tray and during a reshuffle are saved as pictures.

#include "core/level_screen.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../screenshot_check.h"
#include "board_helpers.h"
#include "core/buster_events.h"
#include "core/core_random.h"
#include "core/tile_culler.h"
#include "core/tile_view.h"
#include "formats/format.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/recording_audio.h"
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
#include "platform/render/sprite_renderer.h"

namespace triptych::testing {
namespace {

// The level screen's services on the test's engine: its settings store, its audio and the
// test's player folder.
class EngineServices : public LevelServices {
 public:
  EngineServices(engine::Engine& e, std::string folder) : e_(e), folder_(std::move(folder)) {}
  void PlaySound(std::string_view name) override {
    if (auto* audio = e_.service<engine::AudioService>()) audio->PlayEffect(std::string(name));
  }
  int GetInt(const std::string& key, int fallback) override {
    return e_.service<engine::SettingsStore>()->GetInt(key, fallback);
  }
  void SetInt(const std::string& key, int value) override {
    e_.service<engine::SettingsStore>()->SetInt(key, value);
  }
  std::string DataFolder() override { return folder_; }

 private:
  engine::Engine& e_;
  std::string folder_;
};

class LevelScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    SeedCoreRandom(99);
    folder = std::filesystem::temp_directory_path() /
             ("triptych_screen_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "Data");
    e = engine::Engine::Headless();
    engine::AttachPlatformServices(*e, {TRIPTYCH_ASSETS, true});
    engine::InstallInputRouting(*e);
    store = &e->SetService<engine::SettingsStore>(engine::SettingsStore::OpenInMemory());
    e->SetService<engine::Files>(std::make_unique<engine::Files>(folder, TRIPTYCH_ASSETS));
  }
  void TearDown() override {
    e.reset();
    std::filesystem::remove_all(folder);
  }

  void WriteLevel(int number, const ExportInfo& level) {
    const auto bytes = Format::ToByteArray(level);
    std::ofstream out(Loader::LevelPath(folder.string(), number), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  LevelScreen& Open(int number) {
    store->SetInt("level", number);
    e->scenes().RegisterScene(1, [this](engine::Scene& scene) {
      scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
      screen = &scene.CreateObject("Level").AddComponent<LevelScreen>(
          LevelScreen::Options{}, std::make_unique<EngineServices>(*e, folder.string()));
    });
    e->scenes().LoadSceneImmediate(1);
    e->Step();
    return *screen;
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) e->Step();
  }

  // A pointer tap where the tile is drawn.
  void TapOnScreen(Card* card) {
    auto* camera = screen->MainCamera();
    auto* view = static_cast<TileView&>(card->View()).Object();
    const engine::Vec2 at = camera->WorldToScreenPoint(view->transform().position());
    e->service<engine::Input>()->Tap(at);
    e->Step();
  }

  void Shot(const std::string& name) {
    const auto dir = std::filesystem::path(TRIPTYCH_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::SaveScreenshot(*e, (dir / name).string()));
    EXPECT_TRUE(ShowsSomething((dir / name).string()));
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> e;
  engine::SettingsStore* store = nullptr;
  LevelScreen* screen = nullptr;
};

TEST_F(LevelScreenTest, LevelFallsInAndTapsFlyTilesIntoTheTray) {
  FullInfo stage = Row("AABBCC");
  stage.cards.push_back(Tile(1, 0, 1, CardColor::RED, 0));  // under the first two
  stage.map.height = 3;
  WriteLevel(3, OneVariant({stage}));
  LevelScreen& level = Open(3);
  ASSERT_TRUE(level.Loaded());
  LevelBoard& board = level.Board();
  ASSERT_EQ(board.gameManager.Cards.size(), 7u);
  auto* covered = static_cast<TileView&>(board.gameManager.Cards[6]->View()).Object();
  auto* body = covered->GetComponent<engine::SpriteRenderer>();

  level.BeginLevel();
  Run(0.3);
  Run(2.6);
  ASSERT_TRUE(board.gameManager.InputEnabled());
  EXPECT_NEAR(body->color.r, 1 - Card::COVERED_ALPHA, 1e-3) << "covered tiles are darker at rest";
  EXPECT_FLOAT_EQ(body->color.a, 1) << "and as solid as open ones";
  auto* audio = engine::RecordedAudio(*e);
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->Played("tile_appear"));
  Shot("level_at_rest.png");

  Card* first = board.gameManager.Cards[0];
  TapOnScreen(first);
  EXPECT_FALSE(first->Active);
  EXPECT_TRUE(audio->Played("core_tap"));
  Run(0.5);
  const engine::Vec2 p = static_cast<TileView&>(first->View()).Object()->transform().position();
  const Vec3 slot = board.lower.SlotPosition(0);
  EXPECT_NEAR(p.x, slot.x, 1e-3);
  EXPECT_NEAR(p.y, slot.y, 1e-3);
  TapOnScreen(board.gameManager.Cards[1]);  // its pair
  TapOnScreen(board.gameManager.Cards[1]);  // B
  Run(0.5);
  Shot("level_pairs_in_tray.png");

  BusterEvents::Refresh.Invoke();
  Run(0.6);
  Shot("level_refresh.png");
  Run(1.5);
  EXPECT_EQ(GameManager::GameState, State::Playing);
}

// A tile exactly under another is not drawn while it lies hidden there; it shows again as
// soon as the one above moves: while the board falls in, and once that tile is taken.
TEST_F(LevelScreenTest, ATileRightUnderAnotherIsDrawnOnlyWhenItCanBeSeen) {
  FullInfo stage = Row("AABBCC");
  stage.cards.push_back(Tile(0, 0, 1, CardColor::RED, 0));  // right under the first
  WriteLevel(3, OneVariant({stage}));
  LevelScreen& level = Open(3);
  ASSERT_TRUE(level.Loaded());
  LevelBoard& board = level.Board();
  // The two at the first spot; the one of the higher drawing layer lies on top.
  std::vector<Card*> pair;
  for (Card* c : board.gameManager.Cards)
    if (c->pos.x == 0 && c->pos.y == 0) pair.push_back(c);
  ASSERT_EQ(pair.size(), 2u);
  if (pair[0]->layer > pair[1]->layer) std::swap(pair[0], pair[1]);
  Card* under = pair[0];
  Card* top = pair[1];
  auto body = [](Card* c) {
    return static_cast<TileView&>(c->View()).Object()->GetComponent<engine::SpriteRenderer>();
  };
  auto* culler = level.gameObject().Find("Map")->GetComponent<TileCuller>();
  ASSERT_NE(culler, nullptr);

  level.BeginLevel();
  Run(0.2);
  EXPECT_TRUE(body(under)->enabled()) << "falling in one after the other: both show";
  Run(2.7);
  ASSERT_TRUE(board.gameManager.InputEnabled());
  EXPECT_FALSE(body(under)->enabled());
  EXPECT_TRUE(body(top)->enabled());
  EXPECT_EQ(culler->hiddenCount(), 1);
  TapOnScreen(top);
  Run(0.1);
  EXPECT_TRUE(body(under)->enabled()) << "the tile above is on its way to the tray";
  EXPECT_EQ(culler->hiddenCount(), 0);
}

TEST_F(LevelScreenTest, NarrowBoardKeepsTheWholeTrayOnScreen) {
  // Three tiles side by side: the tray is far wider than the board and lies right of it.
  WriteLevel(4, OneVariant({Row("AAA")}));
  LevelScreen& level = Open(4);
  ASSERT_TRUE(level.Loaded());
  LevelBoard& board = level.Board();
  auto* camera = level.MainCamera();
  const float half = Lower::SLOT / 2;
  for (int k = 0; k < board.lower.capacity; ++k) {
    const Vec3 slot = board.lower.SlotPosition(k);
    const float left = camera->WorldToScreenPoint({slot.x - half, slot.y}).x;
    const float right = camera->WorldToScreenPoint({slot.x + half, slot.y}).x;
    EXPECT_GE(left, 0.0f) << "slot " << k;
    EXPECT_LE(right, camera->ScreenWidth()) << "slot " << k;
  }
}

TEST_F(LevelScreenTest, ShippedLevelIsReadableAtRestWithPairsAndWhileReshuffling) {
  const auto bytes = ShippedLevel(12);
  ASSERT_FALSE(bytes.empty());
  std::ofstream(Loader::LevelPath(folder.string(), 12), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  LevelScreen& level = Open(12);
  ASSERT_TRUE(level.Loaded());
  LevelBoard& board = level.Board();
  level.BeginLevel();
  Run(3.0);
  Shot("level12_at_rest.png");

  // Pairs only: never the third of a face, until the tray is nearly full.
  for (int guard = 0;
       guard < 40 && static_cast<int>(board.lower.Cards.size()) < board.lower.Capacity() - 1;
       ++guard) {
    Card* pick = nullptr;
    for (Card* c : board.gameManager.Cards) {
      if (!c->Hidden && board.lower.GetUniqCount(c) < 2) {
        pick = c;
        break;
      }
    }
    if (pick == nullptr) break;
    TapOnScreen(pick);
    Run(0.1);
  }
  Run(0.5);
  EXPECT_GE(board.lower.Cards.size(), 4u);
  EXPECT_EQ(board.lower.FullUniqAmount(), 0);
  Shot("level12_pairs_in_tray.png");

  BusterEvents::Refresh.Invoke();
  Run(0.8);
  Shot("level12_refresh.png");
  Run(1.2);
  EXPECT_EQ(GameManager::GameState, State::Playing);
}

// Every stage of every shipped level, as the screen fits it: no tile reaches into the header
// (its band ends at canvas row 235; a few rows of gap stay), none comes down onto the side
// buffer's slots, the tray or the booster bar below them, and none is drawn narrower than
// 110 px of the 1080 canvas (37 px on a 360-wide phone). A tile's picture is its body sprite.
TEST_F(LevelScreenTest, EveryShippedBoardFitsBetweenHeaderAndTray) {
  const std::filesystem::path data = std::filesystem::path(TRIPTYCH_LEVELS) / "Data";
  if (!std::filesystem::exists(data / "base1.level")) GTEST_SKIP() << "no baked level files";
  constexpr float kHeaderBottom = 235 + 8;
  int stages = 0;
  for (int number = 1;; ++number) {
    std::ifstream in(Loader::LevelPath(data.parent_path().string(), number), std::ios::binary);
    if (!in) break;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ExportInfo level;
    ASSERT_TRUE(Format::TryFromByteArray<ExportInfo>(bytes, level)) << number;
    for (std::size_t v = 0; v < level.FinalInfos.size(); ++v) {
      for (std::size_t st = 0; st < level.FinalInfos[v].finalInfo.size(); ++st) {
        WriteLevel(number, OneVariant({level.FinalInfos[v].finalInfo[st]}));
        LevelScreen& fitted = Open(number);
        ASSERT_TRUE(fitted.Loaded());
        ++stages;
        const engine::Camera* camera = fitted.MainCamera();
        // The highest of the side buffer's slots and the tray's: the board must stay above.
        float floor = 1e9f;
        for (Cell* cell : MapCreator::GetBuffer()) {
          const Vec3 p = cell->transformPosition;
          floor = std::min(floor,
                           camera->WorldToScreenPoint({p.x, p.y + 0.2483934f + Lower::SLOT / 2}).y);
        }
        float top = 1e9f, bottom = -1e9f, narrowest = 1e9f;
        for (Card* card : fitted.Board().gameManager.Cards) {
          const engine::GameObject* tile = static_cast<TileView&>(card->View()).Object();
          const auto* body = tile->GetComponent<engine::SpriteRenderer>();
          const engine::Vec2 at = tile->transform().position();
          const engine::Vec2 scale = tile->transform().lossyScale();
          const float half = 0.5f * body->size.y * scale.y;
          const float halfWidth = 0.5f * body->size.x * scale.x;
          top = std::min(top, camera->WorldToScreenPoint({at.x, at.y + half}).y);
          bottom = std::max(bottom, camera->WorldToScreenPoint({at.x, at.y - half}).y);
          narrowest =
              std::min(narrowest, camera->WorldToScreenPoint({at.x + halfWidth, at.y}).x -
                                      camera->WorldToScreenPoint({at.x - halfWidth, at.y}).x);
        }
        const std::string where = "level " + std::to_string(number) + " variant " +
                                  std::to_string(v) + " stage " + std::to_string(st);
        EXPECT_GT(top, kHeaderBottom) << where;
        EXPECT_LT(bottom, floor) << where;
        EXPECT_GE(narrowest, 110) << where;
      }
    }
  }
  EXPECT_GT(stages, 500);
}

}  // namespace
}  // namespace triptych::testing
