// The home view: the level path and the bar of sections.

#include "scenes/home_view.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/sprite_source.h"
#include "customization/customization_window.h"
#include "gallery/gallery.h"
#include "painting/draw.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/meta_screens.h"
#include "scenes/ui_parts.h"
#include "scenes/window_parts.h"
#include "screens/button_anim.h"
#include "screens/custom_scroll.h"
#include "screens/escape_key.h"
#include "screens/level_scroll.h"
#include "screens/lower_button.h"
#include "screens/lower_buttons.h"
#include "screens/river_level.h"
#include "screens/ui_manager.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// The path's visible stretch of the canvas: from under the header to the start panel.
constexpr float kTop = 236;
// With kTop this gives a strip 944 high, centred on y 708; the path's picture and mask are cut to
// it.
constexpr float kBottom = 1180;
// The waypoint count follows from this (3 * 6 + 4 = 22), and so does the distance from the first
// waypoint to the resting point.
constexpr int kNodes = 6;
constexpr float kWaypointStep = 85;  // arc length between waypoints (a node every three)
constexpr float kNodeSize = 150;
// Where the lowest node rests: just above the start panel.
constexpr float kBottomNodeY = 1000;

// The river: a wave down the screen, sampled finely, then cut into waypoints by arc length.
// A node sits every three waypoints; the last three waypoints are half a step closer, so a
// node that wraps round from one end to the other lands exactly one spacing from its
// neighbour.
std::vector<Vec2> RiverWaypoints(std::vector<Vec2>* dense) {
  // x swings 250 either side of the canvas centre, so between 290 and 790, and repeats every 1150
  // of y. At y 160 the river crosses x 540; at y 1000 it is near its left edge, at about 292.
  auto xAt = [](float y) {
    return 540.0f + 250.0f * std::sin(2.0f * std::numbers::pi_v<float> * (y - 160.0f) / 1150.0f);
  };
  std::vector<Vec2> points;
  std::vector<float> arc;
  // The samples run far past the visible strip at both ends, because waypoints also lie above and
  // below it. arc[i] is the length of the curve from the first sample to points[i], so both
  // vectors must grow together.
  for (float y = -1400; y <= 2600; y += 2) {
    const Vec2 p{xAt(y), y};
    arc.push_back(points.empty() ? 0.0f : arc.back() + Vec2::Distance(points.back(), p));
    points.push_back(p);
  }
  // Turns an arc length into a point: finds the first sample at or beyond s and interpolates from
  // the one before it. The search starts at 1 so that i - 1 is valid, and stops at the last
  // sample, so an s outside the curve is extrapolated along the nearest end segment.
  auto at = [&](float s) {
    std::size_t i = 1;
    while (i + 1 < arc.size() && arc[i] < s) ++i;
    // The floor of 0.001 keeps the division finite if two neighbouring samples ever coincide.
    const float t = (s - arc[i - 1]) / std::max(0.001f, arc[i] - arc[i - 1]);
    return points[i - 1] + (points[i] - points[i - 1]) * t;
  };
  // Finds the first sample at or below kBottomNodeY on the screen. With y starting at -1400 in
  // steps of 2, that is index 1200, exactly y 1000.
  std::size_t rest = 0;
  while (rest + 1 < points.size() && points[rest].y < kBottomNodeY) ++rest;
  // 16.5 steps of 85 make 1402.5, so the resting point falls midway between waypoints 16 and 17.
  // The curve above it is at least 2400 long, which leaves origin well inside the sampled stretch.
  const float bottomNode = (3.0f * kNodes - 1.5f) * kWaypointStep;
  const float origin = arc[rest] - bottomNode;
  std::vector<Vec2> waypoints;
  const int count = 3 * kNodes + 4;
  for (int i = 0; i < count; ++i) {
    // Steps 0 to 18 are whole; 19, 20 and 21 become 18.5, 19.5 and 20.5. The last waypoint
    // therefore lies 20.5 * 85 = 1742.5 from origin, 340 beyond the resting point.
    const float s = i <= 3 * kNodes ? static_cast<float>(i) : static_cast<float>(i) - 0.5f;
    waypoints.push_back(at(origin + s * kWaypointStep));
  }
  if (dense != nullptr) {
    // Points for drawing the water, 38 apart along the curve so that the spacing stays even in the
    // bends. Only those in the visible strip plus 30 on either side are kept, enough for pieces
    // cut by the mask's edge.
    for (float s = 0; s < arc.back(); s += 38) {
      const Vec2 p = at(s);
      if (p.y > kTop - 30 && p.y < kBottom + 30) dense->push_back(p);
    }
  }
  return waypoints;
}

