// The start window, the resource bars and the overlays above the windows.

#include "core/boosters/preboosters.h"
#include "core/sprite_source.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/home_view.h"
#include "scenes/main_windows.h"
#include "scenes/rewarded_ad_scene.h"
#include "scenes/ui_parts.h"
#include "scenes/window_parts.h"
#include "screens/chest_reward_window.h"
#include "screens/level_difficulty_controller.h"
#include "screens/level_difficulty_level.h"
#include "screens/level_reward1.h"
#include "screens/ui_manager.h"
#include "services/music.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// An empty holder without an image: it draws nothing and catches no taps, but its children move,
// show and hide with it. At the default position, children of a group on a canvas keep plain
// canvas coordinates, which Dim and the start window's parts rely on.
GameObject& Group(Scene& scene, engine::Transform* parent, const char* name, Vec2 at = {0, 0}) {
  GameObject& g = scene.CreateObject(name, parent);
  g.transform().localPosition = at;
  return g;
}

// Turns a picture into a button. Tap catching is switched on here, so callers need not remember
// it, and the callback is moved into the button, so its captures must live as long as the button
// does.
engine::Button& Tappable(engine::Image& image, std::function<void()> onClick) {
  image.raycastTarget = true;
  auto& button = image.gameObject().AddComponent<engine::Button>();
  button.onClick.Subscribe(std::move(onClick));
  return button;
}

// A full-screen dim that swallows taps.
engine::Image& Dim(Scene& scene, engine::Transform* parent, const char* name, float alpha) {
  engine::Image& dim =
      ui::Box(scene, parent, name, {540, 960}, {1080, 1920}, Color(0, 0, 0, alpha));
  dim.raycastTarget = true;
  dim.gameObject().AddComponent<engine::InputBlocker>();
  return dim;
}

// One pill of a resource bar: an icon at its left, the amount beside it.
engine::Text& Pill(Scene& scene, engine::Transform* parent, const char* name, const char* sprite,
                   float x, float width, engine::Transform** icon) {
  engine::Image& pill =
      ui::Box(scene, parent, name, {x, 0}, {width, 92}, ui::kHeader.WithAlpha(0.9f), 46);
  // The icon's centre is 40 px in from the pill's left end and the icon is 96 px wide, so it
  // sticks out by 8 px. With a width of 240 the centre is at x = -80 and the right edge at -32.
  engine::Image& picture = ui::Picture(scene, &pill.gameObject().transform(), "Icon", sprite,
                                       {-width / 2 + 40, 0}, {96, 96}, Color::Hex(0xF2C94C), 48);
  // Callers that need the icon as a landing point for flights pass an address, which is filled
  // before the return; the others pass null.
  if (icon != nullptr) *icon = &picture.gameObject().transform();
  // The text box grows with the pill but keeps its margins: it begins 2 px after the icon and ends
  // 30 px before the right end. For a width of 240 it runs from x = -30 to 90.
  engine::Text& amount = ui::OneLine(
      ui::Label(scene, &pill.gameObject().transform(), "0", {30, -2}, {width - 120, 80}, 46));
  return ui::Fitted(amount);
}

