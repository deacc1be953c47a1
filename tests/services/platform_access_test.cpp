// The services reach the engine they were given, not whichever engine was made last, and
// let go of it when it goes.

#include "services/platform_access.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/io/settings_store.h"

namespace triptych {
namespace {

std::unique_ptr<engine::Engine> EngineWithStore(int coins) {
  auto e = engine::Engine::Headless();
  e->SetService<engine::SettingsStore>(engine::SettingsStore::OpenInMemory())
      .SetInt("coins", coins);
  return e;
}

// Writes through the services while its engine tears the scene down.
class SavesOnDestroy : public engine::Component {
 public:
  int* read = nullptr;
  engine::Engine** seen = nullptr;
  void OnDestroy() override {
    *read = platform_access::GetInt("coins", -1);
    *seen = platform_access::AttachedEngine();
  }
};

TEST(PlatformAccess, TheAttachedEngineIsUsedUntilAnotherIsAttachedOrItGoes) {
  auto first = EngineWithStore(10);
  platform_access::AttachEngine(*first);
  auto second = EngineWithStore(20);  // made later, but not given to the services
  EXPECT_EQ(platform_access::AttachedEngine(), first.get());
  EXPECT_EQ(platform_access::GetInt("coins", -1), 10);

  platform_access::AttachEngine(*second);
  platform_access::AttachEngine(*second);  // again: still attached
  EXPECT_EQ(platform_access::GetInt("coins", -1), 20);

  first.reset();  // an engine that is no longer attached leaves the attachment alone
  EXPECT_EQ(platform_access::AttachedEngine(), second.get());

  int read = 0;
  engine::Engine* seen = nullptr;
  auto& saver = second->scenes().activeScene().CreateObject("Saver").AddComponent<SavesOnDestroy>();
  saver.read = &read;
  saver.seen = &seen;
  engine::Engine* const going = second.get();
  second.reset();
  // Objects torn down with the engine still reach it; after it, nothing does.
  EXPECT_EQ(seen, going);
  EXPECT_EQ(read, 20);
  EXPECT_EQ(platform_access::AttachedEngine(), nullptr);
}

}  // namespace
}  // namespace triptych
