// Scene data of the lessons' overlay.

#include "scenes/tutorial_parts.h"

#include "core/boosters/busters.h"
#include "core/sprite_source.h"
#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "gallery/picture.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/localized_label.h"
#include "scenes/ui_parts.h"
#include "tutorials/gallery_tutorial.h"
#include "tutorials/tutorial_blocker.h"
#include "tutorials/tutorial_overlay.h"
#include "tutorials/tutorial_pointer.h"

namespace triptych {

using engine::Color;

// Creates both objects on the caller's canvas, switched off, and returns plain pointers to them.
// BuildTutorialOverlay later turns these into handles, so both objects must still exist when it
// runs.
TutorialBackdrop BuildTutorialBackdrop(engine::Scene& scene, engine::Transform* canvas) {
  engine::Image& field =
      ui::Box(scene, canvas, "TutorialBlackField", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.55f));
  // Without the sprite this becomes a half-transparent disc, as the radius of 210 is half of the
  // 420 size.
  engine::Image& shine = ui::Picture(scene, canvas, "BoosterShining", "ui/tutorial_shine",
                                     {540, 1750}, {420, 420}, Color::Hex(0xFFD36E, 0.5f), 210);
  field.gameObject().SetActive(false);
  shine.gameObject().SetActive(false);
  return {&field.gameObject(), &shine.gameObject()};
}

// Builds the hint panel, the input lock and the hand on a separate canvas, then gives one
// TutorialOverlay handles to them and to the backdrop. Both backdrop pointers are dereferenced
// without a check, so BuildTutorialBackdrop has to run first.
void BuildTutorialOverlay(engine::Scene& scene, const TutorialBackdrop& backdrop,
                          Busters& busters) {
  engine::Transform& canvas = ui::MakeCanvas(scene, "Tutorial", 5);
  // Under the header, above the board: the hint on a light card with the header's colour.
  engine::Image& panel =
      ui::Box(scene, &canvas, "TextPanel", {540, 330}, {960, 150}, Color::Hex(0xFFFFFF, 0.96f), 40);
  // The strip spans 65 to 73 below the panel's centre, just inside the bottom edge at 75.
  ui::Box(scene, &panel.gameObject().transform(), "Edge", {0, 69}, {880, 8}, ui::kHeader, 4);
  engine::Text& text =
      ui::Label(scene, &panel.gameObject().transform(), "", {0, -4}, {900, 130}, 44, ui::kInk, 0);
  text.gameObject().AddComponent<FitText>(text.fontSize);

  // Fully transparent but as large as the canvas. It is created before the hand, so the hand lies
  // above it.
  engine::Image& blocker =
      ui::Box(scene, &canvas, "TutorialBlocker", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0));
  blocker.raycastTarget = true;
  blocker.gameObject().AddComponent<engine::InputBlocker>();

  TutorialPointer& hand = BuildPointer(scene, &canvas);

  auto& overlay = scene.CreateObject("TutorialManager", &canvas).AddComponent<TutorialOverlay>();
  overlay.pointer = engine::Handle<TutorialPointer>(&hand);
  overlay.textPanel = panel.gameObject().handle();
  overlay.text = engine::Handle<engine::Text>(&text);
  overlay.blackField = backdrop.blackField->handle();
  overlay.boosterShining = backdrop.shine->handle();
  overlay.inputBlocker = blocker.gameObject().handle();
  overlay.busters = engine::Handle<Busters>(&busters);
  overlay.tapSprite = SpriteSource::Get(scene, "ui/tap_ring");
}

// The object itself has no image; the picture is a child, shifted so that the fingertip meets the
// parent's origin. At {22, 92} with size 160 by 200 it spans -58 to 102 across and -8 to 192 down,
// so the origin sits 8 below its top edge. To point at something, place the parent there. A new
// hand picture needs a new offset.
TutorialPointer& BuildPointer(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject& hand = scene.CreateObject("Pointer", parent);
  ui::Picture(scene, &hand.transform(), "Hand", "ui/hand", {22, 92}, {160, 200}, Color::White(),
              40);
  hand.SetActive(false);
  return hand.AddComponent<TutorialPointer>();
}

namespace {

// A tag in the card's lower strip, where the progress is.
engine::GameObject& CardTag(engine::Scene& scene, engine::Transform* card, const char* name,
                            const char* code, Color colour, float size) {
  // The tag's top edge lies at size / 2 - 24, exactly where the pale cover from AddCardStates
  // ends. For a size of 300 the tag is 186 wide and centred at 158, so it starts at 126, and its
  // label is 156 wide.
  engine::Image& tag =
      ui::Box(scene, card, name, {0, size / 2 + 8}, {size * 0.62f, 64}, colour, 32);
  ui::Localized(ui::OneLine(ui::Label(scene, &tag.gameObject().transform(), "", {0, -2},
                                      {size * 0.62f - 30, 56}, 38, Color::White(), 0)),
                code);
  tag.gameObject().SetActive(false);
  return tag.gameObject();
}

}  // namespace

