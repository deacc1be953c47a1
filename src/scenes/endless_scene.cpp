// Scene 2: the endless board under a header with the counters, pause, settings and double
// speed; the red line near the bottom; the start button, the lesson's hint and pointer
// layer; the settings panel and the lose window. Canvas pixels are 1080 x 1920, y down;
// the camera shows 100 pixels per world unit.

#include "scenes/endless_scene.h"

#include <string>
#include <vector>

#include "core/sprite_source.h"
#include "endless/click_detecter.h"
#include "endless/coins_lerper.h"
#include "endless/endless_effect.h"
#include "endless/endless_lose.h"
#include "endless/endless_ui.h"
#include "endless/main_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "scenes/game_service_facts.h"
#include "scenes/localized_label.h"
#include "scenes/rewarded_ad_scene.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_parts.h"
#include "screens/endless_escape_key.h"
#include "services/music.h"
#include "services/services_startup.h"
#include "tutorials/endless_tutoriual.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

// Links the two coordinate systems: the canvas in pixels and the world in units. The camera size,
// the red line and WorldY depend on it, so they stay aligned if it changes.
constexpr float kPixelsPerUnit = 100;
constexpr float kTopBorder = 330;  // canvas y where the rows come out from under the header
constexpr float kRedLine = 1700;   // canvas y of the losing line
constexpr float kSide = 60;        // the board keeps inside the safe area
constexpr Color kPurple = Color::Hex(0x7B61FF);

// One face per number, shape and colour both different.
const std::vector<std::string>& FaceSprites() {
  // Built on the first call and then reused, so the returned reference stays valid until the
  // program ends. The position in the list pairs a face with its number, so entries must not be
  // reordered.
  static const std::vector<std::string> faces = {
      "faces_default/GREEN_0",  "faces_default/PURPLE_1",  "faces_default/BLUE_2",
      "faces_default/ORANGE_3", "faces_default/YELLOW_4",  "faces_default/RED_5",
      "faces_default/PINK_6",   "faces_default/COLORFUL_7"};
  return faces;
}

// Converts a canvas height to a world height. The canvas counts down from its top and the world
// counts up from its centre, hence the flipped sign: 0 gives 9.6, 960 gives 0 and 1700 gives -7.4.
float WorldY(float canvasY) { return (960 - canvasY) / kPixelsPerUnit; }

// Makes an object with a position and nothing to draw, for code that needs a place on the canvas.
Transform& Marker(Scene& scene, Transform* canvas, const char* name, Vec2 at) {
  GameObject& g = scene.CreateObject(name, canvas);
  g.transform().localPosition = at;
  return g.transform();
}

engine::Button& RoundButton(Scene& scene, Transform* parent, const char* name, const char* sprite,
                            Vec2 at) {
  engine::Image& image = ui::Picture(scene, parent, name, sprite, at, {120, 120}, kPurple, 60);
  // Set before the button is added, since the image is what catches the tap.
  image.raycastTarget = true;
  return image.gameObject().AddComponent<engine::Button>();
}

// Parts of the header that are connected later, when the game objects they act on exist. The
// pointers do not own anything; the scene does.
struct Counters {
  engine::Text* points;
  engine::Text* waves;
  engine::Image* pause;
  engine::Button* pauseButton;
  engine::Button* settings;
  engine::Button* speedUp;
  engine::Button* speedDown;
};

