// The painting screen's objects: the easel, the counter, the paint button, the lead-on
// buttons, and the completion, next-picture, category-summary and no-paints popups.

#include "painting/artis_animation.h"
#include "painting/card_reward.h"
#include "painting/draw.h"
#include "painting/end_of_paints.h"
#include "painting/gallery_reward.h"
#include "painting/next_draw.h"
#include "painting/paint_animation.h"
#include "painting/paint_complete.h"
#include "painting/pretty_filler.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/meta_screens.h"
#include "scenes/meta_ui.h"
#include "scenes/ui_parts.h"
#include "tutorials/meta_tutorial_manager.h"
#include "tutorials/tutorial_pointer.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

// The lighter wood is for the easel's board and the frame round the finished picture; the darker
// one is for the legs and the ledge, so that they stand out against the board.
constexpr Color kWood = Color::Hex(0x9B6A45);
constexpr Color kWoodDark = Color::Hex(0x6E4529);

// Puts the GalleryReward on the plate itself and gives it handles to the coin picture and the
// number, its two changeable parts. The component stays owned by the scene; callers keep its
// address, so the plate must live as long as they do.
GalleryReward& RewardIcon(Scene& scene, Transform* parent, Vec2 at) {
  engine::Image& plate =
      ui::Picture(scene, parent, "Reward", "ui/panel_inset", at, {230, 110}, ui::kInset, 30);
  auto& reward = plate.gameObject().AddComponent<GalleryReward>();
  // The coin covers x -96 to -16 and the amount's box x -20 to 100, both within the plate's half
  // width of 115.
  engine::Image& icon =
      ui::Picture(scene, &plate.gameObject().transform(), "Icon", "ui/coin", {-56, 0}, {80, 80});
  icon.preserveAspect = true;
  engine::Text& amount =
      ui::Label(scene, &plate.gameObject().transform(), "0", {40, 0}, {120, 80}, 48, ui::kInk, 0);
  reward.image = engine::Handle<engine::Image>(&icon);
  reward.text = engine::Handle<engine::Text>(&amount);
  return reward;
}

// A bar of `width` with a green fill and a star cap on its end.
PrettyFiller& StarBar(Scene& scene, Transform* parent, Vec2 at, float width) {
  PrettyFiller& filler = meta_ui::ProgressBar(scene, parent, at, {width, 48});
  engine::Image& cap =
      ui::Picture(scene, &filler.transform(), "Cap", "ui/star", {-width / 2, 0}, {64, 64});
  // The ends of the star's way, 6 pixels inside the track: a `width` of 520 gives x -254 and 254.
  // They are positions on the track, the star's parent, so they don't depend on `at`.
  filler.startPoint = {-width / 2 + 6, 0};
  filler.endPoint = {width / 2 - 6, 0};
  // `bar` gets the star, not the green fill, which ProgressBar has already set up.
  filler.bar = cap.gameObject().handle();
  return filler;
}