// Adds four child objects to a finished card, all switched off, and stores their handles in the
// card so the lesson can show them. Calling it twice on one card would add a second set and leave
// the first without handles.
void AddCardStates(engine::Scene& scene, Picture& card, float size) {
  engine::Transform* c = &card.transform();
  // The glow first, so the picture stays on top of it.
  engine::Image& glow =
      ui::Box(scene, c, "Glow", {0, 0}, {size + 40, size + 100}, Color::Hex(0xFFD36E), 36);
  // The card already has its own children by now, so a new child would otherwise end up over the
  // picture.
  glow.gameObject().transform().SetSiblingIndex(0);
  glow.gameObject().SetActive(false);
  card.glow = engine::Handle<engine::Image>(&glow);
  engine::Image& white =
      ui::Box(scene, c, "White", {0, -24}, {size, size}, Color::White().WithAlpha(0.55f));
  white.gameObject().SetActive(false);
  card.white = white.gameObject().handle();
  card.selectButton = CardTag(scene, c, "Select", "Choose", ui::kGreen, size).handle();
  card.viewButton = CardTag(scene, c, "View", "View", Color::Hex(0x7B61FF), size).handle();
}

// Needs a gallery whose list, category view and card maker are already set up, because it reads
// them once here. It should run once per gallery: a second call would wrap the card maker again
// and give each new card two sets of states.
void BuildGalleryLesson(engine::Scene& scene, Gallery& gallery) {
  engine::GameObject* list = gallery.list.get();
  engine::Transform* tiles = list != nullptr ? list->transform().Find("Tiles") : nullptr;
  GalleryCategories* view = gallery.category;
  // This check comes before anything is created, so a gallery that lacks either part is left
  // unchanged. It also proves that list is not null further down.
  if (tiles == nullptr || view == nullptr) {
    engine::log::Warning("gallery lesson: the gallery has no tile list or category view");
    return;
  }
  auto& lesson =
      scene.CreateObject("GalleryTutorial", &gallery.transform()).AddComponent<GalleryTutorial>();
  // The frame stays inside the tile list: the header with its way out is never covered.
  engine::GameObject& frame = scene.CreateObject("TutorialBlocker", tiles);
  auto& blocker = frame.AddComponent<TutorialBlocker>();
  // The two arrays run in parallel: names[i] labels the panel whose handle goes into *sides[i].
  // Reordering one without the other would mix up the sides.
  engine::Handle<engine::GameObject>* sides[] = {&blocker.topHandler, &blocker.botHandler,
                                                 &blocker.leftHandler, &blocker.rightHandler};
  const char* names[] = {"Top", "Bottom", "Left", "Right"};
  const Color shade(0.08f, 0.05f, 0.16f, 0.62f);
  for (int i = 0; i < 4; ++i) {
    engine::Image& panel = ui::Box(scene, &frame.transform(), names[i], {0, 0}, {10, 10}, shade);
    panel.raycastTarget = true;  // takes the taps over its own rect, nothing beyond
    *sides[i] = panel.gameObject().handle();
  }
  // The tile's rounded corners: dark outside the panel's outline, the tile's taps pass.
  if (const engine::Sprite* cutout = SpriteSource::Get(scene, "ui/panel_cutout")) {
    engine::Image& corners = ui::Box(scene, &frame.transform(), "Corners", {0, 0}, {10, 10}, shade);
    corners.sprite = cutout;
    blocker.cornersHandler = corners.gameObject().handle();
  }
  blocker.CellsScroll =
      engine::Handle<engine::ScrollView>(tiles->gameObject().GetComponent<engine::ScrollView>());
  // The picture scroll view is looked up on the parent of the cards' object, whereas the cell
  // scroll view sits on the tile object itself.
  if (engine::GameObject* cards = view->handler.get();
      cards != nullptr && cards->transform().parent())
    blocker.PicturesScroll = engine::Handle<engine::ScrollView>(
        cards->transform().parent()->gameObject().GetComponent<engine::ScrollView>());
  lesson.tutorialBlocker = engine::Handle<TutorialBlocker>(&blocker);
  // The hand hangs under the list, not under the frame, so switching the frame off does not hide
  // it.
  lesson.pointer = engine::Handle<TutorialPointer>(&BuildPointer(scene, &list->transform()));
  lesson.drawPicture = view->DrawPicturePopup;
  lesson.drawPictureButton = view->DrawPictureButton;
  gallery.galleryTutorial = &lesson;
  view->galleryTutorial = &lesson;
  // Every card gets the states the lesson sets.
  if (auto make = view->makeCard) {
    const float size = view->cardSize;
    view->makeCard = [&scene, make, size](engine::Transform* parent, engine::Vec2 at) -> Picture& {
      Picture& card = make(parent, at);
      AddCardStates(scene, card, size);
      return card;
    };
  }
  frame.SetActive(false);
}

}  // namespace triptych
