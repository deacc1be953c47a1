// The customization screen's objects: one cell per tile style with its faces, progress and
// choose or gallery button.

#include "customization/custom_card.h"
#include "customization/custom_cell.h"
#include "customization/custom_inside.h"
#include "customization/custom_question.h"
#include "customization/customization_window.h"
#include "painting/picture_scriptable.h"
#include "painting/pretty_filler.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/meta_screens.h"
#include "scenes/meta_ui.h"
#include "scenes/ui_parts.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

// Used for the plate of a style and again for the length of the list, so a change here moves the
// end of the scroll as well. The pitch of the cells is a separate number and has to stay above
// this height.
constexpr Vec2 kCellSize = {960, 350};

// One tile face of a style, with the lock it wears until it opens.
CustomCard& BuildCard(Scene& scene, Transform* parent, Vec2 at) {
  // The face and its lock hang under a holder, so the card moves as one piece while the lock can
  // be switched separately through its handle.
  GameObject& holder = scene.CreateObject("Card", parent);
  holder.transform().localPosition = at;
  holder.transform().size = {104, 104};
  auto& card = holder.AddComponent<CustomCard>();
  engine::Image& face =
      ui::Box(scene, &holder.transform(), "Face", {0, 0}, {104, 104}, Color::White());
  card.image = engine::Handle<engine::Image>(&face);
  // The offset of 26 with a size of 52 fills the lower right quarter of the face: 0 to 52 both
  // ways from its centre.
  engine::Image& lock =
      ui::Picture(scene, &holder.transform(), "Lock", "ui/booster_lock", {26, 26}, {52, 52});
  card.block = lock.gameObject().handle();
  return card;
}

