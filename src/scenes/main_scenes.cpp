// The game's scenes: scene 0 (start-up) brings up the services and the level files and
// moves on to scene 1; scene 1 (main) is the level screen with its header, board, tray,
// booster bar, the start window and the windows of a level's road, laid out on the
// 1080 x 1920 canvas.

#include <algorithm>
#include <memory>
#include <system_error>

#include "core/boosters/busters.h"
#include "core/game_manager.h"
#include "core/level_screen.h"
#include "core/loader.h"
#include "core/sprite_source.h"
#include "endless/endless_rewards.h"
#include "endless/endless_shower.h"
#include "painting/draw.h"
#include "painting/paint_complete.h"
#include "perks/premium_button.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "scenes/booster_bar.h"
#include "scenes/bot_control.h"
#include "scenes/dialogue_parts.h"
#include "scenes/endless_panel.h"
#include "scenes/endless_scene.h"
#include "scenes/fit_text.h"
#include "scenes/game_level_services.h"
#include "scenes/game_service_facts.h"
#include "scenes/home_view.h"
#include "scenes/localized_label.h"
#include "scenes/main_scene_links.h"
#include "scenes/main_windows.h"
#include "scenes/meta_screens.h"
#include "scenes/perk_window.h"
#include "scenes/startup_scene.h"
#include "scenes/tutorial_parts.h"
#include "scenes/ui_parts.h"
#include "scenes/unsaved_banner.h"
#include "screens/lower_button.h"
#include "screens/lower_buttons.h"
#include "screens/main_blocker.h"
#include "screens/ui_manager.h"
#include "services/localizer.h"
#include "services/localizing_text.h"
#include "services/music.h"
#include "services/notification_init.h"
#include "services/platform_access.h"
#include "services/services_startup.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// The stored level must be one of the level files, or the one after the last (all played,
// new levels awaited); anything else (0, a negative number, a damaged value) is mended.
void MendStoredLevel() {
  const std::string data = platform_access::DataFolder();
  if (data.empty()) return;
  const int shipped = Loader::LevelsCount(data);
  if (shipped > 0) platform_access::GetIntInRange("level", 1, 1, shipped + 1);
}

using ui::Localized;

struct Header {
  GameObject* root;
  engine::Text* title;
  GameObject* circles;
  GameObject* plates[3];
  engine::Button* pause;
};

Header BuildHeader(Scene& scene, engine::Transform* canvas) {
  Header h{};
  GameObject& root = scene.CreateObject("LevelHeader", canvas);
  h.root = &root;
  ui::Box(scene, &root.transform(), "Band", {540, 90}, {1080, 290}, ui::kHeader.WithAlpha(0.92f),
          56);
  engine::Image& pause = ui::Picture(scene, &root.transform(), "Pause", "ui/pause", {130, 130},
                                     {120, 120}, Color::Hex(0x7B61FF), 60);
  pause.raycastTarget = true;
  h.pause = &pause.gameObject().AddComponent<engine::Button>();
  h.title = &ui::Label(scene, &root.transform(), "", {540, 80}, {600, 90}, 60, Color::White(), 3);
  GameObject& circles = scene.CreateObject("Circles", &root.transform());
  circles.transform().localPosition = {540, 146};
  h.circles = &circles;
  const char* plates[] = {"ui/plate_easy", "ui/plate_middle", "ui/plate_hard"};
  const char* names[] = {"EASY", "MEDIUM", "HARD"};
  const Color colours[] = {Color::Hex(0x43B581), Color::Hex(0xF2994A), Color::Hex(0xEB5757)};
  for (int i = 0; i < 3; ++i) {
    engine::Image& plate = ui::Picture(scene, &root.transform(), names[i], plates[i], {540, 204},
                                       {200, 56}, colours[i], 28);
    Localized(ui::Label(scene, &plate.gameObject().transform(), "", {0, -2}, {190, 52}, 34),
              names[i]);
    plate.gameObject().SetActive(false);
    h.plates[i] = &plate.gameObject();
  }
  root.SetActive(false);
  return h;
}

