// Scenes: swaps destroy the old scene in order, survivors move across, background loads
// hold their activation.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "probe.h"

using engine::Engine;
using probe::Journal;
using probe::Probe;

namespace {

void RegisterTwoScenes(Engine& e, Journal& j) {
  e.scenes().RegisterScene(1, [&j](engine::Scene& s) {
    auto& root = s.CreateObject("level");
    root.AddComponent<Probe>("level", &j);
    s.CreateObject("tray", &root.transform()).AddComponent<Probe>("tray", &j);
    s.CreateObject("clock").AddComponent<Probe>("clock", &j);
  });
  e.scenes().RegisterScene(2, [&j](engine::Scene& s) {
    j.push_back("build2");
    s.CreateObject("endless").AddComponent<Probe>("endless", &j);
  });
}

TEST(Scenes, SwapDestroysTheOldSceneInOrderAndKeepsSurvivors) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  RegisterTwoScenes(*e, j);
  e->scenes().LoadSceneImmediate(1);
  EXPECT_EQ(j, (Journal{"level.Awake", "level.OnEnable", "tray.Awake", "tray.OnEnable",
                        "clock.Awake", "clock.OnEnable"}));
  auto clock = e->scenes().activeScene().Find("clock")->handle();
  e->scenes().DontDestroyOnLoad(*clock);
  auto level = e->scenes().activeScene().Find("level")->handle();
  e->Step();
  j.clear();

  e->scenes().LoadScene(2);
  EXPECT_EQ(e->scenes().activeSceneIndex(), 1);  // not before the end of the frame
  e->Step();
  EXPECT_EQ(j, (Journal{"level.OnDisable", "tray.OnDisable", "level.OnDestroy", "tray.OnDestroy",
                        "build2", "endless.Awake", "endless.OnEnable"}));
  EXPECT_EQ(e->scenes().activeSceneIndex(), 2);
  EXPECT_FALSE(level);
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->scene().index(), engine::SceneManager::kPersistentScene);
  int before = clock->GetComponent<Probe>()->updates;
  e->Step();
  EXPECT_EQ(clock->GetComponent<Probe>()->updates, before + 1);
}

TEST(Scenes, BackgroundLoadWaitsForActivationWhileTheCurrentSceneRuns) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  RegisterTwoScenes(*e, j);
  e->scenes().LoadSceneImmediate(1);
  Probe* level = e->scenes().activeScene().FindComponent<Probe>();
  e->Step();
  j.clear();

  engine::AsyncLoad load = e->scenes().LoadSceneAsync(2);
  load.SetAllowSceneActivation(false);
  for (int i = 0; i < 5; ++i) e->Step();
  EXPECT_EQ(j, (Journal{"build2"}));  // built, hidden: nothing awake yet
  EXPECT_FLOAT_EQ(load.progress(), 0.9f);
  EXPECT_FALSE(load.isDone());
  EXPECT_EQ(e->scenes().activeSceneIndex(), 1);
  EXPECT_EQ(level->updates, 6);  // the current scene kept running

  load.SetAllowSceneActivation(true);
  e->Step();
  EXPECT_TRUE(load.isDone());
  EXPECT_FALSE(load.failed());
  EXPECT_FLOAT_EQ(load.progress(), 1.0f);
  EXPECT_EQ(e->scenes().activeSceneIndex(), 2);
  EXPECT_EQ(j.back(), "endless.OnEnable");
}

TEST(Scenes, ReplacingAHeldBackgroundLoadFromUpdateKeepsTheFramePassWhole) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  RegisterTwoScenes(*e, j);
  e->scenes().LoadSceneImmediate(1);
  engine::AsyncLoad load = e->scenes().LoadSceneAsync(2);
  load.SetAllowSceneActivation(false);
  e->Step();  // scene 2 is now built and held
  auto& scenes = e->scenes();
  Probe* level = scenes.activeScene().FindComponent<Probe>();
  int clockUpdates = 0;
  scenes.activeScene().Find("clock")->GetComponent<Probe>()->onUpdate = [&] { ++clockUpdates; };
  level->onUpdate = [&scenes] { scenes.LoadScene(1); };
  e->Step();
  EXPECT_TRUE(load.failed());
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  EXPECT_EQ(clockUpdates, 1);  // the rest of the pass ran before the old scene went
  EXPECT_EQ(std::count(j.begin(), j.end(), "build2"), 1);
}