// Builds every state of a cell at once, the locked controls and the open ones, and gives the cell
// a handle to each part it has to switch. Creation order matters, since later siblings lie on top:
// the strip, then the cards, then the hint that covers them both.
CustomCell& BuildStyleCell(Scene& scene, Transform* parent, PictureCategory category, Vec2 at,
                           CustomizationWindow& window) {
  engine::Image& plate =
      ui::Picture(scene, parent, "Cell", "ui/panel", at, kCellSize, Color::White(), 48);
  Transform* t = &plate.gameObject().transform();
  auto& cell = plate.gameObject().AddComponent<CustomCell>();
  cell.category = category;
  cell.window = &window;
  // The title stays on one line, as a second one would run down into the strip of faces.
  meta_ui::Localized(scene, t, CategoryName(category), {-160, -120}, {560, 80}, 54, ui::kInk, 0)
      .wrap = false;
  engine::Image& check =
      ui::Box(scene, t, "Check", {400, -120}, {76, 76}, Color::Hex(0x43B581), 38);
  ui::Label(scene, &check.gameObject().transform(), "\xE2\x9C\x93", {0, 0}, {76, 76}, 48);
  // The mark is not hidden here; the cell decides about it through this handle.
  cell.CheckMark = check.gameObject().handle();
  // The question mark: what opens this style, on a plate over the faces.
  GameObject& ask =
      meta_ui::IconButton(scene, t, "Question", "ui/panel_inset", {320, -120}, 72, {});
  ui::Label(scene, &ask.transform(), "?", {0, -2}, {72, 72}, 50, ui::kHeader, 0);
  auto& question = ask.AddComponent<CustomQuestion>();
  CustomQuestion* q = &question;
  // The icon button was made with an empty handler because the question component did not exist
  // yet. It is added to the finished button, and the click is connected afterwards.
  ask.GetComponent<engine::Button>()->onClick.Subscribe([q] { q->Click(); });
  cell.question = q;
  engine::Image& facesBox = ui::Box(scene, t, "Faces", {0, -10}, {900, 122}, ui::kInset, 30);
  // The strip acts as one large button that opens the style's full view, so it needs to take
  // touches itself.
  facesBox.raycastTarget = true;
  CustomCell* viewed = &cell;
  facesBox.gameObject().AddComponent<engine::Button>().onClick.Subscribe(
      [viewed] { viewed->ViewButton(); });
  // Eight cards at a pitch of 110, from x -385 to 385, centred on the cell. Each is 104 wide, so
  // the gaps are 6 and the outer edges at 437 stay inside the 900-pixel strip. They are children
  // of the cell, not of the strip.
  for (int i = 0; i < 8; ++i)
    cell.cards.push_back(&BuildCard(scene, t, {-385.0f + 110 * float(i), -10}));
  engine::Image& plateBox =
      ui::Picture(scene, t, "Hint", "ui/panel", {0, -10}, {900, 122}, Color::Hex(0xFFF8EC), 30);
  // The hint has the same place and size as the strip. Taking touches keeps a tap on the text from
  // reaching the strip's button underneath.
  plateBox.raycastTarget = true;
  // The default style needs no paintings, so it gets a text of its own; the other categories share
  // the unlocking rule.
  meta_ui::Localized(
      scene, &plateBox.gameObject().transform(),
      category == PictureCategory::DEFAULT
          ? "The tiles every game starts with, always open"
          : "Each finished picture of this set opens 16 tiles; at 24 the style can be chosen",
      {0, -2}, {860, 110}, 34, ui::kInk, 0);
  question.plate = plateBox.gameObject().handle();
  // Hidden until it is asked for; the question component already has its handle.
  plateBox.gameObject().SetActive(false);
  CustomCell* c = &cell;
  // Locked: how far the paintings have come, and the way to them.
  GameObject& progress = scene.CreateObject("Progress", t);
  // The handler carries the bar and its count. The gallery button is a child of the cell, not of
  // this object, so hiding the progress does not hide the button.
  cell.progressHandler = progress.handle();
  cell.progress = &meta_ui::ProgressBar(scene, &progress.transform(), {-190, 120}, {520, 48});
  engine::Text& amount =
      ui::Label(scene, &cell.progress->transform(), "0/24", {0, 0}, {300, 44}, 34);
  cell.progressText = engine::Handle<engine::Text>(&amount);
  cell.galleryButton = meta_ui::Button(
                           scene, t, "Gallery", "ui/button_purple", "Gallery", {290, 120},
                           {300, 110}, [c] { c->GalleryButton(); }, 42)
                           .handle();
  // Spans x -220 to 220, while the bar reaches from -450 to 70 and the gallery button from 140 to
  // 440. It overlaps both, so it must not be shown together with them.
  GameObject& choose = ui::TextButton(scene, t, "Choose", "ui/button_green", "", {0, 120},
                                      {440, 120}, [c] { c->Set(); });
  engine::Text& label = meta_ui::Localized(scene, &choose.transform(), "", {0, -6}, {380, 90}, 48);
  label.wrap = false;
  cell.button = choose.handle();
  cell.buttonText = engine::Handle<engine::Text>(&label);
  return cell;
}

