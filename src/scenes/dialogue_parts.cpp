// Scene data of the dialogue panel.

#include "scenes/dialogue_parts.h"

#include "core/sprite_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/ui_parts.h"
#include "services/localizing_text.h"
#include "tutorials/dialogue.h"
#include "tutorials/tutorial_dialoger.h"

namespace triptych {

using engine::Color;

namespace {

// The sign of x decides the name of the object: negative means the left plate. The plate is
// returned so that it can be switched as a whole, and its text comes back through the reference,
// which the caller may pass as null.
engine::GameObject& NamePlate(engine::Scene& scene, engine::Transform* card, float x,
                              engine::Text*& label) {
  engine::Image& plate =
      ui::Box(scene, card, x < 0 ? "LeftName" : "RightName", {x, -250}, {300, 84}, ui::kHeader, 42);
  label = &ui::Label(scene, &plate.gameObject().transform(), "", {0, -2}, {280, 70}, 44);
  label->wrap = false;
  // Speaker names differ in length, so the label is kept to one line and fitted, with its size at
  // creation passed as the starting point.
  label->gameObject().AddComponent<FitText>(label->fontSize);
  return plate.gameObject();
}

}  // namespace

// The controller sits on an object of its own beside the panel, so hiding the panel does not
// switch the controller off. Parts are built from back to front: background, speakers, card, then
// the card's contents. The handles are passed over at the end, and the panel is returned hidden.
TutorialDialoger& BuildDialoguePanel(engine::Scene& scene) {
  engine::Transform& canvas = ui::MakeCanvas(scene, "Dialogues", 12);
  auto& dialoger = scene.CreateObject("TutorialDialoger", &canvas).AddComponent<TutorialDialoger>();

  engine::Image& background = ui::Box(scene, &canvas, "Background", {540, 960}, {1080, 1920},
                                      Color(0.16f, 0.1f, 0.3f, 0.72f));
  background.raycastTarget = true;
  // Together with the full-screen background this keeps taps from reaching what lies below the
  // dialogue.
  background.gameObject().AddComponent<engine::InputBlocker>();
  engine::GameObject& panel = background.gameObject();
  engine::Transform* root = &panel.transform();

  // The speakers stand behind the card, feet hidden by it.
  const char* portraits[] = {"characters/mira", "characters/otto"};
  const char* names[] = {"Mira", "Otto"};
  // The picture at index i and the name at index i belong together in both lists, so a new speaker
  // has to be added to the two arrays in the same position, and the loop count raised.
  for (int i = 0; i < 2; ++i) {
    engine::Image& portrait =
        ui::Picture(scene, root, names[i], portraits[i], {-250, 200}, {420, 520}, ui::kInset, 60);
    portrait.gameObject().SetActive(false);
    dialoger.characters.push_back(portrait.gameObject().handle());
    dialoger.charactersNames.push_back(names[i]);
  }
  // The speakers are built at the left place; the right one mirrors it about the centre of the
  // screen.
  dialoger.leftPos = {-250, 200};
  dialoger.rightPos = {250, 200};

  // Made after the speakers so that it covers them. Its top edge is at 360 and their lower edge at
  // 460, which hides 100 pixels.
  engine::Image& card = ui::Box(scene, root, "Card", {0, 600}, {980, 480}, Color::White(), 48);
  engine::Transform* c = &card.gameObject().transform();
  engine::Text* left = nullptr;
  engine::Text* right = nullptr;
  // At y -250 the plates straddle the card's top edge, which is at -240.
  engine::GameObject& leftName = NamePlate(scene, c, -300, left);
  engine::GameObject& rightName = NamePlate(scene, c, 300, right);

  engine::GameObject& box = scene.CreateObject("Dialogue", c);
  engine::Text& text =
      ui::Label(scene, &box.transform(), "", {0, -40}, {880, 300}, 46, ui::kInk, 0);
  auto& typer = box.AddComponent<Dialogue>();
  typer.text = engine::Handle<engine::Text>(&text);

  engine::Text& counter =
      ui::Label(scene, c, "1/1", {-380, 180}, {160, 70}, 38, Color::Hex(0x8E5BD6), 0);

  TutorialDialoger* d = &dialoger;
  engine::GameObject& next = ui::TextButton(scene, c, "Next", "ui/button_green", " ", {250, 180},
                                            {380, 120}, [d] { d->SkipClick(); });
  // Relies on TextButton having made a text child, and takes that one instead of adding a second
  // label.
  engine::Text& nextLabel = *next.GetComponentInChildren<engine::Text>();
  nextLabel.gameObject().AddComponent<LocalizingText>("Next");
  nextLabel.gameObject().AddComponent<FitText>(nextLabel.fontSize);
  ui::TextButton(scene, c, "Close", "ui/close", "", {440, -210}, {120, 120},
                 [d] { d->CloseClick(); });

  dialoger.panel = panel.handle();
  dialoger.dialogue = engine::Handle<Dialogue>(&typer);
  dialoger.processText = engine::Handle<engine::Text>(&counter);
  dialoger.leftName = leftName.handle();
  dialoger.leftNameText = engine::Handle<engine::Text>(left);
  dialoger.rightName = rightName.handle();
  dialoger.rightNameText = engine::Handle<engine::Text>(right);
  dialoger.Background = engine::Handle<engine::Image>(&background);
  panel.SetActive(false);
  return dialoger;
}

}  // namespace triptych
