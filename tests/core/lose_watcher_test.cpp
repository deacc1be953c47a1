// The lose window's board peek and its buttons by level.

#include "core/lose_watcher.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace triptych {
namespace {

// Builds a bare lose window in a headless scene, steps the engine once, then checks which buttons
// stay on and how a press and a release move the panels. The struct holds raw pointers into the
// scene; they are filled while the scene is built, so they are usable only after
// LoadSceneImmediate and while that engine lives. The level number is global game state and is set
// before the scene is built.
struct Window {
  engine::GameObject* middle;
  engine::GameObject* down;
  engine::SpriteRenderer* bg;
  engine::GameObject* buttons[3];
  LoseWatcher* watcher;
};

Window Build(engine::Scene& scene) {
  Window w{};
  w.middle = &scene.CreateObject("Middle");
  // The heights 900 and 1500 are the resting places the panels must return to after a release.
  w.middle->transform().SetPosition({540, 900});
  w.down = &scene.CreateObject("Down");
  w.down->transform().SetPosition({540, 1500});
  w.bg = &scene.CreateObject("BG").AddComponent<engine::SpriteRenderer>();
  const char* names[] = {"Continue", "Exit", "Surrender"};
  for (int i = 0; i < 3; ++i) w.buttons[i] = &scene.CreateObject(names[i]);
  w.watcher = &scene.CreateObject("Watcher").AddComponent<LoseWatcher>();
  // The handles are assigned after AddComponent has returned, so the watcher cannot use them while
  // it is being added.
  w.watcher->MidleHandler = w.middle->handle();
  w.watcher->DownHandler = w.down->handle();
  w.watcher->BG = engine::Handle<engine::Graphic>(w.bg);
  w.watcher->ContinueButton = w.buttons[0]->handle();
  w.watcher->ExitButton = w.buttons[1]->handle();
  w.watcher->SurrenderButton = w.buttons[2]->handle();
  return w;
}

TEST(LoseWatcher, EarlyLessonLevelsOnlyOfferToGiveUp) {
  // Levels 1, 2, 3, 5, 7 and 9 show Surrender alone; 4, 6, 10 and 12 show Continue and Exit
  // without it.
  const std::pair<int, bool> table[] = {{1, true},  {2, true}, {3, true}, {4, false},  {5, true},
                                        {6, false}, {7, true}, {9, true}, {10, false}, {12, false}};
  for (auto [level, surrenderOnly] : table) {
    auto e = engine::Engine::Headless();
    GameManager::SetLevelNumber(level);
    Window w{};
    e->scenes().RegisterScene(1, [&](engine::Scene& s) { w = Build(s); });
    e->scenes().LoadSceneImmediate(1);
    e->Step();
    EXPECT_EQ(w.buttons[2]->activeSelf(), surrenderOnly) << level;
    EXPECT_EQ(w.buttons[0]->activeSelf(), !surrenderOnly) << level;
    EXPECT_EQ(w.buttons[1]->activeSelf(), !surrenderOnly) << level;
    EXPECT_FALSE(w.watcher->gameObject().activeSelf());
  }
  // The level number outlives each engine, so it is put back to 1 for tests run later in this
  // process.
  GameManager::SetLevelNumber(1);
}

TEST(LoseWatcher, HoldingSlidesThePanelsAwayAndLettingGoBringsThemBack) {
  auto e = engine::Engine::Headless();
  Window w{};
  e->scenes().RegisterScene(1, [&](engine::Scene& s) { w = Build(s); });
  e->scenes().LoadSceneImmediate(1);
  e->Step();
  w.watcher->OnPointerDown({});
  // Forty steps let the slide finish; only the settled positions are compared, not the path.
  for (int i = 0; i < 40; ++i) e->Step();
  EXPECT_NEAR(w.middle->transform().position().y, w.watcher->topPos.y, 1e-2);
  EXPECT_NEAR(w.down->transform().position().y, w.watcher->lowPos.y, 1e-2);
  EXPECT_NEAR(w.bg->color.a, 0, 1e-3);
  w.watcher->OnPointerUp({});
  for (int i = 0; i < 40; ++i) e->Step();
  EXPECT_NEAR(w.middle->transform().position().y, 900, 1e-2);
  EXPECT_NEAR(w.down->transform().position().y, 1500, 1e-2);
  EXPECT_NEAR(w.bg->color.a, 0.75f, 1e-3);
}

}  // namespace
}  // namespace triptych