// Builds one reusable stop of the path and hands its parts to RiverLevel as handles. The pictures
// hang under Body, not under the node itself, so they can be changed together while the node keeps
// its place. Creation order is drawing order: shadows and shine first, then flower and bud, the
// plate and its number last.
RiverLevel& Node(Scene& scene, engine::Transform* content) {
  GameObject& g = scene.CreateObject("Level", content);
  auto& node = g.AddComponent<RiverLevel>();
  GameObject& body = scene.CreateObject("Body", &g.transform());
  engine::Transform* b = &body.transform();
  node.body = body.handle();
  node.budShadow = ui::Picture(scene, b, "BudShadow", "ui/node_shadow", {0, 62}, {130, 56})
                       .gameObject()
                       .handle();
  node.shadow =
      ui::Picture(scene, b, "Shadow", "ui/node_shadow", {0, 66}, {160, 64}).gameObject().handle();
  engine::Image& shine = ui::Picture(scene, b, "Shine", "ui/shine", {0, 0}, {300, 300},
                                     Color::Hex(0xFFD36E, 0.6f), 150);
  shine.color = Color::Hex(0xFFD36E, 0.9f);
  node.shine = shine.gameObject().handle();
  // The shine is its own animation pattern: the component sits on the same object that it is
  // given.
  shine.gameObject().AddComponent<ButtonAnim>().pattern = shine.gameObject().handle();
  node.flower = ui::Picture(scene, b, "Flower", "ui/flower", {0, 0}, {kNodeSize, kNodeSize},
                            Color::Hex(0xF78FB3), kNodeSize / 2)
                    .gameObject()
                    .handle();
  node.bud = ui::Picture(scene, b, "Bud", "ui/bud", {0, -6}, {130, 130}, Color::Hex(0x8FD15A), 65)
                 .gameObject()
                 .handle();
  // The number on a dark plate under the node: the three colours of the looks read on it.
  ui::Box(scene, b, "Plate", {0, 74}, {128, 74}, ui::kHeader.WithAlpha(0.88f), 37);
  // Created with no text; the number is filled in later through levelNumberText, since a node has
  // no fixed level here.
  engine::Text& number =
      ui::Fitted(ui::Label(scene, b, "", {0, 72}, {120, 72}, 48, Color::White(), 4));
  number.wrap = false;
  node.levelNumberText = engine::Handle<engine::Text>(&number);
  return node;
}

// Lays the path out each time the home view is shown.
class PathOpener : public engine::Component {
 public:
  engine::Handle<LevelScroll> scroll;
  // Opens with the default argument, unlike the first layout in BuildLevelPath, which passes 1. If
  // this runs before scroll has been assigned, the empty handle makes it a no-op.
  void OnEnable() override {
    if (auto* s = scroll.get()) s->Open();
  }
};

}  // namespace

// Assembles the masked strip, the river, the nodes and the two scrolling components on one root
// object. The path and the nodes must be in LevelScroll before Open lays them out, so that call
// comes last.
LevelScroll& BuildLevelPath(Scene& scene, engine::Transform* startWindow, UIManager& ui) {
  UIManager* m = &ui;
  const float height = kBottom - kTop;
  engine::Image& meadow =
      ui::Picture(scene, startWindow, "LevelPath", "backgrounds/meadow", {540, kTop + height / 2},
                  {1080, height}, Color::Hex(0xA9DA8A));
  // The whole meadow receives the pointer, so a drag can begin anywhere on the strip and not just
  // on a node.
  meadow.raycastTarget = true;
  GameObject& root = meadow.gameObject();
  root.AddComponent<engine::Mask>();
  GameObject& content = scene.CreateObject("Content", &root.transform());
  // Cancels the meadow's own centre (540, 708), so everything under Content can be placed in the
  // coordinates of the start window. A waypoint at (540, 708) lands in the middle of the picture.
  content.transform().localPosition = {-540, -(kTop + height / 2)};
  engine::Transform* c = &content.transform();

  std::vector<Vec2> river;
  std::vector<Vec2> waypoints = RiverWaypoints(&river);
  // The pieces are 64 wide and 38 apart, so neighbours overlap and read as one unbroken band.
  for (const Vec2& p : river) {
    ui::Box(scene, c, "Water", p, {64, 64}, Color::Hex(0x9ED8F0, 0.9f), 32);
  }
  // A second pass, so that all ripples lie above all the water. In a single loop the next piece of
  // water could cover part of the ripple before it where the river turns left.
  for (const Vec2& p : river) {
    ui::Box(scene, c, "Ripple", p + Vec2{-8, -8}, {22, 22}, Color::Hex(0xE6F6FD, 0.9f), 11);
  }

  auto& scroll = root.AddComponent<LevelScroll>();
  scroll.content = content.handle();
  // waypoints is moved from here and must not be read afterwards; the drawing points are in the
  // separate river vector.
  scroll.SetPath(std::move(waypoints));
  for (int i = 0; i < kNodes; ++i) scroll.levels.push_back(&Node(scene, c));
  // Holds a plain pointer, so the UIManager has to outlive the path.
  scroll.currentPressed = [m] { m->ButtonpressStart(); };
  auto& drag = root.AddComponent<CustomScroll>();
  drag.levelScroll = engine::Handle<LevelScroll>(&scroll);
  root.AddComponent<PathOpener>().scroll = engine::Handle<LevelScroll>(&scroll);
  scroll.Open(1);
  return scroll;
}