// The difficulty window's panel of one difficulty.
LevelDifficultyLevel& DifficultyPanel(Scene& scene, engine::Transform* parent, const char* name,
                                      const char* plateSprite, const char* plateCode,
                                      Color plateColour, const char* buttonSprite, UIManager* m,
                                      LevelDifficultyController* controller) {
  ui::Window w = ui::BuildWindow(scene, parent, name, "", {880, 900}, 20);
  // Switched on while it is filled and off again at the end of the function. The panels are hidden
  // one by one, besides the window that holds them, so showing the window alone gives only the dim
  // until one panel is switched on too.
  w.root->SetActive(true);
  auto& level = w.root->AddComponent<LevelDifficultyLevel>();
  level.HeaderText = engine::Handle<engine::Text>(w.title);
  // The controller's address is kept in the handler, so the controller must exist before its
  // panels and live as long as they do. BuildStartScreen adds it to the parent of all three
  // panels.
  ui::CloseCross(scene, w, [controller] { controller->Close(); });
  // The emblem: a star in its shine over the difficulty plate.
  GameObject& emblem = Group(scene, w.panel, "Emblem", {0, -200});
  // The colour is passed to Picture and then assigned to the image as well, so the shine has the
  // plate's tint at 0.55 alpha whatever Picture did with its argument.
  ui::Picture(scene, &emblem.transform(), "Shine", "ui/shine", {0, 0}, {360, 360},
              plateColour.WithAlpha(0.5f), 180)
      .color = plateColour.WithAlpha(0.55f);
  ui::Picture(scene, &emblem.transform(), "Star", "ui/star", {0, -10}, {190, 190},
              Color::Hex(0xFFD36E), 95);
  // The handle is to the group and not to the star, so the star and its shine are reached as one
  // object.
  level.animation = emblem.handle();
  engine::Image& plate =
      ui::Picture(scene, w.panel, "Plate", plateSprite, {0, -40}, {300, 84}, plateColour, 40);
  ui::Localized(
      ui::OneLine(ui::Label(scene, &plate.gameObject().transform(), "", {0, -3}, {280, 70}, 44)),
      plateCode);
  ui::Body(scene, w.panel, "Reward", {0, 60}, {700, 60}, 42);
  const char* sprites[] = {"ui/coin", "ui/paint"};
  // Item 0 is the coins at the left and item 1 the paints at the right. Boxes 220 px wide centred
  // at -130 and 130 leave 40 px between them.
  for (int i = 0; i < 2; ++i) {
    GameObject& item =
        Group(scene, w.panel, i == 0 ? "Coins" : "Paints", {i == 0 ? -130.0f : 130.0f, 170});
    ui::Box(scene, &item.transform(), "Back", {0, 0}, {220, 130}, ui::kInset, 32);
    engine::Image& icon = ui::Picture(scene, &item.transform(), "Icon", sprites[i], {-50, 0},
                                      {100, 100}, Color::Hex(0xF2C94C), 50);
    engine::Text& amount = ui::Fitted(ui::OneLine(
        ui::Label(scene, &item.transform(), "0", {50, -2}, {100, 80}, 56, ui::kInk, 0)));
    auto& line = item.AddComponent<LevelReward1>();
    // Both lines get all five sprites and not just their own, so either icon can be changed to
    // another kind of reward later. The field `return_` has its underscore because `return` is a
    // C++ keyword.
    line.coins = SpriteSource::Get(scene, "ui/coin");
    line.paints = SpriteSource::Get(scene, "ui/paint");
    line.release = SpriteSource::Get(scene, "ui/icon_release");
    line.return_ = SpriteSource::Get(scene, "ui/icon_return");
    line.refresh = SpriteSource::Get(scene, "ui/icon_refresh");
    line.image = engine::Handle<engine::Image>(&icon);
    line.text = engine::Handle<engine::Text>(&amount);
    // The loop index is also the slot in Rewards, so coins must stay first and paints second, in
    // step with `sprites`.
    level.Rewards[static_cast<std::size_t>(i)] = engine::Handle<LevelReward1>(&line);
  }
  ui::CodeButton(scene, w.panel, "Play", buttonSprite, "Play", {0, 340}, {560, 150},
                 [m] { m->StartGame(); });
  w.root->SetActive(false);
  return level;
}

}  // namespace

