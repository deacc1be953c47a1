// The endless entry panel: ribbon title and close cross; the two records side by side; the
// next wave reward (its icons, the wave it needs, or the claim button); the runs used today
// with the countdown to the reset; the play button. Canvas pixels, y down.

#include "scenes/endless_panel.h"

#include <string>
#include <vector>

#include "endless/endless_rewards.h"
#include "endless/endless_shower.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/ui_parts.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

// A record: its name over its value, in an inset.
engine::Text& Record(Scene& scene, Transform* panel, const char* name, const std::string& code,
                     float x) {
  // The name identifies the object in the scene, while the code is the text of the caption. The
  // two are separate so that the caption can change without affecting lookups.
  engine::Image& inset =
      ui::Picture(scene, panel, name, "ui/panel_inset", {x, -400}, {370, 190}, ui::kInset, 32);
  Transform* t = &inset.gameObject().transform();
  ui::Caption(scene, t, code, {0, -45}, {340, 60}, 42, ui::kInk, 0);
  engine::Text& value =
      ui::OneLine(ui::Label(scene, t, "0", {0, 35}, {340, 90}, 72, ui::kHeader, 0));
  // Both records get a child with this same name; their differently named insets tell them apart.
  value.gameObject().name = "Value";
  return value;
}

// One reward icon with its amount at its lower right.
GameObject& RewardIcon(Scene& scene, Transform* row, const char* name, const char* sprite,
                       engine::Text** amount) {
  // Every icon is made at the centre of its row, so the four lie on top of one another until
  // something spreads them out. The amount is a child of the icon and moves with it.
  engine::Image& icon =
      ui::Picture(scene, row, name, sprite, {0, 0}, {130, 130}, Color::Hex(0xF2C94C), 65);
  engine::Text& text =
      ui::OneLine(ui::Label(scene, &icon.gameObject().transform(), "0", {45, 50}, {120, 70}, 52));
  *amount = &text;
  // The icon is the return value and its text goes out through the pointer, so one call fills two
  // fields of the rewards component.
  return icon.gameObject();
}

}  // namespace