namespace {

// A row of the table that fills the bar: name becomes the object's name, label is the text code
// given to Caption, and x is the centre of the button.
struct SectionEntry {
  CurrentSection section;
  const char* name;
  const char* icon;
  const char* label;
  float x;
};

// Builds one section's button and leaves its changing parts (glow, cover, alert) switched off;
// LowerButton gets handles to them, and both plate sprites, to show its state.
LowerButton& SectionButton(Scene& scene, engine::Transform* bar, const SectionEntry& entry,
                           std::function<void()> onClick) {
  GameObject& g = scene.CreateObject(entry.name, bar);
  g.transform().localPosition = {entry.x, 1776};
  auto& button = g.AddComponent<LowerButton>();
  engine::Transform* t = &g.transform();
  engine::Image& glow = ui::Picture(scene, t, "Glow", "ui/shine", {0, -4}, {250, 250},
                                    Color::Hex(0xFFD36E, 0.7f), 125);
  glow.color = Color::Hex(0xFFD36E, 0.85f);
  glow.gameObject().SetActive(false);
  button.glow = glow.gameObject().handle();
  engine::Image& plate =
      ui::Picture(scene, t, "Button", "ui/nav_plate", {0, 0}, {132, 132}, Color::Hex(0x7B61FF), 40);
  plate.raycastTarget = true;
  auto& pressable = plate.gameObject().AddComponent<engine::Button>();
  pressable.onClick.Subscribe(std::move(onClick));
  button.button = engine::Handle<engine::Button>(&pressable);
  button.image = engine::Handle<engine::Image>(&plate);
  button.SmallButton = SpriteSource::Get(scene, "ui/nav_plate");
  button.BigButton = SpriteSource::Get(scene, "ui/nav_plate_big");
  // The icon hangs under the plate, so it moves and scales with it; the caption, cover and alert
  // hang under the section's root instead.
  ui::Picture(scene, &plate.gameObject().transform(), "Icon", entry.icon, {0, -4}, {92, 92});
  ui::Caption(scene, t, entry.label, {0, 92}, {250, 48}, 32);
  // Shut until the section's lesson: a dark cover with a lock that takes the taps.
  engine::Image& blocker =
      ui::Box(scene, t, "Blocker", {0, 0}, {132, 132}, Color(0.1f, 0.08f, 0.2f, 0.72f), 40);
  blocker.raycastTarget = true;
  ui::Picture(scene, &blocker.gameObject().transform(), "Lock", "ui/booster_lock", {0, 0},
              {72, 72});
  blocker.gameObject().SetActive(false);
  button.blocker = blocker.gameObject().handle();
  // Created after the cover, so the alert mark stays visible on top of it.
  engine::Image& alert =
      ui::Picture(scene, t, "Alert", "ui/alert", {54, -54}, {56, 56}, ui::kRed, 28);
  alert.gameObject().SetActive(false);
  button.alert = alert.gameObject().handle();
  return button;
}

}  // namespace

