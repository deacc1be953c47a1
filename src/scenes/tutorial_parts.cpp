// Scene data of the lessons' overlay.

#include "scenes/tutorial_parts.h"

#include "core/boosters/busters.h"
#include "core/sprite_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/ui_parts.h"
#include "tutorials/tutorial_overlay.h"
#include "tutorials/tutorial_pointer.h"

namespace triptych {

using engine::Color;

TutorialBackdrop BuildTutorialBackdrop(engine::Scene& scene, engine::Transform* canvas) {
  engine::Image& field =
      ui::Box(scene, canvas, "TutorialBlackField", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.55f));
  engine::Image& shine = ui::Picture(scene, canvas, "BoosterShining", "ui/tutorial_shine",
                                     {540, 1750}, {420, 420}, Color::Hex(0xFFD36E, 0.5f), 210);
  field.gameObject().SetActive(false);
  shine.gameObject().SetActive(false);
  return {&field.gameObject(), &shine.gameObject()};
}

void BuildTutorialOverlay(engine::Scene& scene, const TutorialBackdrop& backdrop,
                          Busters& busters) {
  engine::Transform& canvas = ui::MakeCanvas(scene, "Tutorial", 5);
  // Under the header, above the board: the hint on a light card with the header's colour.
  engine::Image& panel =
      ui::Box(scene, &canvas, "TextPanel", {540, 330}, {960, 150}, Color::Hex(0xFFFFFF, 0.96f), 40);
  ui::Box(scene, &panel.gameObject().transform(), "Edge", {0, 69}, {880, 8}, ui::kHeader, 4);
  engine::Text& text =
      ui::Label(scene, &panel.gameObject().transform(), "", {0, -4}, {900, 130}, 44, ui::kInk, 0);
  text.gameObject().AddComponent<FitText>(text.fontSize);

  engine::Image& blocker =
      ui::Box(scene, &canvas, "TutorialBlocker", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0));
  blocker.raycastTarget = true;
  blocker.gameObject().AddComponent<engine::InputBlocker>();

  // The hand's fingertip is its object's origin.
  engine::GameObject& hand = scene.CreateObject("Pointer", &canvas);
  ui::Picture(scene, &hand.transform(), "Hand", "ui/hand", {22, 92}, {160, 200}, Color::White(),
              40);

  auto& overlay = scene.CreateObject("TutorialManager", &canvas).AddComponent<TutorialOverlay>();
  overlay.pointer = engine::Handle<TutorialPointer>(&hand.AddComponent<TutorialPointer>());
  overlay.textPanel = panel.gameObject().handle();
  overlay.text = engine::Handle<engine::Text>(&text);
  overlay.blackField = backdrop.blackField->handle();
  overlay.boosterShining = backdrop.shine->handle();
  overlay.inputBlocker = blocker.gameObject().handle();
  overlay.busters = engine::Handle<Busters>(&busters);
  overlay.tapSprite = SpriteSource::Get(scene, "ui/tap_ring");
}

}  // namespace triptych