// Builds the start window on `canvas`, and the difficulty window and the endless news on `popups`,
// and leaves all three hidden. On the way it stores handles to the parts in `ui` and
// `preboosters`, through which they are reached later. The button handlers keep a pointer to `ui`,
// so it must live as long as the buttons.
void BuildStartScreen(Scene& scene, engine::Transform* canvas, engine::Transform* popups,
                      UIManager& ui, Preboosters& preboosters) {
  UIManager* m = &ui;
  GameObject& start = Group(scene, canvas, "StartWindow");
  ui.StartWindow = start.handle();
  // The level path fills the middle, under the header band and the start panel.
  BuildLevelPath(scene, &start.transform(), ui);

  // The level number in a band like the level header's, over the board's top edge.
  ui::Box(scene, &start.transform(), "Band", {540, 90}, {1080, 300}, ui::kHeader.WithAlpha(0.92f),
          56);

  // Settings at the top left (the pause window without the level's buttons).
  GameObject& settings = Group(scene, &start.transform(), "Settings");
  engine::Image& gear = ui::Picture(scene, &settings.transform(), "Button", "ui/settings",
                                    {100, 120}, {116, 116}, Color::Hex(0x7B61FF), 58);
  Tappable(gear, [m] {
    Music::Play("main_tap (2)");
    m->StartPause();
  });
  ui.SettingsButton = settings.handle();

  engine::Text& title = ui::Fitted(ui::OneLine(
      ui::Label(scene, &start.transform(), "", {540, 196}, {760, 80}, 68, Color::White(), 4)));
  ui.currentLevelText = engine::Handle<engine::Text>(&title);
  // Both fields refer to the same text object, so a write through one replaces what was written
  // through the other.
  ui.LevelStartText = ui.currentLevelText;

  // The endless mode's icon, from level 22 on: its screen comes later.
  engine::Image& endless = ui::Picture(scene, &start.transform(), "EndlessIcon", "ui/endless",
                                       {960, 1050}, {150, 150}, Color::Hex(0x2F80ED), 75);
  Tappable(endless, [] { Music::Play("main_tap (2)"); });
  ui.EndlessIcon = endless.gameObject().handle();

  // The lower part: painting progress, pre-level boosters, the start button.
  engine::Image& bottom = ui::Picture(scene, &start.transform(), "BotHandler", "ui/panel",
                                      {540, 1418}, {1000, 540}, Color::White(), 48);
  // The panel is no button, but it catches taps, so a tap between its controls ends there and does
  // not reach the level path behind it.
  bottom.raycastTarget = true;
  // From here on positions are relative to the panel's centre: with a size of 1000 by 540, x runs
  // from -500 to 500 and y from -270 to 270.
  engine::Transform* b = &bottom.gameObject().transform();
  ui.BotHandler = bottom.gameObject().handle();

  ui::Picture(scene, b, "PaintIcon", "ui/paint", {-400, -190}, {96, 96}, Color::Hex(0xF2C94C), 48);
  ui::Box(scene, b, "PaintBar", {-40, -190}, {560, 60}, ui::kInset, 30);
  // The filler has exactly the bar's rectangle and starts at 0, so only the empty bar shows until
  // PaintFiller is given an amount.
  engine::Image& filler =
      ui::Box(scene, b, "PaintFiller", {-40, -190}, {560, 60}, Color::Hex(0x8E5BD6), 30);
  filler.fillMethod = engine::FillMethod::Horizontal;
  filler.fillAmount = 0;
  ui.PaintFiller = engine::Handle<engine::Image>(&filler);
  engine::Text& fillerText =
      ui::Fitted(ui::OneLine(ui::Label(scene, b, "", {-40, -192}, {540, 56}, 38, ui::kInk, 0)));
  ui.PaintFillerText = engine::Handle<engine::Text>(&fillerText);
  // To the easel, or to the gallery once the picture is finished.
  GameObject& progress = ui::CodeButton(
      scene, b, "ProgressButton", "ui/button_purple", "Paint", {350, -190}, {220, 100},
      [] {
        Music::Play("main_tap (2)");
        SectionLinks::Call(SectionLinks::OpenCreate);
      },
      40);
  ui.progressButton = progress.handle();
  // Same place and size as the progress button, so only one of the two may be shown at a time. The
  // gallery button starts hidden, and both handles go to `ui` so that they can be swapped.
  GameObject& gallery = ui::CodeButton(
      scene, b, "GalleryButton", "ui/button_purple", "Gallery", {350, -190}, {220, 100},
      [] {
        Music::Play("main_tap (2)");
        SectionLinks::Call(SectionLinks::OpenGallery);
      },
      40);
  gallery.SetActive(false);
  ui.galleryButton = gallery.handle();

  ui::Body(scene, b, "Boosters for the start", {0, -95}, {900, 56}, 38);
  const char* icons[] = {"ui/prebooster_slot", "ui/prebooster_hint", "ui/prebooster_remove"};
  const Color colours[] = {Color::Hex(0x8E5BD6), Color::Hex(0xF2994A), Color::Hex(0xEB5757)};
  // These are the addresses of the fields in `preboosters`, so the loop below writes the handles
  // straight into them. The three arrays are read with one index and must keep the same order: the
  // slot icon belongs to prebooster1, the hint icon to prebooster2 and the remove icon to
  // prebooster3.
  engine::Handle<engine::Toggle>* toggles[] = {&preboosters.prebooster1, &preboosters.prebooster2,
                                               &preboosters.prebooster3};
  for (int i = 0; i < 3; ++i) {
    engine::Image& toggleImage =
        ui::Picture(scene, b, "Prebooster", icons[i],
                    {-220.0f + 220.0f * static_cast<float>(i), 15}, {140, 140}, colours[i], 70);
    toggleImage.raycastTarget = true;
    engine::Image& check = ui::Picture(scene, &toggleImage.gameObject().transform(), "Check",
                                       "ui/check", {50, -50}, {64, 64}, ui::kGreen, 32);
    auto& toggle = toggleImage.gameObject().AddComponent<engine::Toggle>();
    // The checkmark is set before the first SetIsOn, so the toggle already has it when the state
    // is applied. The sound is subscribed after that call, so building the screen cannot play a
    // tap.
    toggle.checkmark = check.gameObject().handle();
    toggle.SetIsOn(false, false);
    toggle.onValueChanged.Subscribe([](bool) { Music::Play("main_tap (2)"); });
    *toggles[i] = engine::Handle<engine::Toggle>(&toggle);
  }

  GameObject& startButton = ui::CodeButton(
      scene, b, "StartButton", "ui/button_green", "Play", {0, 190}, {640, 150},
      [m] { m->ButtonpressStart(); }, 60);
  // The button is built green. Its image and the three sprites go to `ui`, so the button can be
  // recoloured for the level's difficulty without being rebuilt.
  ui.StartButton = engine::Handle<engine::Image>(startButton.GetComponent<engine::Image>());
  ui.EasyStartButton = SpriteSource::Get(scene, "ui/button_green");
  ui.MiddleStartButton = SpriteSource::Get(scene, "ui/button_orange");
  ui.HardStartButton = SpriteSource::Get(scene, "ui/button_red");

  // The difficulty window over the start window.
  GameObject& difficulty = Group(scene, popups, "DifficultyWindow");
  // The controller is added before the panels because each panel's close cross captures its
  // address.
  auto& controller = difficulty.AddComponent<LevelDifficultyController>();
  engine::Image& bg = Dim(scene, &difficulty.transform(), "Background", 0.82f);
  controller.bg = engine::Handle<engine::Image>(&bg);
  controller.EasyLevel = engine::Handle<LevelDifficultyLevel>(
      &DifficultyPanel(scene, &difficulty.transform(), "EasyLevel", "ui/plate_easy", "EASY",
                       Color::Hex(0x43B581), "ui/button_green", m, &controller));
  controller.MiddleLevel = engine::Handle<LevelDifficultyLevel>(
      &DifficultyPanel(scene, &difficulty.transform(), "MiddleLevel", "ui/plate_middle", "MEDIUM",
                       Color::Hex(0xF2994A), "ui/button_orange", m, &controller));
  controller.HardLevel = engine::Handle<LevelDifficultyLevel>(
      &DifficultyPanel(scene, &difficulty.transform(), "HardLevel", "ui/plate_hard", "HARD",
                       Color::Hex(0xEB5757), "ui/button_red", m, &controller));
  // Hidden only after its three panels are built and connected. From then on this object decides
  // whether the dim and the panels can be seen at all.
  difficulty.SetActive(false);
  ui.levelDifficultyController = engine::Handle<LevelDifficultyController>(&controller);

  // The endless mode's news (after level 21's claim).
  GameObject& news = Group(scene, popups, "EndlessHandler");
  Dim(scene, &news.transform(), "Dim", 0.6f);
  ui::Window w = ui::BuildWindow(scene, &news.transform(), "Endless", "Endless mode", {860, 720});
  // The window's root stays on, unlike those of the difficulty panels, so showing or hiding `news`
  // is enough to show or hide the dim and the window together.
  w.root->SetActive(true);
  ui::Picture(scene, w.panel, "Icon", "ui/endless", {0, -130}, {220, 220}, Color::Hex(0x2F80ED),
              110);
  ui::Body(scene, w.panel, "Endless mode is open! Its icon waits on the main screen.", {0, 70},
           {740, 160}, 44);
  ui::CodeButton(scene, w.panel, "OK", "ui/button_green", "OK", {0, 250}, {480, 150},
                 [m] { m->CloseEndlessCong(); });
  ui.Endless = w.root->handle();
  ui.EndlessHandler = news.handle();
  news.SetActive(false);

  // The start window is left hidden like its popups; it is shown through the StartWindow handle.
  start.SetActive(false);
}