Counters BuildHeader(Scene& scene, Transform* canvas) {
  Counters c{};
  // Centred at 145 with a height of 370, the band reaches from -40 to 330. Its lower edge is
  // therefore at kTopBorder, and its upper 40 pixels lie above the screen.
  engine::Image& band = ui::Box(scene, canvas, "Header", {540, 145}, {1080, 370}, ui::kHeader, 48);
  band.raycastTarget = true;  // rows still under the header cannot be chosen
  Transform* h = &band.gameObject().transform();
  c.pauseButton = &RoundButton(scene, h, "Pause", "ui/pause", {-440, -5});
  // The image is kept beside the button because the pause and play pictures are swapped on it.
  c.pause = c.pauseButton->gameObject().GetComponent<engine::Image>();
  c.settings = &RoundButton(scene, h, "Settings", "endless/gear", {-300, -5});
  c.speedUp = &RoundButton(scene, h, "SpeedUp", "endless/speed_up", {435, -5});
  // Shares its place with the speed-up button, so one of the two is shown at a time. It is hidden
  // first, as a run begins at normal speed.
  c.speedDown = &RoundButton(scene, h, "SpeedDown", "endless/speed_down", {435, -5});
  c.speedDown->gameObject().SetActive(false);
  // Two counters in insets: points and waves.
  const float xs[] = {-60, 190};
  const char* labels[] = {"Score", "Wave"};
  // Points at the two fields of the result, so the loop below can fill them by index. The order
  // has to follow that of the labels.
  engine::Text** values[] = {&c.points, &c.waves};
  for (int i = 0; i < 2; ++i) {
    engine::Image& inset =
        ui::Box(scene, h, labels[i], {xs[i], 0}, {220, 170}, Color::Hex(0x4F3590), 32);
    Transform* t = &inset.gameObject().transform();
    ui::Caption(scene, t, labels[i], {0, -48}, {200, 50}, 38, Color::Hex(0xE6DDF7), 0);
    *values[i] = &ui::OneLine(ui::Label(scene, t, "0", {0, 22}, {210, 90}, 72));
  }
  // A thin light edge where the rows come out.
  ui::Box(scene, canvas, "HeaderEdge", {540, kTopBorder - 4}, {1080, 8}, Color::Hex(0x4F3590));
  return c;
}

// Both shapes are world sprites, not canvas images, so the cards can pass between them: the shade
// lies behind at order -10 and the line in front at order 50.
void BuildRedLine(Scene& scene) {
  GameObject& zone = scene.CreateObject("DangerZone");
  // The middle between the line and the bottom of the screen, canvas y 1810, which is -8.5 in the
  // world. With a height of 2.2 the shade's top edge meets the line at -7.4.
  zone.transform().SetPosition({0, WorldY((kRedLine + 1920) / 2)});
  auto& shade = zone.AddComponent<engine::SpriteRenderer>();
  shade.size = {10.8f, (1920 - kRedLine) / kPixelsPerUnit};
  shade.color = ui::kRed.WithAlpha(0.14f);
  shade.sortingOrder = -10;
  // The controller finds this object by its name while the scene is built, so a new name has to be
  // changed there too.
  GameObject& line = scene.CreateObject("RedLine");
  line.transform().SetPosition({0, WorldY(kRedLine)});
  auto& bar = line.AddComponent<engine::SpriteRenderer>();
  bar.size = {10.8f, 0.08f};
  bar.color = ui::kRed;
  bar.sortingOrder = 50;
}

