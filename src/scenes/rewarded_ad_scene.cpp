// The stand-in ad: a dark full-screen cover, a window titled "Stand-in ad" with a yellow
// band that says so, what a real ad would do here, a bar that fills over the countdown,
// the seconds left and the close cross (closing early pays nothing).

#include "scenes/rewarded_ad_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/ui_parts.h"
#include "scenes/window_parts.h"
#include "screens/rewarded_ad_panel.h"

namespace triptych {

using engine::Color;

RewardedAdPanel& BuildRewardedAd(engine::Scene& scene) {
  engine::Transform& canvas = ui::MakeCanvas(scene, "AdCanvas", 14);
  engine::GameObject& ad = scene.CreateObject("RewardedAd", &canvas);
  auto& panel = ad.AddComponent<RewardedAdPanel>();
  engine::GameObject& root = scene.CreateObject("Panel", &ad.transform());
  engine::Image& dim =
      ui::Box(scene, &root.transform(), "Dim", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.88f));
  dim.raycastTarget = true;
  dim.gameObject().AddComponent<engine::InputBlocker>();

  ui::Window w = ui::BuildWindow(scene, &root.transform(), "Ad", "Stand-in ad", {900, 900});
  w.root->SetActive(true);
  engine::Image& band =
      ui::Box(scene, w.panel, "StandInBand", {0, -250}, {780, 110}, Color::Hex(0xF2C94C), 24);
  ui::Caption(scene, &band.gameObject().transform(), "STAND-IN: no ad network in this build",
              {0, -2}, {740, 90}, 40, ui::kInk, 0);
  ui::Body(scene, w.panel,
           "A rewarded ad would play here. Wait for the countdown to end to get the reward, or "
           "close it to leave without one.",
           {0, -40}, {780, 260}, 42);
  ui::Box(scene, w.panel, "Track", {0, 160}, {720, 44}, ui::kInset, 22);
  engine::Image& fill = ui::Box(scene, w.panel, "Progress", {0, 160}, {720, 44}, ui::kGreen, 22);
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillAmount = 0;
  engine::Text& countdown = ui::Fitted(
      ui::OneLine(ui::Label(scene, w.panel, "", {0, 280}, {720, 100}, 64, ui::kHeader, 0)));
  RewardedAdPanel* p = &panel;
  ui::CloseCross(scene, w, [p] { p->CloseEarly(); });

  panel.countdownText = engine::Handle<engine::Text>(&countdown);
  panel.progress = engine::Handle<engine::Image>(&fill);
  panel.panel = root.handle();
  root.SetActive(false);
  return panel;
}

}  // namespace triptych