// Two components share the work. The rewards component sits on the panel itself and holds the
// reward and run widgets; the shower opens and closes the panel and starts the mode. The widgets
// are wired to them as they are built, and the panel is hidden at the end.
EndlessShower& BuildEndlessPanel(Scene& scene, Transform* windows) {
  engine::Image& dim =
      ui::Box(scene, windows, "EndlessPanel", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
  dim.raycastTarget = true;
  GameObject& root = dim.gameObject();
  root.AddComponent<engine::InputBlocker>();
  auto& rewards = root.AddComponent<EndlessRewards>();
  // Kept on an object outside the panel, so it stays active while the panel is hidden and can open
  // it again.
  auto& shower = scene.CreateObject("EndlessShower", windows).AddComponent<EndlessShower>();

  engine::Image& window = ui::Picture(scene, &root.transform(), "Window", "ui/panel", {0, 20},
                                      {920, 1300}, Color::White(), 48);
  Transform* w = &window.gameObject().transform();
  // Centred 620 above the middle of a window 1300 high, so the ribbon straddles the top edge at
  // -650.
  engine::Image& ribbon =
      ui::Picture(scene, w, "Ribbon", "ui/ribbon", {0, -620}, {760, 150}, ui::kHeader, 40);
  ui::Caption(scene, &ribbon.gameObject().transform(), "Endless mode", {0, -8}, {600, 110}, 72,
              Color::White(), 3);
  engine::Image& close =
      ui::Picture(scene, w, "Close", "ui/close", {400, -590}, {110, 110}, ui::kRed, 55);
  close.raycastTarget = true;
  EndlessShower* s = &shower;
  close.gameObject().AddComponent<engine::Button>().onClick.Subscribe([s] { s->Close(); });

  // With a width of 370 the insets span -385 to -15 and 15 to 385, which leaves 30 between the two
  // records.
  shower.PointRecord = &Record(scene, w, "PointsRecord", "Best score", -200);
  shower.WavesRecord = &Record(scene, w, "WavesRecord", "Best waves", 200);

  // The next reward.
  engine::Image& box =
      ui::Picture(scene, w, "Reward", "ui/panel_inset", {0, -90}, {780, 370}, ui::kInset, 32);
  Transform* b = &box.gameObject().transform();
  rewards.NextRewardText =
      &ui::OneLine(ui::Label(scene, b, "", {0, -130}, {720, 70}, 46, ui::kInk, 0));
  // The row is an empty holder; moving it moves the icons together.
  GameObject& icons = scene.CreateObject("Icons", b);
  icons.transform().localPosition = {0, -30};
  icons.transform().size = {720, 140};
  rewards.Coins = &RewardIcon(scene, &icons.transform(), "Coins", "ui/coin", &rewards.CoinsText);
  rewards.Release =
      &RewardIcon(scene, &icons.transform(), "Release", "ui/icon_release", &rewards.ReleaseText);
  rewards.Return =
      &RewardIcon(scene, &icons.transform(), "Return", "ui/icon_return", &rewards.ReturnText);
  rewards.Refresh =
      &RewardIcon(scene, &icons.transform(), "Refresh", "ui/icon_refresh", &rewards.RefreshText);
  // Wraps the text of the wave still needed, so that it can be switched off as one object. It lies
  // almost where the claim button does, at y 125 against 128, so the two are alternatives.
  GameObject& handler = scene.CreateObject("TextHandler", b);
  handler.transform().localPosition = {0, 125};
  handler.transform().size = {720, 80};
  rewards.WavesText = &ui::OneLine(
      ui::Label(scene, &handler.transform(), "", {0, 0}, {720, 80}, 52, ui::kHeader, 0));
  rewards.TextHandler = &handler;
  EndlessRewards* r = &rewards;
  GameObject& claim = ui::TextButton(scene, b, "Claim", "ui/button_green", " ", {0, 128},
                                     {380, 110}, [r] { r->Claim(); });
  // The button's own label is reused: it is found among the children, kept to one line and given
  // its localized text.
  ui::Localized(ui::OneLine(*claim.GetComponentInChildren<engine::Text>()), "Claim");
  rewards.ClaimButton = &claim;
  // Coins paid by a claim set out from the button that was tapped.
  rewards.coinStartPoint = &claim.transform();

  // Runs used today.
  ui::Caption(scene, w, "Runs today", {-180, 180}, {440, 70}, 46, ui::kInk, 0).alignment =
      engine::TextAlignment::MiddleRight;
  // Three places at x 100, 200 and 300. The filled circle covers the empty one exactly, so hiding
  // it leaves an empty place behind. They are pushed from left to right, and the index in the list
  // follows that order.
  for (int i = 0; i < 3; ++i) {
    engine::Image& slot =
        ui::Picture(scene, w, "Run", "ui/stage_circle_empty",
                    {100.0f + 100.0f * static_cast<float>(i), 180}, {84, 84}, ui::kInset, 42);
    engine::Image& used = ui::Picture(scene, &slot.gameObject().transform(), "Used",
                                      "ui/stage_circle_done", {0, 0}, {84, 84}, ui::kHeader, 42);
    rewards.atteptsCheck.push_back(&used.gameObject());
  }
  // Starts empty; the countdown is written through this pointer.
  rewards.atteptsTimer =
      &ui::OneLine(ui::Label(scene, w, "", {0, 280}, {800, 70}, 42, ui::kInk, 0));
  rewards.atteptsTimer->gameObject().name = "Timer";

  GameObject& play = ui::TextButton(scene, w, "Play", "ui/button_green", " ", {0, 470}, {560, 160},
                                    [s] { s->LoadEndless(); });
  ui::Localized(ui::OneLine(*play.GetComponentInChildren<engine::Text>()), "Play");
  // The rewards component gets the button's image, not the button, so what it can change directly
  // is the look.
  rewards.startButton = play.GetComponent<engine::Image>();

  shower.Handler = &rewards;
  // This is the inner window, not the dimmed root, so the window can be moved or scaled while the
  // dim stays still.
  shower.Window = w;
  root.SetActive(false);
  return shower;
}

}  // namespace triptych