// Puts the PaintComplete on the popup's dim root and fills in its references as the parts are
// made. It stores the address of `draw`, and the caller stores the returned component in Draw, so
// the two point at each other and must live equally long.
PaintComplete& BuildComplete(Scene& scene, Transform* windows, Draw& draw) {
  meta_ui::Popup popup = meta_ui::MakePopup(scene, windows, "PaintComplete", "Picture complete!",
                                            {540, 960}, {960, 1500});
  auto& complete = popup.root->AddComponent<PaintComplete>();
  complete.window = popup.panel->handle();
  complete.BG = popup.root->handle();
  complete.draw = &draw;
  Transform* body = popup.body;
  ui::Box(scene, body, "Frame", {0, -330}, {640, 640}, kWood, 24);
  engine::Image& picture = ui::Box(scene, body, "Picture", {0, -330}, {600, 600}, Color::White());
  complete.mainImage = engine::Handle<engine::Image>(&picture);
  // Has to come before the next line, which reads the coin picture through this pointer to find
  // where the coins start.
  complete.galleryReward = &RewardIcon(scene, body, {0, 60});
  complete.coinStartPos = complete.galleryReward->image->gameObject().handle();
  meta_ui::Localized(scene, body, "New tiles", {-50, 160}, {600, 70}, 46, ui::kInk, 0);
  // The unlocked faces, each on a plate of its own.
  GameObject& fan = scene.CreateObject("Cards", body);
  fan.transform().localPosition = {0, 302};
  auto& cards = fan.AddComponent<CardReward>();
  // Sixteen plates in two rows of eight, filled from the left: i = 0 lies at (-350, -52), i = 7 at
  // (350, -52), i = 8 at (-350, 52). The whole-number division i / 8 picks the row. Steps of 100
  // and 104 leave gaps of 8 and 12 pixels between the 92-pixel plates.
  for (int i = 0; i < 16; ++i) {
    const Vec2 at{-350.0f + float(i % 8) * 100.0f, -52.0f + float(i / 8) * 104.0f};
    engine::Image& slot =
        ui::Box(scene, &fan.transform(), "Slot", at, {92, 92}, Color::Hex(0xF4EFFA), 14);
    engine::Image& card = ui::Picture(scene, &slot.gameObject().transform(), "Card", "", {0, 0},
                                      {92, 92}, Color::White(), 14);
    // The list takes the card pictures, not their plates, in reading order, so a card's place in
    // it is its place on the screen.
    cards.cards.push_back(engine::Handle<engine::Image>(&card));
  }
  engine::Image& shine = ui::Picture(scene, &fan.transform(), "Shine", "ui/shine", {0, 0},
                                     {420, 420}, Color::White().WithAlpha(0.6f));
  // The shine is made after the plates and would be drawn over them; as the first child it lies
  // behind the whole fan.
  shine.gameObject().transform().SetSiblingIndex(0);
  cards.third_shine = shine.gameObject().handle();
  // The pill starts at x 252, just right of the "New tiles" label, whose box ends at 250.
  engine::Image& pill = ui::Box(scene, body, "Count", {300, 160}, {96, 60}, ui::kGreen, 30);
  engine::Text& count =
      ui::Label(scene, &pill.gameObject().transform(), "0", {0, -2}, {90, 56}, 38);
  cards.text = engine::Handle<engine::Text>(&count);
  complete.cardReward = &cards;
  // The player's coins, over the dim on the screen's paints: the coins land here, and the
  // tile styles button at the right stays in sight for the faces that fly there.
  engine::Image& coins = ui::Box(scene, &popup.root->transform(), "CoinsChip", {-360, -860},
                                 {280, 96}, Color::Hex(0x4E3490), 48);
  engine::Image& coinIcon =
      ui::Picture(scene, &coins.gameObject().transform(), "Icon", "ui/coin", {-90, 0}, {80, 80});
  engine::Text& coinsText =
      ui::Label(scene, &coins.gameObject().transform(), "0", {40, 0}, {170, 80}, 44);
  // The chip hangs from the root rather than from the panel, so the panel's scaling doesn't move
  // the point where the coins land.
  complete.coinEndPos = coinIcon.gameObject().handle();
  complete.CoinsText = engine::Handle<engine::Text>(&coinsText);
  engine::Image& badge = ui::Picture(scene, body, "Badge", "", {-340, 480}, {96, 96});
  complete.FillerImage = engine::Handle<engine::Image>(&badge);
  complete.prettyFiller = &StarBar(scene, body, {40, 480}, 520);
  // Made after the bar and at the same centre, so the numbers are drawn over the fill and the
  // star.
  engine::Text& progress =
      ui::Label(scene, body, "0/0", {40, 480}, {300, 60}, 38, Color::White(), 3);
  complete.progressText = engine::Handle<engine::Text>(&progress);
  PaintComplete* c = &complete;
  // Unlike the other popups of this screen, this one gets no close cross here: the way on leads
  // through ClaimReward.
  GameObject& claim = meta_ui::Button(scene, body, "Claim", "ui/button_green", "Claim", {0, 640},
                                      {520, 150}, [c] { c->ClaimReward(); });
  complete.claimButton = engine::Handle<engine::Button>(claim.GetComponent<engine::Button>());
  return complete;
}