// Builds two bars at the same height on two canvases. The start bar is left switched on and the
// bar for play is hidden at the end, each with its handle in `ui`. The hearts' tap handler keeps a
// pointer to `ui`, which must therefore outlive the bar.
void BuildResourceBars(Scene& scene, engine::Transform* startCanvas, engine::Transform* topCanvas,
                       UIManager& ui) {
  UIManager* m = &ui;
  // On the start window: coins, hearts with countdown and "+", paints.
  GameObject& start = Group(scene, startCanvas, "StartResources", {0, 120});
  ui.StartCoinsText = engine::Handle<engine::Text>(
      &Pill(scene, &start.transform(), "Coins", "ui/coin", 340, 240, nullptr));
  // Put together by hand because Pill has no place for a countdown and a plus: here the amount
  // stands on the heart itself and the timer takes the middle.
  engine::Image& hearts = ui::Box(scene, &start.transform(), "Hearts", {640, 0}, {300, 92},
                                  ui::kHeader.WithAlpha(0.9f), 46);
  // The whole pill is the button, so the plus needs no handler of its own and a tap on the
  // countdown works as well.
  Tappable(hearts, [m] { m->OpenHeartsByButton(); });
  engine::Transform* h = &hearts.gameObject().transform();
  ui::Picture(scene, h, "Icon", "ui/heart", {-110, 0}, {104, 104}, Color::Hex(0xEB5757), 52);
  // Centred at x = -110 like the heart icon, so the number is drawn within it. The "5" is only
  // what stands there until StartHeartTextAmount is written.
  ui.StartHeartTextAmount = engine::Handle<engine::Text>(
      &ui::Fitted(ui::OneLine(ui::Label(scene, h, "5", {-110, -4}, {80, 60}, 40))));
  ui.StartHeartTextTimer = engine::Handle<engine::Text>(
      &ui::Fitted(ui::OneLine(ui::Label(scene, h, "", {20, -2}, {150, 70}, 40))));
  engine::Image& plus =
      ui::Picture(scene, h, "Plus", "ui/plus", {126, 0}, {64, 64}, ui::kGreen, 32);
  ui.StartHeartPlus = plus.gameObject().handle();
  ui.StartResourcesHandler = start.handle();
  engine::Transform* paintIcon = nullptr;
  engine::Text& startPaints =
      Pill(scene, &start.transform(), "Paints", "ui/paint", 920, 200, &paintIcon);
  (void)startPaints;

  // During play, over the dim of a window: coins, hearts, paints; the flights land here.
  GameObject& top = Group(scene, topCanvas, "TopHandler", {0, 120});
  engine::Transform* coinIcon = nullptr;
  ui.CoinsAmount = engine::Handle<engine::Text>(
      &Pill(scene, &top.transform(), "Coins", "ui/coin", 230, 300, &coinIcon));
  // Pill fills in the icon's address whenever it is given somewhere to put it, so the pointer is
  // not null here. The target is the icon and not the pill, so flying coins end on the coin
  // picture.
  ui.CoinsTarget = coinIcon->gameObject().handle();
  ui.HeartAmountText = engine::Handle<engine::Text>(
      &Pill(scene, &top.transform(), "Hearts", "ui/heart", 540, 260, nullptr));
  // One text under two names: whichever field is written last decides what the hearts pill shows.
  ui.HeartsWhenUIText = ui.HeartAmountText;
  engine::Transform* topPaintIcon = nullptr;
  ui.MainPaintText = engine::Handle<engine::Text>(
      &Pill(scene, &top.transform(), "Paints", "ui/paint", 850, 260, &topPaintIcon));
  ui.LerpingPaintEndPos = topPaintIcon->gameObject().handle();
  ui.TopHandler = top.handle();
  // Hidden until play needs it; the handles taken above still refer to its parts.
  top.SetActive(false);
  // The start bar's paints follow the same counter.
  ui.StartPaintsText = engine::Handle<engine::Text>(&startPaints);
}