// The settings panel: music, sounds, vibration and language as on the main screen, the
// support and privacy pages, and back to the run.
GameObject& BuildSettings(Scene& scene, Transform* windows, EndlessUI* ui) {
  // The panel's height is needed before the rows are made, so it is worked out in advance from the
  // pieces stacked in it.
  constexpr float kTop = 150;     // the first row's centre below the panel's top edge
  constexpr float kBottom = 130;  // Resume's centre above the bottom edge
  // An estimate of what the controls will take up. It has to agree with controls.height: Resume is
  // placed by the real height, and it sits exactly kBottom above the lower edge if the two are
  // equal.
  const float rows = ui::kSettingsRow * 3.9f;
  // From the top down: the space to the first row, the rows, 280 from there to the centre of
  // Resume, and the space under it.
  const float height = kTop + rows + 280 + kBottom;
  engine::Image& dim =
      ui::Box(scene, windows, "SettingsHandler", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
  dim.raycastTarget = true;
  dim.gameObject().AddComponent<engine::InputBlocker>();
  engine::Image& panel = ui::Picture(scene, &dim.gameObject().transform(), "Settings", "ui/panel",
                                     {0, 0}, {940, height}, Color::White(), 48);
  Transform* p = &panel.gameObject().transform();
  engine::Image& ribbon = ui::Picture(scene, p, "Ribbon", "ui/ribbon", {0, -height / 2 + 10},
                                      {700, 150}, ui::kHeader, 40);
  ui::Caption(scene, &ribbon.gameObject().transform(), "Settings", {0, -8}, {560, 110}, 72);
  // Positions in the panel count from its centre, so the top edge is at minus half the height.
  const float top = -height / 2 + kTop;
  const ui::SettingsControls controls = ui::BuildSettingsControls(scene, p, top, false);
  // Placed by the height that the controls report, so the links move down if the rows grow; they
  // come 125 below, and Resume 280 below.
  ui::BuildSettingsLinks(
      scene, p, top + controls.height + 125, [ui] { ui->OpenSupport(); },
      [ui] { ui->OpenPrivacy(); });
  GameObject& resume =
      ui::TextButton(scene, p, "Resume", "ui/button_green", " ", {0, top + controls.height + 280},
                     {600, 140}, [ui] { ui->CloseSettings(); });
  ui::Localized(ui::OneLine(*resume.GetComponentInChildren<engine::Text>()), "Resume");
  engine::Image& close =
      ui::Picture(scene, p, "Close", "ui/close", {420, -height / 2 + 30}, {110, 110}, ui::kRed, 55);
  close.raycastTarget = true;
  close.gameObject().AddComponent<engine::Button>().onClick.Subscribe(
      [ui] { ui->CloseSettings(); });
  // The handler is the whole dimmed layer and Settings is the panel inside it, so the layer can be
  // switched while the panel alone is animated.
  ui->SettingsHandler = &dim.gameObject();
  ui->Settings = p;
  dim.gameObject().SetActive(false);
  return dim.gameObject();
}

// A line of the lose window: a name at the left, its value at the right.
engine::Text& ResultLine(Scene& scene, Transform* inset, const std::string& code, float y) {
  // The name's box starts at -340 and the value's ends at 330. With their opposite alignments,
  // both stay at the edges of the 780-pixel inset however long they are.
  engine::Text& name = ui::Caption(scene, inset, code, {-150, y}, {380, 80}, 48, ui::kInk, 0);
  name.alignment = engine::TextAlignment::MiddleLeft;
  engine::Text& value =
      ui::OneLine(ui::Label(scene, inset, "0", {200, y}, {260, 90}, 64, ui::kInk, 0));
  value.alignment = engine::TextAlignment::MiddleRight;
  return value;
}

// Builds the window and gives its parts to two owners: the lose component gets the result texts
// and the badge, and the UI gets the window, the balance, the ad button and the place where the
// coins start.
void BuildLoseWindow(Scene& scene, Transform* windows, EndlessUI* ui) {
  engine::Image& dim =
      ui::Box(scene, windows, "LoseWindow", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
  dim.raycastTarget = true;
  GameObject& root = dim.gameObject();
  root.AddComponent<engine::InputBlocker>();
  auto& lose = root.AddComponent<EndlessLose>();
  engine::Image& panel = ui::Picture(scene, &root.transform(), "Panel", "ui/panel", {0, -20},
                                     {900, 920}, Color::White(), 48);
  Transform* p = &panel.gameObject().transform();
  engine::Image& ribbon =
      ui::Picture(scene, p, "Ribbon", "ui/ribbon", {0, -450}, {740, 150}, ui::kHeader, 40);
  ui::Caption(scene, &ribbon.gameObject().transform(), "Game over", {0, -8}, {600, 110}, 72);
  // The coin balance, where the run's coins fly to.
  engine::Image& coinIcon =
      ui::Picture(scene, p, "CoinIcon", "ui/coin", {-60, -310}, {70, 70}, Color::Hex(0xF2C94C), 35);
  // Left-aligned beside the icon, so the number grows to the right, away from it. The UI and the
  // coin animation both hold this same text.
  engine::Text& balance =
      ui::OneLine(ui::Label(scene, p, "0", {95, -310}, {220, 70}, 52, ui::kInk, 0));
  balance.alignment = engine::TextAlignment::MiddleLeft;
  engine::Image& inset =
      ui::Picture(scene, p, "Inset", "ui/panel_inset", {0, -90}, {780, 300}, ui::kInset, 32);
  Transform* in = &inset.gameObject().transform();
  lose.scoreText = &ResultLine(scene, in, "Score", -70);
  lose.wavesText = &ResultLine(scene, in, "Waves", 70);
  // The run's pay.
  ui::Picture(scene, p, "GoldIcon", "ui/coin", {-70, 145}, {100, 100}, Color::Hex(0xF2C94C), 50);
  // The amount is a starting text; the real one is written through goldText.
  engine::Text& gold =
      ui::OneLine(ui::Label(scene, p, "+1", {75, 145}, {200, 100}, 72, ui::kInk, 0));
  gold.alignment = engine::TextAlignment::MiddleLeft;
  lose.goldText = &gold;
  GameObject& collect = ui::TextButton(scene, p, "Collect", "ui/button_green", " ", {0, 315},
                                       {560, 150}, [ui] { ui->Exit(); });
  ui::Localized(ui::OneLine(*collect.GetComponentInChildren<engine::Text>()), "Collect");
  // Below the panel, on the dim background: the second, optional way out.
  GameObject& ad = ui::TextButton(scene, p, "CollectWithAd", "ui/button_purple", " ", {0, 580},
                                  {560, 130}, [ui] { ui->ExitWithAd(); });
  ui::Localized(ui::OneLine(*ad.GetComponentInChildren<engine::Text>()), "Watch an ad: coins x2");
  // Hidden at first; the UI gets it as adButton and can show it. Collect alone is always enough to
  // leave the window.
  ad.SetActive(false);
  // The record badge, tilted over the panel's corner.
  engine::Image& badge =
      ui::Box(scene, p, "NewRecord", {300, -350}, {320, 100}, Color::Hex(0xF2C94C), 50);
  // The caption is a child of the badge and turns with it.
  badge.gameObject().transform().localRotation = 12;
  ui::Caption(scene, &badge.gameObject().transform(), "New record!", {0, -4}, {290, 80}, 46,
              Color::White(), 3);
  lose.mainWindow = p;
  lose.newRecord = &badge.gameObject();
  ui->loseWindow = &lose;
  ui->coinsText = &balance;
  // Coins set out from the amount earned and fly to the icon beside the balance.
  ui->CoinsStart = &gold.gameObject().transform();
  ui->adButton = &ad;
  root.SetActive(false);

  // The coins a run pays, above the lose window.
  Transform& flights = ui::MakeCanvas(scene, "Flights", 11);
  // Lives on a canvas of its own, outside the lose window, so it is not hidden along with the
  // window. Order 11 puts the flying coins above the windows at order 10.
  auto& lerper = flights.gameObject().AddComponent<CoinsLerper>();
  lerper.CoinsText = &balance;
  lerper.CoinsTarget = &coinIcon.gameObject().transform();
  lerper.Coin = SpriteSource::Get(scene, "ui/coin");
  lerper.Splash = SpriteSource::Get(scene, "ui/vanish_spark");
  // Two holders keep coins and splashes apart. The splash holder is made second, so splashes are
  // drawn over the coins.
  lerper.CoinsLerpingHandler = &scene.CreateObject("CoinsLerpingHandler", &flights).transform();
  lerper.SplashHandler = &scene.CreateObject("SplashHandler", &flights).transform();
}

}  // namespace

// Builds the scene in three steps: the world with its camera and red line, then the canvases from
// back to front, then the wiring. The UI, the tutorial and the controller point at one another, so
// they are all created before those links are set. Buttons made early get their handlers at the
// very end.
void BuildEndless(Scene& scene, const AppContext& context) {
  // Services come before the rest, since the saved records are read further down while the scene
  // is still being built.
  StartServices();
  ConnectServiceFacts();
  engine::Camera& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  // The size is half of the visible height: 960 pixels make 9.6 units, so the world view is 19.2
  // units tall and matches the canvas.
  camera.orthographicSize = 1920 / 2 / kPixelsPerUnit;
  camera.backgroundColor = Color::Hex(0xE9E2F5);
  scene.CreateObject("ClickDetecter").AddComponent<ClickDetecter>();
  BuildRedLine(scene);

  // Parent of the cards, kept in the world and not under a canvas.
  GameObject& handler = scene.CreateObject("CardsHandler");
  auto& effects = scene.CreateObject("Effects").AddComponent<EndlessEffect>();

  Transform& canvas = ui::MakeCanvas(scene, "Canvas", 0);
  Counters header = BuildHeader(scene, &canvas);
  Transform& top = Marker(scene, &canvas, "TopBorder", {540, kTopBorder});
  // The left and right markers stand at x 60 and 1020, which leaves the board 960 pixels between
  // them. Like the top marker they are canvas positions, not world ones.
  Transform& left = Marker(scene, &canvas, "LeftConstraint", {kSide, kTopBorder});
  Transform& right = Marker(scene, &canvas, "RightConstraint", {1080 - kSide, kTopBorder});

  // The records under the red line.
  engine::Text& best = ui::Label(scene, &canvas, "", {540, 1810}, {960, 80}, 42, ui::kInk, 0);
  // The records are read once, at build time, so a better result later in the run does not change
  // this line by itself.
  ui::Localized(ui::OneLine(best), "Best: {0} points, {1} waves",
                {std::to_string(MainController::PointsRecord()),
                 std::to_string(MainController::WavesRecord())});

  // The handler is empty for now, because the controller it has to start does not exist yet.
  GameObject& start = ui::TextButton(scene, &canvas, "StartButton", "ui/button_green", " ",
                                     {540, 1040}, {560, 170}, [] {});
  ui::Localized(ui::OneLine(*start.GetComponentInChildren<engine::Text>()), "Start");
  // Before the run: what the mode is and its one rule, over the empty board (gone with the
  // button once the run starts).
  ui::Caption(scene, &start.transform(), "Endless mode", {0, -320}, {900, 110}, 80, ui::kHeader, 0);
  // Like the caption above it, this is a child of the start button, so hiding the button removes
  // both.
  ui::Localized(ui::Label(scene, &start.transform(), "", {0, -185}, {860, 130}, 44, ui::kInk, 0),
                "Choose three tiles with the same number");

  // The lesson: its hint panel over the empty middle of the board, pointers above all.
  engine::Image& hint =
      ui::Picture(scene, &canvas, "Hint", "ui/panel", {540, 1180}, {920, 240}, Color::White(), 48);
  engine::Text& hintText =
      ui::Label(scene, &hint.gameObject().transform(), "", {0, 0}, {840, 200}, 48, ui::kInk, 0);
  // Hidden until the lesson needs it. The tutorial is given the text, whose parent is this panel.
  hint.gameObject().SetActive(false);
  // Order 5 lies above the board's canvas at 0 and below the windows at 10, so pointers do not
  // cover an open window.
  Transform& tutorialUI = ui::MakeCanvas(scene, "TutorialUI", 5);

  Transform& windows = ui::MakeCanvas(scene, "Windows", 10);
  GameObject& uiObject = scene.CreateObject("EndlessUI");
  // The UI component is created before the two windows because their builders store parts in it
  // and connect their buttons to it.
  auto& endlessUi = uiObject.AddComponent<EndlessUI>();
  BuildSettings(scene, &windows, &endlessUi);
  BuildLoseWindow(scene, &windows, &endlessUi);
  BuildRewardedAd(scene);
  scene.CreateObject("EscapeKey").AddComponent<EndlessEscapeKey>().ui = &endlessUi;

  auto& tutorial = scene.CreateObject("EndlessTutoriual").AddComponent<EndlessTutoriual>();
  GameObject& controllerObject = scene.CreateObject("MainController");
  auto& controller = controllerObject.AddComponent<MainController>();
  controller.cardsHandler = &handler.transform();
  // The initer is a member of the controller, and it gets its faces before a run can start.
  controller.initer.sprites = FaceSprites();
  controller.effecter = &effects;
  // Without lessons the controller gets null here and the tutorial is also disabled below, so both
  // sides agree that there is none.
  controller.tutoriual = context.lessons ? &tutorial : nullptr;
  controller.uiManager = &endlessUi;
  controller.topBorder = &top;
  controller.LeftConstraint = &left;
  controller.RightConstraint = &right;
  // Needs BuildRedLine to have run; the object is looked up by name and used without a test.
  controller.RedLine = &scene.Find("RedLine")->transform();
  // With this flag the run is meant to begin without a tap on the start button.
  controller.startAtOnce = context.endless;

  tutorial.SetEnabled(context.lessons);
  tutorial.controller = &controller;
  // Points into the controller, so the tutorial must not use it after the controller is gone.
  tutorial.initer = &controller.initer;
  tutorial.tutorialUI = &tutorialUI;
  tutorial.text = &hintText;

  endlessUi.uiCanvas = &canvas;
  endlessUi.controller = &controller;
  endlessUi.PointsText = header.points;
  endlessUi.WavesText = header.waves;
  endlessUi.StartButton = &start;
  endlessUi.SpeedUpButton = &header.speedUp->gameObject();
  endlessUi.SpeedDownButton = &header.speedDown->gameObject();
  endlessUi.pauseButton = header.pause;
  // The two pictures that take turns on the pause button's image, depending on whether the run is
  // stopped.
  endlessUi.pause = SpriteSource::Get(scene, "ui/pause");
  endlessUi.unpause = SpriteSource::Get(scene, "endless/play");

  MainController* c = &controller;
  EndlessUI* u = &endlessUi;
  // The controller now exists, so the start button gets its action. The header's buttons are
  // connected here too and do nothing before this point.
  start.GetComponent<engine::Button>()->onClick.Subscribe([c] { c->StartGame(); });
  header.pauseButton->onClick.Subscribe([u] { u->Pause(); });
  header.settings->onClick.Subscribe([u] { u->OpenSettings(); });
  header.speedUp->onClick.Subscribe([u] { u->SpeedUp(); });
  header.speedDown->onClick.Subscribe([u] { u->SpeedDown(); });
}

}  // namespace triptych