TEST(Scenes, ObjectsMadeInTheOutgoingSceneWhileTheNextIsBuiltGoWithIt) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  RegisterTwoScenes(*e, j);
  e->scenes().RegisterScene(3, [&](engine::Scene& s) {
    s.CreateObject("next").AddComponent<Probe>("next", &j);
    probe::Make(*e, "stray", &j);  // into the scene that is on its way out
  });
  e->scenes().LoadSceneImmediate(1);
  e->Step();
  j.clear();
  e->scenes().LoadScene(3);
  e->Step();
  EXPECT_EQ(e->scenes().activeSceneIndex(), 3);
  EXPECT_EQ(e->scenes().objectCount(), 1u);
  EXPECT_NE(std::find(j.begin(), j.end(), "stray.OnDestroy"), j.end());
  EXPECT_EQ(j.back(), "next.OnEnable");
  e->Step();
}

TEST(Scenes, ABackgroundLoadStartedWhileTheOldSceneIsTornDownRunsAfterTheSwap) {
  struct LoadsOnDestroy : engine::Component {
    void OnDestroy() override { engine().scenes().LoadSceneAsync(1); }
  };
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  RegisterTwoScenes(*e, j);
  e->scenes().LoadSceneImmediate(1);
  e->scenes().activeScene().CreateObject("leaving").AddComponent<LoadsOnDestroy>();
  engine::AsyncLoad first = e->scenes().LoadSceneAsync(2);
  e->Step();  // built
  e->Step();  // swapped in; the old scene's teardown asks for scene 1 again
  EXPECT_TRUE(first.isDone());
  EXPECT_FALSE(first.failed());
  EXPECT_EQ(e->scenes().activeSceneIndex(), 2);
  e->Step();
  e->Step();
  EXPECT_EQ(e->scenes().activeSceneIndex(), 1);
}

TEST(Scenes, ABuilderThatReplacesItsOwnBackgroundLoadLeavesNoStrayScene) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  RegisterTwoScenes(*e, j);
  engine::AsyncLoad second;
  e->scenes().RegisterScene(3, [&](engine::Scene& s) {
    s.CreateObject("hidden").AddComponent<Probe>("hidden", &j);
    second = e->scenes().LoadSceneAsync(2);
  });
  engine::AsyncLoad first = e->scenes().LoadSceneAsync(3);
  for (int i = 0; i < 4; ++i) e->Step();
  EXPECT_TRUE(first.failed());
  EXPECT_TRUE(second.isDone());
  EXPECT_EQ(e->scenes().activeSceneIndex(), 2);
  EXPECT_EQ(e->scenes().objectCount(), 1u);  // only scene 2's object is left
  e->Step();
}

TEST(Scenes, UnknownSceneIsRefusedAndReportedAsFailed) {
  auto e = Engine::Headless();
  e->scenes().LoadScene(7);
  auto load = e->scenes().LoadSceneAsync(7);
  e->Step();
  EXPECT_TRUE(load.failed());
  EXPECT_EQ(e->scenes().activeSceneIndex(), engine::SceneManager::kNoScene);
}

TEST(Scenes, BuilderWiresFieldsBeforeAwake) {
  struct Wired : engine::Component {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  auto e = Engine::Headless();
  e->scenes().RegisterScene(
      1, [](engine::Scene& s) { s.CreateObject("w").AddComponent<Wired>().value = 42; });
  e->scenes().LoadSceneImmediate(1);
  EXPECT_EQ(e->scenes().activeScene().FindComponent<Wired>()->seenInAwake, 42);
}

TEST(Scenes, EngineShutdownDestroysEverythingWithCallbacks) {
  Journal j;
  {
    auto e = Engine::Headless();
    probe::Make(*e, "a", &j);
    e->scenes().DontDestroyOnLoad(probe::Make(*e, "keep", &j));
    e->Step();
    j.clear();
  }
  EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy", "keep.OnDisable", "keep.OnDestroy"}));
  EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