// The canvas orders rise with what has to cover what: 12 for the chest window, 13 for the reward
// flights, 14 for the ad (set in BuildRewardedAd) and 20 for the black fade. Flights therefore
// pass over the open chest, the ad covers both and the fade covers everything. A new overlay needs
// a number that fits this order.
void BuildOverlays(Scene& scene, UIManager& ui) {
  UIManager* m = &ui;
  // The chest window: its own dim, above the windows.
  engine::Transform& chestCanvas = ui::MakeCanvas(scene, "ChestCanvas", 12);
  // The holder carries the ChestRewardWindow and stays active, while only its child `window` is
  // hidden below. Hiding the holder instead would switch off the component along with the picture.
  GameObject& holder = Group(scene, &chestCanvas, "ChestRewardWindow");
  auto& chest = holder.AddComponent<ChestRewardWindow>();
  GameObject& window = Group(scene, &holder.transform(), "Window");
  Dim(scene, &window.transform(), "Dim", 0.6f);
  ui::Window w = ui::BuildWindow(scene, &window.transform(), "Main", "Gift!", {900, 1000});
  w.root->SetActive(true);
  engine::Image& fireworks = ui::Picture(scene, w.panel, "Fireworks", "ui/shine", {0, -150},
                                         {640, 640}, Color::Hex(0xFFD36E), 0);
  // Assigned on the image itself as well as passed to Picture, which gives the shine its 0.8
  // alpha.
  fireworks.color = Color::Hex(0xFFD36E, 0.8f);
  chest.fireworks = fireworks.gameObject().handle();
  engine::Image& box = ui::Picture(scene, w.panel, "Chest", "ui/chest_closed", {0, -140},
                                   {420, 350}, Color::Hex(0xB86B2E), 24);
  chest.animation = engine::Handle<engine::Image>(&box);
  // Same centre and size as the ordinary chest, so showing one in place of the other does not
  // shift the layout.
  engine::Image& paints = ui::Picture(scene, w.panel, "PaintChest", "ui/paint_chest", {0, -140},
                                      {420, 350}, Color::Hex(0x7B61FF), 24);
  chest.animation_paints = engine::Handle<engine::Image>(&paints);
  chest.closedChest = SpriteSource::Get(scene, "ui/chest_closed");
  chest.openChest = SpriteSource::Get(scene, "ui/chest_open");
  // The points are centred at x = -265, 0 and 265. With backs 250 px wide this leaves 15 px
  // between them, and the row spans -390 to 390 in a panel that reaches 450 to either side.
  for (int i = 0; i < 3; ++i) {
    GameObject& point =
        Group(scene, w.panel, "RewardPoint", {-265.0f + 265.0f * static_cast<float>(i), 150});
    // Wide enough for a three-figure coin amount at full size.
    ui::Box(scene, &point.transform(), "Back", {0, 0}, {250, 150}, ui::kInset, 32);
    // Icon and amount share the back without overlapping: the icon runs from x = -116 to -20 and
    // the amount from -20 to 116. Widening one means narrowing or moving the other.
    engine::Image& icon = ui::Picture(scene, &point.transform(), "Icon", "ui/coin", {-68, 0},
                                      {96, 96}, Color::Hex(0xF2C94C), 48);
    engine::Text& amount = ui::Fitted(ui::OneLine(
        ui::Label(scene, &point.transform(), "0", {48, -2}, {136, 80}, 60, ui::kInk, 0)));
    auto& p = point.AddComponent<ChestRewardPoint>();
    p.text = engine::Handle<engine::Text>(&amount);
    p.icon = engine::Handle<engine::Image>(&icon);
    chest.rewardPoints[static_cast<std::size_t>(i)] = engine::Handle<ChestRewardPoint>(&p);
    // Every point starts hidden, so one that gets no reward leaves no empty box with a "0" in the
    // row.
    point.SetActive(false);
  }
  // These are told apart by position alone, so the order matters: coin, release, return, refresh.
  // The paint icon has a field of its own and is not in the list.
  chest.icons = {SpriteSource::Get(scene, "ui/coin"),
                 SpriteSource::Get(scene, "ui/booster_release"),
                 SpriteSource::Get(scene, "ui/booster_return"),
                 SpriteSource::Get(scene, "ui/booster_refresh")};
  chest.paintIcon = SpriteSource::Get(scene, "ui/paint");
  // The claim button lies below the holder that owns this component, so the captured pointer is
  // good for as long as the button exists.
  ChestRewardWindow* c = &chest;
  GameObject& claim = ui::CodeButton(scene, w.panel, "Claim", "ui/button_green", "Claim", {0, 360},
                                     {520, 150}, [c] { c->Claim(); });
  chest.claimButton = claim.handle();
  chest.main = w.root->handle();
  chest.window = window.handle();
  // Hidden once everything inside is built; the dim and its input blocker go with it, so a closed
  // chest window does not stop taps.
  window.SetActive(false);
  ui.chestWindow = engine::Handle<ChestRewardWindow>(&chest);

  // Reward flights and their splashes.
  engine::Transform& flights = ui::MakeCanvas(scene, "Flights", 13);
  // Both groups start empty and sit at the canvas origin, so what is put into them can use canvas
  // coordinates. They have no image, so they catch no taps above the windows.
  GameObject& lerping = Group(scene, &flights, "CoinsLerpingHandler");
  GameObject& splashes = Group(scene, &flights, "SplashHandler");
  ui.CoinsLerpingHandler = lerping.handle();
  ui.SplashHandler = splashes.handle();

  // The stand-in rewarded ad.
  BuildRewardedAd(scene);

  // The black fade of scene loads, above everything.
  engine::Transform& overlay = ui::MakeCanvas(scene, "Overlay", 20);
  engine::Image& black =
      ui::Box(scene, &overlay, "Blackoverlay", {540, 960}, {1080, 1920}, Color(0, 0, 0, 1));
  // While the fade is shown, it also takes the input, so nothing underneath can be tapped during a
  // scene load. It starts inactive, since at full alpha it would otherwise cover and block the
  // whole screen from the first frame.
  black.raycastTarget = true;
  black.gameObject().AddComponent<engine::InputBlocker>();
  black.gameObject().SetActive(false);
  ui.Blackoverlay = engine::Handle<engine::Image>(&black);
  (void)m;
}

}  // namespace triptych