// One detail view serves all styles: nothing here depends on a category, and the title, faces and
// count are reached through the handles stored along the way. It starts hidden, and its Back
// button asks the window for the main list.
CustomInside& BuildInside(Scene& scene, Transform* parent, CustomizationWindow& window) {
  GameObject& root = scene.CreateObject("Inside", parent);
  Transform* r = &root.transform();
  auto& inside = root.AddComponent<CustomInside>();
  // Under the header and above the navigation bar (canvas y 250 to 1670).
  engine::Image& panel =
      ui::Picture(scene, r, "Panel", "ui/panel", {540, 960}, {1000, 1420}, Color::White(), 48);
  Transform* p = &panel.gameObject().transform();
  engine::Text& title = ui::Label(scene, p, "", {0, -620}, {700, 90}, 60, ui::kInk, 0);
  title.wrap = false;
  inside.titleText = engine::Handle<engine::Text>(&title);
  CustomizationWindow* w = &window;
  meta_ui::Button(
      scene, p, "Back", "ui/button_purple", "Back", {-330, -620}, {240, 100},
      [w] { w->OpenMain(); }, 40);
  for (int i = 0; i < 64; ++i) {
    // Fills a grid of eight by eight, row by row. The division is done in integers before the
    // conversion, so card 9 is in column 1 of row 1, at (-275, -388), and card 63 ends the grid at
    // (385, 284).
    const Vec2 at = {-385.0f + 110 * float(i % 8), -500.0f + 112 * float(i / 8)};
    inside.cards.push_back(&BuildCard(scene, p, at));
  }
  GameObject& progress = scene.CreateObject("Progress", p);
  // The bar, its count and the line of advice below are all children of this object and disappear
  // with it. The gallery button is not.
  inside.progressHandler = progress.handle();
  inside.progress = &meta_ui::ProgressBar(scene, &progress.transform(), {0, 410}, {700, 56});
  engine::Text& amount =
      ui::Label(scene, &inside.progress->transform(), "0/24", {0, 0}, {300, 50}, 38);
  inside.text = engine::Handle<engine::Text>(&amount);
  meta_ui::Localized(scene, &progress.transform(), "Paint pictures to unlock", {0, 480}, {860, 70},
                     42, ui::kInk, 0);
  CustomInside* in = &inside;
  inside.galleryButton = meta_ui::Button(scene, p, "Gallery", "ui/button_purple", "Gallery",
                                         {0, 600}, {520, 140}, [in] { in->ToGallery(); })
                             .handle();
  // Takes the same place as the gallery button, so one of the two has to be hidden.
  GameObject& choose = ui::TextButton(scene, p, "Choose", "ui/button_green", "", {0, 600},
                                      {520, 150}, [in] { in->Set(); });
  engine::Text& label = meta_ui::Localized(scene, &choose.transform(), "", {0, -6}, {440, 100}, 52);
  label.wrap = false;
  inside.button = choose.handle();
  inside.buttonText = engine::Handle<engine::Text>(&label);
  // Done last, once the parts are wired.
  root.SetActive(false);
  return inside;
}

}  // namespace

// Creates the window component first, since the cells and the detail view keep its address. The
// list and the detail view are siblings under the screen's content, which lets the window swap
// them while the header stays. The screen is returned hidden.
CustomizationWindow& BuildCustomizationScreen(Scene& scene, Transform* canvas, Transform* windows) {
  (void)windows;
  const meta_ui::Screen screen = meta_ui::MakeScreen(scene, canvas, "CustomizationScreen");
  GameObject& root = *screen.root;
  Transform* c = screen.content;
  auto& window = root.AddComponent<CustomizationWindow>();
  meta_ui::Header(scene, c, "Tile styles", [] { SectionLinks::Call(SectionLinks::OpenMain); });
  GameObject& listView = scene.CreateObject("List", c);
  // Holds the list without the header or the detail view, so switching it off leaves both alone.
  window.main = listView.handle();
  Transform& list =
      meta_ui::ScrollList(scene, &listView.transform(), "Styles", {540, 1060}, {1080, 1720});
  // This order is both the order on screen from the top down and the order of window.cells.
  const PictureCategory styles[] = {PictureCategory::DEFAULT, PictureCategory::ANIMALS,
                                    PictureCategory::LANDSCAPES, PictureCategory::CLASSIC,
                                    PictureCategory::INTERIORS};
  constexpr float kFirst = 210, kPitch = 380;  // the cells' centres
  // The centres run from 210 to 1730. A pitch of 380 with cells 350 high leaves 30 between them.
  for (int i = 0; i < 5; ++i)
    window.cells.push_back(
        &BuildStyleCell(scene, &list, styles[i], {540, kFirst + kPitch * float(i)}, window));
  // The last cell's centre plus half its height gives 1905; the clearance on top lets that cell
  // scroll clear of the bar. The factor 4 is the index of the last cell, so it changes with the
  // number of styles.
  list.size = {1080, kFirst + kPitch * 4 + kCellSize.y / 2 + meta_ui::kBarClearance};
  window.inside = &BuildInside(scene, c, window);
  root.SetActive(false);
  return window;
}

}  // namespace triptych