void BuildMain(Scene& scene, const AppContext& context) {
  StartServices();
  ConnectServiceFacts();
  scene.CreateObject("NotificationInit").AddComponent<NotificationInit>();
  engine::Camera& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  camera.backgroundColor = Color::Hex(0xE9E2F5);
  LevelScreen::Options options;
  options.dev = context.dev;
  auto& screen = scene.CreateObject("Level").AddComponent<LevelScreen>(
      options, std::make_unique<GameLevelServices>());
  auto& busters = scene.CreateObject("Busters").AddComponent<Busters>();

  engine::Transform& canvas = ui::MakeCanvas(scene, "Canvas", 0);
  Header header = BuildHeader(scene, &canvas);
  const TutorialBackdrop lessons = BuildTutorialBackdrop(scene, &canvas);
  GameObject& bar = BuildBoosterBar(scene, &canvas, 1750, busters);
  bar.SetActive(false);
  engine::Image& blocker =
      ui::Box(scene, &canvas, "MainBlocker", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0));
  blocker.raycastTarget = true;
  blocker.gameObject().AddComponent<engine::InputBlocker>();
  blocker.gameObject().SetActive(false);
  scene.CreateObject("MainBlocker").AddComponent<MainBlocker>().blocker =
      blocker.gameObject().handle();

  // The tray's warning frame: four thin bars placed around the tray once the camera fits.
  GameObject& frame = scene.CreateObject("TrayFrame", &canvas);
  for (int i = 0; i < 4; ++i)
    ui::Box(scene, &frame.transform(), "Bar", {}, {}, Color::Hex(0xEB5757), 5);
  frame.SetActive(false);

  auto& manager = scene.CreateObject("UIManager").AddComponent<UIManager>();
  UIManager* m = &manager;
  MendStoredLevel();
  header.pause->onClick.Subscribe([m] {
    Music::Play("main_tap (2)");
    m->StartPause();
  });
  engine::Transform& start = ui::MakeCanvas(scene, "Start", 5);
  // The start window's own popups dim the perk button and the bar of sections (6) too.
  engine::Transform& startWindows = ui::MakeCanvas(scene, "StartWindows", 7);
  engine::Transform& windows = ui::MakeCanvas(scene, "Windows", 10);
  engine::Transform& top = ui::MakeCanvas(scene, "Top", 11);
  BuildStartScreen(scene, &start, &startWindows, manager, manager.preboosters);
  BuildResourceBars(scene, &start, &top, manager);
  BuildLevelWindows(scene, &windows, manager);
  BuildEscapeKey(scene, &windows, manager);
  BuildOverlays(scene, manager);

  // The endless icon of the start window (from level 22) opens the endless panel; a wave
  // reward's coins fly to the coin counter.
  EndlessShower& endless = BuildEndlessPanel(scene, &windows);
  if (auto* button = manager.EndlessIcon->GetComponent<engine::Button>()) {
    engine::Handle<EndlessShower> shower(&endless);
    button->onClick.Subscribe([shower] {
      if (auto* s = shower.get()) s->Open();
    });
  }
  if (EndlessRewards* rewards = endless.Handler) {
    if (auto* counter = manager.CoinsTarget.get()) rewards->coinTarget = &counter->transform();
    engine::Handle<UIManager> ui(m);
    rewards->flyCoins = [ui](engine::Vec2 from, engine::Vec2 to, int amount) {
      if (auto* u = ui.get()) u->StartRoutine(u->LerpCoinsRewards(from, to, amount));
    };
  }

  manager.levelScreen = engine::Handle<LevelScreen>(&screen);
  manager.busters = engine::Handle<Busters>(&busters);
  manager.bustersHandler = bar.handle();
  manager.levelHeader = header.root->handle();
  manager.circlesRoot = header.circles->handle();
  manager.EasyPlate = header.plates[0]->handle();
  manager.MiddlePlate = header.plates[1]->handle();
  manager.HardPlate = header.plates[2]->handle();
  manager.GameSettingsButton = header.pause->gameObject().handle();
  manager.TopHeaderLevel = engine::Handle<engine::Text>(header.title);
  manager.trayFrame = frame.handle();
  manager.circleEmpty = SpriteSource::Get(scene, "ui/stage_circle_empty");
  manager.circleDone = SpriteSource::Get(scene, "ui/stage_circle_done");
  BuildBotControl(scene, manager, context);

  // After the UIManager: it starts every screen with fresh lessons.
  BuildTutorialOverlay(scene, lessons, busters);

  auto& links = scene.CreateObject("Links").AddComponent<MainSceneLinks>();
  links.levelScreen = engine::Handle<LevelScreen>(&screen);
  links.busters = engine::Handle<Busters>(&busters);
  links.uiManager = engine::Handle<UIManager>(&manager);

  PremiumWindow& perks = BuildPremiumWindow(scene, &windows);
  if (context.screen == "perks") OpenPremiumWindowAtStart(scene, perks);
  // The perk button on the home view, across from the endless icon.
  if (engine::GameObject* home = manager.StartWindow.get()) {
    PremiumButton& perkButton = BuildPremiumButton(scene, &home->transform(), 120, 1030, perks);
    manager.premiumButton = perkButton.gameObject().handle();
  }

  // The bar of sections: above the section screens, below their popups.
  engine::Transform& sections = ui::MakeCanvas(scene, "Sections", 6);
  engine::Handle<LevelScreen> board(&screen);
  const MetaScreens screens =
      BuildMetaScreens(scene, context.screen == "perks" ? std::string() : context.screen, [board] {
        if (LevelScreen* s = board.get(); s != nullptr && s->Loaded())
          s->Board().gameManager.Reinit();
      });
  LowerButtons& sectionBar = BuildNavigationBar(scene, &sections, manager, screens);
  // A style that opens sends the row's faces to the bar's styles button.
  if (screens.draw != nullptr && screens.draw->paintComplete != nullptr)
    if (LowerButton* styles = sectionBar.Button(CurrentSection::CUSTOMISE))
      screens.draw->paintComplete->customisePos = styles->gameObject().handle();
  BuildUnsavedBanner(scene);
  BuildDialoguePanel(scene);
}

}  // namespace

void RegisterScenes(engine::Engine& engine, const AppContext& context) {
  platform_access::AttachEngine(engine);  // the services' settings, sound, clock and routines
  engine.SetCanvasSize(context.canvas);
  engine.scenes().RegisterScene(0, [context](Scene& scene) { BuildStartup(scene, context); });
  engine.scenes().RegisterScene(1, [context](Scene& scene) { BuildMain(scene, context); });
  engine.scenes().RegisterScene(2, [context](Scene& scene) { BuildEndless(scene, context); });
}

}  // namespace triptych
