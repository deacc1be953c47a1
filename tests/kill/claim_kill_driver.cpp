// Plays and claims levels on a real settings file until it is killed, and checks afterwards
// that every won level was paid exactly once.
//
//   claim_kill_driver DIR --setup   a fresh player folder with small level files
//   claim_kill_driver DIR           plays for ever: win, wait a random moment, claim, ...
//   claim_kill_driver DIR --check   completes an owed claim as the next start would, then
//                                   prints "ok|FAIL level coins paints owed" and exits 0|1

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/card.h"
#include "core/game_manager.h"
#include "core/level_screen.h"
#include "core/loader.h"
#include "core/tile_view.h"
#include "economy/level_reward.h"
#include "economy/pending_claim.h"
#include "economy/resources_manager.h"
#include "formats/format.h"
#include "perks/premium_controller.h"
#include "platform/backend/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/io/settings_store.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "scenes/app_context.h"
#include "screens/chest_reward_window.h"
#include "screens/ui_manager.h"
#include "services/platform_access.h"

namespace fs = std::filesystem;
using namespace triptych;

namespace {

constexpr int kLevels = 120;

void Setup(const fs::path& dir) {
  fs::create_directories(dir / "Data");
  FullInfo stage;
  stage.cardsType = 2;
  stage.map = {7, 2, 6};
  for (int i = 0; i < 3; ++i) {
    CardInfo c;
    c.Xpos = 2 * i;
    c.cardColor = {CardColor::GREEN};
    c.colorNum = {0};
    stage.cards.push_back(c);
  }
  ExportInfo level;
  level.FinalInfos.push_back({{stage}, 0});
  const auto bytes = Format::ToByteArray(level);
  for (int n = 1; n <= kLevels; ++n) {
    std::ofstream out(Loader::LevelPath(dir.string(), n), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
}

// What a player who started at level 1 must hold at `level`, all claims paid.
int Check(const fs::path& dir) {
  auto store = engine::SettingsStore::Open((dir / engine::SettingsStore::kFileName).string());
  platform_access::UseBackends({store.get()});
  const int owed = PendingClaim::Pending();
  PendingClaim::Complete();
  auto& r = ResourcesManager::Instance();
  const int level = platform_access::GetInt("level", 1);
  int coins = 0;
  for (int l = 1; l < level; ++l) coins += LevelReward::GetReward(l).Coins;
  // The day's perk coins, paid in one batch with the mark of when the next are due (a run
  // that crosses 06:00 would be paid twice: the runs last a minute or two).
  if (platform_access::GetInt("PremiumGoldDue", 0) > 0) coins += PremiumController::DAILY_GOLD;
  const int chestPaints = platform_access::GetInt("four_level_chest_taken", 0) == 1 ? 5 : 0;
  const int chestBoosters = platform_access::GetInt("nine_level_chest_taken", 0) == 1 ? 1 : 0;
  const bool ok = r.Coins() == coins && r.PaintsAmount() == level - 1 + chestPaints &&
                  r.ReleaseAmount() == (level > 5 ? 1 : 0) + chestBoosters &&
                  r.ReleaseLastAmount() == (level > 7 ? 1 : 0) + chestBoosters &&
                  r.RefreshAmount() == (level > 9 ? 1 : 0) + chestBoosters;
  std::printf("%s %d %d %d %d\n", ok ? "ok" : "FAIL", level, r.Coins(), r.PaintsAmount(), owed);
  if (!ok) std::printf("expected coins %d paints %d\n", coins, level - 1 + chestPaints);
  platform_access::UseBackends({});
  return ok ? 0 : 1;
}

int Play(const fs::path& dir) {
  engine::log::SetQuiet(true);
  auto game = engine::Engine::Headless();
  engine::PlatformOptions options;
  options.assetsDir = TRIPTYCH_ASSETS;
  engine::AttachPlatformServices(*game, options);
  game->SetService<engine::SettingsStore>(
      engine::SettingsStore::Open((dir / engine::SettingsStore::kFileName).string()));
  game->SetService<engine::Files>(std::make_unique<engine::Files>(dir, TRIPTYCH_ASSETS));
  AppContext context;
  context.assetsDir = TRIPTYCH_ASSETS;
  context.headless = true;
  RegisterScenes(*game, context);
  game->scenes().LoadSceneImmediate(0);
  std::mt19937 random(static_cast<unsigned>(::getpid()));
  int claimIn = -1;
  for (;;) {
    game->Step();
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr || ui->loading()) continue;
    LevelScreen* screen = ui->levelScreen.get();
    if (screen == nullptr || !screen->Loaded()) continue;
    if (GameManager::Level() > kLevels) return 0;  // the end of the road
    if (ResourcesManager::Instance().Hearts() <= 0) ResourcesManager::Instance().SetHearts(5);
    if (ui->settingsBehavour && !ui->started) {
      ChestRewardWindow* chest = ui->chestWindow.get();
      if (chest != nullptr && chest->visible() && !chest->claimed) chest->Claim();
      if (ui->chestsChecked()) ui->StartGame();
      continue;
    }
    if (ui->IsOpen(ui->WinImage)) {
      if (claimIn < 0) claimIn = static_cast<int>(random() % 120);
      if (claimIn-- == 0) ui->ClaimRewards(false);
      continue;
    }
    claimIn = -1;
    if (GameManager::GameState != State::Playing || !screen->Board().gameManager.InputEnabled())
      continue;
    for (Card* c : screen->Board().gameManager.Cards) {
      if (c->Hidden || !c->Active) continue;
      auto* view = static_cast<TileView&>(c->View()).Object();
      game->service<engine::Input>()->Tap(
          screen->MainCamera()->WorldToScreenPoint(view->transform().position()));
      for (int i = 0; i < 20; ++i) game->Step();
      break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: claim_kill_driver DIR [--setup|--check]\n");
    return 2;
  }
  const fs::path dir = argv[1];
  const std::string mode = argc > 2 ? argv[2] : "";
  if (mode == "--setup") {
    Setup(dir);
    return 0;
  }
  if (mode == "--check") return Check(dir);
  return Play(dir);
}