// The popup for moving on to another picture. Both its buttons call the NextDraw on the popup's
// root, which holds the picture to fill and the Draw it works for.
NextDraw& BuildNext(Scene& scene, Transform* windows, Draw& draw) {
  meta_ui::Popup popup =
      meta_ui::MakePopup(scene, windows, "NextDraw", "Next picture", {540, 900}, {900, 1080});
  auto& next = popup.root->AddComponent<NextDraw>();
  next.window = popup.panel->handle();
  next.draw = &draw;
  engine::Image& picture =
      ui::Box(scene, popup.body, "Picture", {0, -60}, {640, 640}, Color::White());
  next.mainImage = engine::Handle<engine::Image>(&picture);
  NextDraw* n = &next;
  meta_ui::Button(scene, popup.body, "ToNext", "ui/button_green", "Choose", {0, 380}, {520, 150},
                  [n] { n->ToNext(); });
  // The cross sits 60 pixels in from the panel's right and top edges: 900 / 2 - 60 = 390 and -1080
  // / 2 + 60 = -480. The other two popups with a cross keep the same distance, so a new panel
  // height needs a new y.
  meta_ui::IconButton(scene, popup.body, "Close", "ui/close", {390, -480}, 100,
                      [n] { n->Close(); });
  return next;
}

EndOfPaints& BuildEnd(Scene& scene, Transform* windows, Draw& draw) {
  meta_ui::Popup popup = meta_ui::MakePopup(scene, windows, "EndOfPaints", "Category complete!",
                                            {540, 900}, {900, 1180});
  auto& end = popup.root->AddComponent<EndOfPaints>();
  end.window = popup.panel->handle();
  end.draw = &draw;
  engine::Text& name = ui::Label(scene, popup.body, "", {0, -400}, {700, 80}, 56, ui::kInk, 0);
  end.text = engine::Handle<engine::Text>(&name);
  engine::Image& cover = ui::Box(scene, popup.body, "Cover", {0, -70}, {520, 520}, Color::White());
  end.mainImage = engine::Handle<engine::Image>(&cover);
  // Three plates at x -260, 0 and 260; at 230 pixels wide they stand 30 pixels apart. The pointers
  // go in from left to right.
  for (int i = 0; i < 3; ++i)
    end.rewards.push_back(&RewardIcon(scene, popup.body, {-260.0f + 260 * float(i), 280}));
  EndOfPaints* e = &end;
  meta_ui::Button(scene, popup.body, "ToGallery", "ui/button_green", "To the gallery", {0, 450},
                  {560, 150}, [e] { e->ToGallery(); });
  meta_ui::IconButton(scene, popup.body, "Close", "ui/close", {390, -530}, 100,
                      [e] { e->Close(); });
  return end;
}

}  // namespace