// Creates the four buttons, attaches the section screens to them, then points the static
// SectionLinks at this bar. The order matters: the windows are set through bar.Button without a
// null check, so the buttons must be registered first.
LowerButtons& BuildNavigationBar(Scene& scene, engine::Transform* canvas, UIManager& ui,
                                 const MetaScreens& screens) {
  GameObject& root = scene.CreateObject("LowerButtons", canvas);
  auto& bar = root.AddComponent<LowerButtons>();
  engine::Image& band = ui::Box(scene, &root.transform(), "Band", {540, 1840}, {1080, 300},
                                ui::kHeader.WithAlpha(0.96f), 56);
  band.raycastTarget = true;  // taps between the buttons stay on the bar
  LowerButtons* b = &bar;
  // The centres split the 1080 canvas into four equal columns of 270: 135, 405, 675 and 945.
  const SectionEntry entries[] = {
      {CurrentSection::CREATE, "Create", "ui/easel", "Paint", 135},
      {CurrentSection::HOME, "Home", "ui/nav_home", "Home", 405},
      {CurrentSection::CUSTOMISE, "Customise", "ui/nav_styles", "Styles", 675},
      {CurrentSection::GALLERY, "Gallery", "ui/nav_gallery", "Gallery", 945},
  };
  for (const SectionEntry& entry : entries) {
    std::function<void()> click;
    switch (entry.section) {
      case CurrentSection::CREATE:
        // A tap goes through OpenCreateByButton, while SectionLinks uses OpenCreate, so the bar
        // can tell a tap from a jump made by another screen.
        click = [b] { b->OpenCreateByButton(); };
        break;
      case CurrentSection::HOME:
        click = [b] { b->OpenMain(); };
        break;
      case CurrentSection::CUSTOMISE:
        click = [b] { b->OpenCustomize(); };
        break;
      case CurrentSection::GALLERY:
        click = [b] { b->OpenGallery(); };
        break;
    }
    LowerButton& button = SectionButton(scene, &root.transform(), entry, std::move(click));
    // Stored by enum value, not by position in the table, so the rows can be reordered without
    // mixing up the sections.
    bar.lowerButtons[static_cast<std::size_t>(entry.section)] =
        engine::Handle<LowerButton>(&button);
  }
  // A screen may be null; its button then still exists but gets no window from here.
  if (screens.draw != nullptr)
    bar.Button(CurrentSection::CREATE)->window = engine::Handle<engine::Component>(screens.draw);
  if (screens.customization != nullptr)
    bar.Button(CurrentSection::CUSTOMISE)->window =
        engine::Handle<engine::Component>(screens.customization);
  if (screens.gallery != nullptr) {
    bar.Button(CurrentSection::GALLERY)->window =
        engine::Handle<engine::Component>(screens.gallery);
    bar.gallery = engine::Handle<Gallery>(screens.gallery);
  }
  bar.uiManager = engine::Handle<UIManager>(&ui);
  // Copied once, so ui.SettingsButton must already be set when the bar is built.
  bar.SettingsButton = ui.SettingsButton;
  ui.lowerButtonsHandler = root.handle();

  // The screens move between each other through the bar, so it always shows where the
  // player is.
  engine::Handle<LowerButtons> h(&bar);
  SectionLinks::OpenCreate = [h] {
    if (auto* l = h.get()) l->OpenCreate();
  };
  SectionLinks::OpenGallery = [h] {
    if (auto* l = h.get()) l->OpenGallery();
  };
  SectionLinks::OpenCustomise = [h] {
    if (auto* l = h.get()) l->OpenCustomize();
  };
  SectionLinks::OpenMain = [h] {
    if (auto* l = h.get()) l->OpenMain();
  };
  // Opens the section first and only then picks the category. Without a gallery the call ends
  // after the section has been opened.
  SectionLinks::OpenCertain = [h](PictureCategory category) {
    LowerButtons* l = h.get();
    if (l == nullptr) return;
    l->OpenGallery();
    if (auto* g = l->gallery.get()) g->OpenCertain(category);
  };
  SectionLinks::BlockAllExcept = [h](const std::vector<int>& sections) {
    if (auto* l = h.get()) l->BlockAllExcept(sections);
  };
  SectionLinks::CheckCustom = [h] {
    if (auto* l = h.get()) l->CheckCustom();
  };
  SectionLinks::CheckAlerts = [h] {
    if (auto* l = h.get()) {
      l->CheckGalleryAlert();
      l->CheckCustomizeAlert();
    }
  };
  // The bar starts hidden; UIManager can reach it through lowerButtonsHandler to show it.
  root.SetActive(false);
  return bar;
}

// The component lives on an object of its own rather than on the quit window, so it does not
// depend on that window being active. The cross and Stay both end in CloseQuit, and only the red
// button calls Quit.
void BuildEscapeKey(Scene& scene, engine::Transform* windows, UIManager& ui) {
  auto& key = scene.CreateObject("EscapeKey").AddComponent<EscapeKey>();
  key.uiManager = engine::Handle<UIManager>(&ui);
  EscapeKey* k = &key;
  ui::Window w = ui::BuildWindow(scene, windows, "QuitWindow", "Quit the game?", {860, 660});
  ui::CloseCross(scene, w, [k] { k->CloseQuit(); });
  ui::Body(scene, w.panel, "Your progress is saved.", {0, -90}, {720, 110}, 46);
  ui::CodeButton(scene, w.panel, "Stay", "ui/button_green", "Stay", {0, 80}, {520, 140},
                 [k] { k->CloseQuit(); });
  ui::CodeButton(
      scene, w.panel, "Quit", "ui/button_red", "Quit", {0, 240}, {420, 120}, [k] { k->Quit(); },
      46);
  // Set last, once the window exists; the buttons reach it through the key, not directly.
  key.quitWindow = w.root->handle();
}

}  // namespace triptych
