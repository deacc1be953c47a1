// Scene data of the booster bar.

#include "scenes/booster_bar.h"

#include <string>

#include "core/boosters/busters.h"
#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "platform/core/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/ui_parts.h"

namespace triptych {

namespace {

using engine::Color;
using engine::Vec2;

// Builds the row of three booster buttons and connects it to Busters. BuildBoosterBar creates the
// bar, calls BuildButton for the entries of kButtons, and stores the returned BoosterVision
// components in the Busters fields. BuildButton assembles the objects of one button, fills its
// vision with handles to them, and subscribes a click that runs Busters::Execute with that
// button's booster.
constexpr float kButton = 200;
constexpr float kSpacing = 300;

struct ButtonArt {
  Boosters booster;
  const char* name;
  const char* icon;
  int cost;
};

// The order matters: BuildBoosterBar assigns the visions to the Busters fields by index, so
// reordering these entries means changing those assignments too.
constexpr ButtonArt kButtons[] = {
    {Boosters::RELEASE, "Release", "ui/icon_release", ResourcesManager::RELEASE_COST},
    {Boosters::RELEASELAST, "Return", "ui/icon_return", ResourcesManager::RELEASELAST_COST},
    {Boosters::REFRESH, "Refresh", "ui/icon_refresh", ResourcesManager::REFRESH_COST},
};

// A quick squash and overshoot of the button's picture; Refresh also turns its arrows.
engine::AnimationClip PressClip(Boosters booster) {
  engine::AnimationTrack visual;
  visual.path = "";
  // Pairs of time in seconds and scale: down to 0.84 at 0.08, past full size to 1.1 at 0.2, back
  // to 1 at 0.32.
  visual.scale = {{0, {1, 1}}, {0.08f, {0.84f, 0.84f}}, {0.2f, {1.1f, 1.1f}}, {0.32f, {1, 1}}};
  engine::AnimationClip clip;
  clip.tracks.push_back(visual);
  if (booster == Boosters::REFRESH) {
    engine::AnimationTrack icon;
    // Must match the name of the picture that BuildButton creates under Visual, where the player
    // sits.
    icon.path = "Icon";
    // A full turn ends at the angle it began with, so the icon does not jump when the clip
    // finishes; it lasts as long as the squash.
    icon.rotation = {{0, 0}, {0.32f, -360}};
    clip.tracks.push_back(icon);
  }
  return clip;
}

BoosterVision& BuildButton(engine::Scene& scene, engine::Transform* bar, const ButtonArt& art,
                           float x, Busters& busters) {
  // The root takes the press (transparent hit area); "Visual" carries the picture and the
  // press animation so the two scalings never fight.
  engine::Image& hit =
      ui::Box(scene, bar, art.name, {x, 0}, {kButton + 20, kButton + 20}, Color(1, 1, 1, 0));
  hit.raycastTarget = true;
  engine::GameObject& root = hit.gameObject();
  auto& button = root.AddComponent<engine::Button>();
  button.targetGraphic = &hit;
  auto& vision = root.AddComponent<BoosterVision>();
  vision.booster = art.booster;

  // Glow hangs from the root and not from Visual, so the press clip's scaling leaves it alone. It
  // is created before Visual to come earlier among the siblings.
  engine::Image& glow = ui::Picture(scene, &root.transform(), "Glow", "ui/free_glow", {0, 0},
                                    {280, 280}, Color::Hex(0xFFD36E, 0.45f), 140);
  engine::GameObject& visual = scene.CreateObject("Visual", &root.transform());
  engine::Image& main = ui::Picture(scene, &visual.transform(), "MainImage", "ui/booster_circle",
                                    {0, 0}, {kButton, kButton}, ui::kHeader, kButton / 2);
  ui::Picture(scene, &visual.transform(), "Icon", art.icon, {0, 0}, {kButton, kButton},
              Color(1, 1, 1, 0));
  engine::Image& black = ui::Picture(scene, &visual.transform(), "Black", "ui/booster_dark", {0, 0},
                                     {kButton, kButton}, Color(0, 0, 0, 0.55f), kButton / 2);
  engine::Image& lock =
      ui::Picture(scene, &visual.transform(), "Blocker", "ui/booster_lock", {0, 0},
                  {kButton, kButton}, Color(0.2f, 0.2f, 0.3f, 0.7f), kButton / 2);
  // The player sits on Visual, so the clip scales the circle, icon and overlays together, while
  // the root's scale is left to Button.
  auto& player = visual.AddComponent<engine::AnimationPlayer>();
  // The clip is registered under the vision's own Name, the key needed to play it.
  player.AddClip(vision.Name, PressClip(art.booster));

  // The amount badge and the price tag are children of the root, so they keep their size while the
  // picture squashes.
  engine::Image& badge = ui::Picture(scene, &root.transform(), "AmountHandler", "ui/badge",
                                     {72, -72}, {72, 72}, Color::Hex(0xEB5757), 36);
  engine::Text& amount =
      ui::Label(scene, &badge.gameObject().transform(), "", {0, -2}, {120, 60}, 38);

  engine::Image& price = ui::Picture(scene, &root.transform(), "PriceHandler", "ui/cost_tag",
                                     {0, 90}, {150, 64}, Color::Hex(0xFFFFFF), 32);
  // Only when the tag has no sprite is a separate coin added beside the cost.
  if (price.sprite == nullptr) {
    ui::Picture(scene, &price.gameObject().transform(), "Coin", "ui/coin", {-40, 0}, {48, 48},
                Color::Hex(0xF2C94C), 24);
  }
  ui::Label(scene, &price.gameObject().transform(), std::to_string(art.cost), {27, -2}, {76, 56},
            38, ui::kInk, 0);

  // From here the vision receives handles to the parts built above, and the sprites for its normal
  // and free looks, so it need not search for them by name.
  vision.Animation = engine::Handle<engine::AnimationPlayer>(&player);
  vision.AmountHandler = badge.gameObject().handle();
  vision.AmountText = engine::Handle<engine::Text>(&amount);
  // Taken from the label as built, which keeps the starting size on record if the text is resized
  // later.
  vision.badgeFontSize = amount.fontSize;
  vision.BadgeImage = engine::Handle<engine::Image>(&badge);
  vision.BadgeNormal = SpriteSource::Get(scene, "ui/badge");
  vision.BadgeFree = SpriteSource::Get(scene, "ui/badge_free_gold");
  vision.PriceHandler = price.gameObject().handle();
  vision.Blocker = lock.gameObject().handle();
  vision.Black = black.gameObject().handle();
  vision.MainImage = engine::Handle<engine::Image>(&main);
  vision.NormalCircle = SpriteSource::Get(scene, "ui/booster_circle");
  vision.GoldCircle = SpriteSource::Get(scene, "ui/booster_circle_gold");
  vision.Glow = glow.gameObject().handle();
  // Glow, lock and dark overlay start hidden; the vision already holds their handles, through
  // which they can be shown.
  glow.gameObject().SetActive(false);
  lock.gameObject().SetActive(false);
  black.gameObject().SetActive(false);

  // The callback keeps a plain pointer, so the Busters object must outlive this button's clicks.
  // The booster is copied, so the callback does not depend on the art reference.
  Busters* owner = &busters;
  const Boosters kind = art.booster;
  button.onClick.Subscribe([owner, kind] { owner->Execute(kind); });
  return vision;
}

}  // namespace

engine::GameObject& BuildBoosterBar(engine::Scene& scene, engine::Transform* parent, float y,
                                    Busters& busters) {
  engine::GameObject& bar = scene.CreateObject("BustersHandler", parent);
  // 540 is half of the 1080 pixel canvas width, which centres the bar if the parent's origin is at
  // the left edge.
  bar.transform().localPosition = {540, y};
  BoosterVision* visions[3];
  for (int i = 0; i < 3; ++i) {
    // The offsets come out as -300, 0 and 300, so the middle button sits on the bar's origin. The
    // count of 3 here and in the array must match kButtons.
    visions[i] = &BuildButton(scene, &bar.transform(), kButtons[i],
                              kSpacing * static_cast<float>(i - 1), busters);
  }
  busters.ReleaseVision = engine::Handle<BoosterVision>(visions[0]);
  busters.ReleaseLastVision = engine::Handle<BoosterVision>(visions[1]);
  busters.RefreshVision = engine::Handle<BoosterVision>(visions[2]);
  return bar;
}

}  // namespace triptych