// Builds the screen around one Draw component on its root: every part that changes later is handed
// to it as a handle or a pointer, and the buttons call back into it. The screen's own parts go
// under `canvas` and the popups under `windows`, so switching the screen off leaves the popups'
// state alone.
Draw& BuildPaintingScreen(Scene& scene, Transform* canvas, Transform* windows) {
  const meta_ui::Screen screen = meta_ui::MakeScreen(scene, canvas, "PaintingScreen");
  GameObject& root = *screen.root;
  // Two origins are in use: `r` is the screen's root, measured from its middle, and `c` the
  // content, measured from its top-left corner. Nearly everything below goes on `c`.
  Transform* r = &root.transform();
  Transform* c = screen.content;
  auto& draw = root.AddComponent<Draw>();
  draw.mainBG = root.handle();
  // The title's text is left to Draw, which gets the handle. Closing goes through the static
  // SectionLinks and needs nothing from this screen.
  engine::Text& title =
      meta_ui::Header(scene, c, "", [] { SectionLinks::Call(SectionLinks::OpenMain); });
  draw.TitleText = engine::Handle<engine::Text>(&title);
  // The paints the player holds.
  draw.PaintsText = engine::Handle<engine::Text>(
      meta_ui::HeaderCounter(scene, c, "PaintsChip", "PaintsIcon", "ui/paint", 84).amount);

  // The easel: legs behind a wooden board, the picture on it.
  ui::Box(scene, c, "LegLeft", {250, 1050}, {40, 520}, kWoodDark, 16)
      .gameObject()
      .transform()
      .localRotation = -12;
  // Mirrors the left leg: both stand 290 pixels from the middle line x 540 and lean by the same 12
  // degrees, with opposite signs.
  ui::Box(scene, c, "LegRight", {830, 1050}, {40, 520}, kWoodDark, 16)
      .gameObject()
      .transform()
      .localRotation = 12;
  ui::Box(scene, c, "LegBack", {540, 1120}, {36, 420}, kWoodDark, 16);
  // Made after the legs, so it hides their upper parts, and before the easel, so the picture lies
  // on it. With 990 pixels against the picture's 930 it shows a wooden border of 30 on each side.
  ui::Box(scene, c, "Board", {540, 760}, {990, 990}, kWood, 28);
  ui::Box(scene, c, "Ledge", {540, 1262}, {1010, 46}, kWoodDark, 16);
  GameObject& easel = scene.CreateObject("Easel", c);
  easel.transform().localPosition = {540, 760};
  easel.transform().size = {930, 930};
  draw.easel = easel.handle();
  // Repeats the easel's size set above; the two must be changed together.
  draw.pictureSize = 930;

  // The counter.
  engine::Image& barBack =
      ui::Box(scene, c, "Counter", {540, 1325}, {720, 64}, Color::Hex(0xD9CFEA), 32);
  engine::Image& barFill = ui::Box(scene, &barBack.gameObject().transform(), "Fill", {0, 0},
                                   {708, 52}, Color::Hex(0x43B581), 26);
  // The fill keeps its full 708 pixels and is uncovered from the left by its fill amount, so its
  // rounded left end isn't squeezed at low values.
  barFill.fillMethod = engine::FillMethod::Horizontal;
  barFill.fillOrigin = engine::FillOrigin::Left;
  draw.FillImage = engine::Handle<engine::Image>(&barFill);
  // A child of the track, not of the fill, and made after it, so the numbers lie over the fill and
  // stay whole while it is cut.
  engine::Text& count =
      ui::Label(scene, &barBack.gameObject().transform(), "0/0", {0, 0}, {400, 60}, 42);
  draw.FillAmount = engine::Handle<engine::Text>(&count);

  // The paint button.
  Draw* d = &draw;
  GameObject& paintButton = ui::TextButton(scene, c, "PaintButton", "ui/button_gray", "",
                                           {540, 1450}, {620, 140}, [d] { d->PressPaint(); });
  draw.MainButton = engine::Handle<engine::Button>(paintButton.GetComponent<engine::Button>());
  draw.MainButtonImage = engine::Handle<engine::Image>(paintButton.GetComponent<engine::Image>());
  // The palette covers x -278 to -182 on the button and the label's box begins at x -158, so even
  // a full-width text doesn't touch it.
  engine::Image& palette =
      ui::Picture(scene, &paintButton.transform(), "Palette", "ui/paint", {-230, -6}, {96, 96});
  draw.ButtonPaletteImage = palette.gameObject().handle();
  engine::Text& buttonText = ui::Label(scene, &paintButton.transform(), "", {44, -8}, {404, 110},
                                       54);  // clear of the palette
  buttonText.wrap = false;
  buttonText.gameObject().AddComponent<FitText>(54.0f);
  draw.ButtonText = engine::Handle<engine::Text>(&buttonText);

  // This button and the gallery button below have the same place and size, and the gallery button,
  // made later, would cover this one. Draw gets a handle to each, so that one can be shown without
  // the other.
  GameObject& next = meta_ui::Button(scene, c, "NextButton", "ui/button_purple", "Next picture",
                                     {540, 1600}, {620, 120}, [d] { d->OpenNextArt(); });
  draw.NextButton = next.handle();
  GameObject& gallery =
      meta_ui::Button(scene, c, "GalleryButton", "ui/button_purple", "To the gallery", {540, 1600},
                      {620, 120}, [d] { d->OpenToGallery(); });
  draw.GalleryButton = gallery.handle();

  // The painter at the easel's foot, and the paint that flies off her brush.
  engine::Image& painter =
      ui::Picture(scene, c, "Painter", "characters/mira", {110, 1560}, {170, 210});
  painter.preserveAspect = true;
  painter.gameObject().AddComponent<ArtisAnimation>();
  GameObject& spawner = scene.CreateObject("PaintAnimation", c);
  spawner.transform().localPosition = {150, 1470};
  draw.splashes = &spawner.AddComponent<PaintAnimation>();
  draw.splashes->size = 110;
  // The popups come after the Draw component, since each builder stores its address; these three
  // lines store the way back from Draw to them.
  draw.paintComplete = &BuildComplete(scene, windows, draw);
  draw.nextDraw = &BuildNext(scene, windows, draw);
  draw.endPaints = &BuildEnd(scene, windows, draw);

  // This popup has no component of its own: Draw holds its root and its cross, and both its
  // buttons close it through CloseNoPaint.
  meta_ui::Popup none =
      meta_ui::MakePopup(scene, windows, "NoPaints", "No paints", {540, 960}, {900, 760});
  meta_ui::Localized(scene, none.body, "Win levels to earn paints", {0, -40}, {760, 260}, 50,
                     ui::kInk, 0);
  // Closes the popup before leaving: it hangs under `windows`, so hiding the painting screen alone
  // wouldn't take it away.
  meta_ui::Button(scene, none.body, "Play", "ui/button_green", "Play", {0, 250}, {520, 150}, [d] {
    d->CloseNoPaint();
    SectionLinks::Call(SectionLinks::OpenMain);
  });
  GameObject& close = meta_ui::IconButton(scene, none.body, "Close", "ui/close", {390, -320}, 100,
                                          [d] { d->CloseNoPaint(); });
  draw.noPaints = none.root->handle();
  draw.noPaintsClose = close.handle();

  // The painting lesson: its hint where the next-picture button appears later, the hand
  // over everything.
  GameObject& lessonRoot = scene.CreateObject("MetaTutorial", r);
  // The lesson hangs from the root, whose origin is the middle of the 1080 x 1920 canvas. Moving
  // it by half the canvas lets its children use the content's coordinates, so (540, 1600) is the
  // next-picture button's place.
  lessonRoot.transform().localPosition = {-540, -960};
  engine::Image& hintPanel = ui::Box(scene, &lessonRoot.transform(), "TextPanel", {540, 1600},
                                     {900, 130}, Color::Hex(0xFFFFFF, 0.96f), 40);
  engine::Text& hint = ui::Label(scene, &hintPanel.gameObject().transform(), "", {0, -4},
                                 {860, 110}, 44, ui::kInk, 0);
  hint.gameObject().AddComponent<FitText>(44.0f);
  GameObject& hand = scene.CreateObject("Pointer", &lessonRoot.transform());
  // The hand hangs off centre: it spans y -8 to 192 and x -58 to 102 about the Pointer. Placing
  // the Pointer on a target therefore puts the top of the hand there, not its middle.
  ui::Picture(scene, &hand.transform(), "Hand", "ui/hand", {22, 92}, {160, 200}, Color::White(),
              40);
  auto& pointer = hand.AddComponent<TutorialPointer>();
  auto& lesson = lessonRoot.AddComponent<MetaTutorialManager>();
  lesson.pointer = engine::Handle<TutorialPointer>(&pointer);
  lesson.button = paintButton.handle();
  lesson.textHandler = hintPanel.gameObject().handle();
  lesson.text = engine::Handle<engine::Text>(&hint);

  // Comes last: the screen waits switched off until it is opened.
  root.SetActive(false);
  return draw;
}

}  // namespace triptych
